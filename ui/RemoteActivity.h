#pragma once

#include "server/RemoteEvent.h"
#include "ui/ListRow.h"

#include <QList>

// What a staff Mac uploaded today, as the team overview lists it.
namespace RemoteActivity {

// Time per application, most first, at most `limit` rows. Only time with an
// application in front counts: a gap has no app, and a locked screen, sleep
// or an excluded app come with the state's name in place of one ("Locked"),
// which is not an application either.
QList<ListRow> appRows(const QList<RemoteEvent> &events, qsizetype limit);
// The first `limit` events in the order the server sent them.
QList<ListRow> eventRows(const QList<RemoteEvent> &events, qsizetype limit);

} // namespace RemoteActivity
