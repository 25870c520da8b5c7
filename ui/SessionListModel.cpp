/*
 * Shows the day's sessions from DayFigures, newest first, without copying them. The model keeps
 * only the count it has announced and the first session's start. refresh compares these with the
 * figures to choose between a reset, an update of the top row, or an insertion at the top. Row k
 * maps to session m_count - 1 - k, and each row is built on demand as a ListRow and read through
 * RowListModel::rowData.
 */
#include "ui/SessionListModel.h"

#include "reports/DayFigures.h"
#include "reports/Reports.h"
#include "ui/ActivityLook.h"
#include "ui/RowListModel.h"
#include "ui/TimeText.h"

using namespace Qt::StringLiterals;

SessionListModel::SessionListModel(const DayFigures &figures, QObject *parent)
    : QAbstractListModel(parent), m_figures(figures)
{
    refresh();
}

void SessionListModel::refresh()
{
    const QList<SessionRow> &sessions = m_figures.sessions();
    const qsizetype count = sessions.size();
    const QDateTime firstStart = count ? sessions.first().start : QDateTime();
    // Fewer sessions, or a different first start, means the list was replaced rather than
    // extended, so views reset instead of receiving finer signals.
    if (count < m_count || (m_count && firstStart != m_firstStart)) {
        beginResetModel();
        m_count = count;
        m_firstStart = firstStart;
        endResetModel();
        return;
    }
    m_firstStart = firstStart;
    // The newest session shown so far may have grown before others began.
    if (m_count)
        Q_EMIT dataChanged(index(0), index(0));
    if (count > m_count) {
        // Newer sessions sit at the top, so the new ones take rows 0 onward. With 10 announced and
        // 13 present, rows 0 to 2 are inserted and the old rows shift down by three.
        beginInsertRows({}, 0, int(count - m_count - 1));
        m_count = count;
        endInsertRows();
    }
}

int SessionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_count);
}

QVariant SessionListModel::data(const QModelIndex &index, int role) const
{
    // Between a new day and the next refresh the figures may hold fewer
    // sessions than announced.
    const qsizetype session = m_count - 1 - index.row();
    // With 13 announced, row 0 reads session 12, the last in the figures, and row 12 reads session
    // 0.
    if (!index.isValid() || session < 0 || session >= m_figures.sessions().size())
        return {};
    return RowListModel::rowData(row(m_figures.sessions()[session]), role);
}

ListRow SessionListModel::row(const SessionRow &session)
{
    ListRow row;
    row.title = TimeText::time(session.start) + u" – "_s + TimeText::time(session.end)
        + (session.app.isEmpty() ? QString() : u" · "_s + session.app);
    row.tag = session.state;
    row.tagColour = ActivityLook::state(session.state);
    row.value = Reports::duration(session.seconds);
    row.caption = contextLine(session);
    // Staff and project are added to the caption only for foreground-observed states; empty values
    // read as unassigned.
    if (SampleState::isForegroundObserved(session.state)) {
        row.caption += u" · Staff: "_s + (session.staff.isEmpty() ? u"unassigned"_s : session.staff)
            + u" · Project: "_s + (session.project.isEmpty() ? u"unassigned"_s : session.project);
    }
    return row;
}

QString SessionListModel::contextLine(const SessionRow &session)
{
    if (session.state == SampleState::unobservedGap)
        return u"No activity recorded during this gap"_s;
    // Without the permission a session's details are incomplete; say so even
    // when a title came through.
    if (!session.accessibility)
        return u"Window/document: Accessibility unavailable for this session"_s;
    if (!session.context.isEmpty())
        return u"Window/document: "_s + session.context;
    if (session.app.contains(u"retouch4me"_s, Qt::CaseInsensitive))
        return u"Retouch4me: document path not exposed; app time recorded"_s;
    return u"Window/document: not exposed by this app"_s;
}
