#pragma once

#include <QWidget>

class QLabel;
class TimelineView;

// The day's timeline with its legend and caption, or a word on when it will
// appear.
class TimelinePanel final : public QWidget
{
    Q_OBJECT

public:
    explicit TimelinePanel(QWidget *parent = nullptr);

    // `hasSamples` false: nothing was recorded yet, so there is no timeline.
    void setDay(const QDateTime &dayStart, const QStringList &bins, bool hasSamples);
    TimelineView *view() const { return m_view; }

private:
    TimelineView *m_view;
    QWidget *m_drawn;
    QLabel *m_empty;
};
