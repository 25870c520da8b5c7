#pragma once

#include <QDateTime>
#include <QStringList>
#include <QWidget>

// The day in 96 bins of 15 minutes, each coloured by what dominated it, with
// the hours marked underneath. Hovering a bin names its time and label.
class TimelineView final : public QWidget
{
    Q_OBJECT

public:
    explicit TimelineView(QWidget *parent = nullptr);

    // Repaints only when something changed: the dashboard sets the day once a
    // second and most seconds leave every bin as it was.
    void setDay(const QDateTime &dayStart, const QStringList &bins);
    const QStringList &bins() const { return m_bins; }

    QRect binRect(int bin) const;
    QString binToolTip(int bin) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int binAt(QPoint point) const;
    QRect barRect() const;
    void setHovered(int bin);

    QDateTime m_dayStart;
    QStringList m_bins;
    int m_hovered = -1;
};
