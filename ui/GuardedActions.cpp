/*
 * Puts AdminAccount's confirmation in front of logging out and pausing; when the admin declines,
 * the account stays unlocked and the tracker keeps its state.
 */
#include "ui/GuardedActions.h"

#include "access/AdminAccount.h"
#include "recording/Tracker.h"

using namespace Qt::StringLiterals;

namespace GuardedActions {

void logOut(AdminAccount &account)
{
    if (account.confirmAdminAction(u"log out"_s))
        account.lock();
}

void toggleRecording(Tracker &tracker, AdminAccount &account, const QString &pauseReason)
{
    if (tracker.running() && !account.confirmAdminAction(pauseReason))
        return;
    tracker.toggle();
}

} // namespace GuardedActions
