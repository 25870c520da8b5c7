#pragma once

#include "reports/Sessions.h"
#include "ui/ListRow.h"

#include <QAbstractListModel>

class DayFigures;

// The day's sessions, newest first, read straight from the recorder's
// figures: a day holds thousands of sessions, and each second only the
// newest changes or a new one begins, so refresh() announces just that.
class SessionListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SessionListModel(const DayFigures &figures, QObject *parent = nullptr);

    // Catches up with the figures: new sessions, the newest one grown, or a
    // new day.
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    static ListRow row(const SessionRow &session);
    // What is known of the window or document behind a session.
    static QString contextLine(const SessionRow &session);

private:
    const DayFigures &m_figures;
    qsizetype m_count = 0;
    QDateTime m_firstStart; // tells a new day from a longer one
};
