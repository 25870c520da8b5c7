/*
 * Coalesces change signals into one render per event-loop turn, and renders only while the widget
 * is visible. request() marks the widget stale and queues one zero-delay check, and a Show event
 * renders whatever is still stale.
 */
#include "ui/DeferredRefresh.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

DeferredRefresh::DeferredRefresh(QWidget *widget, std::function<void()> render)
    : QObject(widget), m_widget(widget), m_render(std::move(render))
{
    widget->installEventFilter(this);
}

void DeferredRefresh::request()
{
    m_stale = true;
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        if (m_widget->isVisible())
            run();
    });
}

bool DeferredRefresh::eventFilter(QObject *watched, QEvent *event)
{
    // Rendered before the first paint, so a page never flashes old figures.
    if (watched == m_widget && event->type() == QEvent::Show)
        run();
    // Returning false lets the Show event reach the widget as usual.
    return false;
}

void DeferredRefresh::run()
{
    if (!m_stale)
        return;
    m_stale = false;
    m_render();
}
