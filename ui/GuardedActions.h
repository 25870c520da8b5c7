#pragma once

#include <QString>

class AdminAccount;
class Tracker;

// The admin's actions that need approval first, the same from every screen
// that offers them.
namespace GuardedActions {

// Locks the dashboard once the admin approves.
void logOut(AdminAccount &account);
// Pausing needs the admin's approval, asked for `pauseReason`; starting the
// recording again does not.
void toggleRecording(Tracker &tracker, AdminAccount &account, const QString &pauseReason);

} // namespace GuardedActions
