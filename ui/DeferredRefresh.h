#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Re-renders a widget from the objects it shows. One recorder tick announces
// several changes, so the widget renders at most once per turn of the event
// loop; and only while it is on screen: a page the admin is not looking at
// costs nothing, and catches up the moment it is shown.
class DeferredRefresh final : public QObject
{
public:
    DeferredRefresh(QWidget *widget, std::function<void()> render);

    // Marks the widget out of date; the change signals it follows call this.
    void request();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run();

    QWidget *m_widget;
    std::function<void()> m_render;
    bool m_stale = true;
    bool m_scheduled = false;
};
