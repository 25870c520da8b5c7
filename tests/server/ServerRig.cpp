#include "tests/server/ServerRig.h"

#include "platform/Paths.h"
#include "recording/WorkSampleLine.h"
#include "tests/support/Awaited.h"
#include "tests/support/SampleMaker.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

StudioMachine::StudioMachine(const StudioTestServer &studio, std::chrono::milliseconds timeout,
                             std::chrono::milliseconds deadline)
    : fake(home.path(), localTime(u"2026-12-05 09:00:00"_s)),
      admin(fake.clock, fake.secureStore, fake.secureRandom, fake.settings, prompt, false)
{
    fake.settings.setValue(u"studioServerURL"_s, studio.address());
    const StudioServer::Options options{.timeout = timeout, .deadline = deadline, .tls = studio.clientTls()};
    server = std::make_unique<StudioServer>(fake.platform, options);
}

QString StudioMachine::logFolder() const
{
    const QString folder = fake.paths.logFolder();
    QDir().mkpath(folder);
    return folder;
}

QByteArray StudioMachine::appendSamples(const QString &day, const QDateTime &from, int count) const
{
    QByteArray lines;
    for (int i = 0; i < count; ++i) {
        WorkSample sample = foregroundSample(from.addSecs(i));
        sample.title = u"Highlights v%1"_s.arg(i);
        WorkSampleLine::append(lines, sample);
    }
    QFile file(logPath(day));
    if (file.open(QIODevice::Append))
        file.write(lines);
    return lines;
}

std::unique_ptr<Tracker> StudioMachine::recorder(ServerExchange &exchange)
{
    fake.settings.setValue(u"consent"_s, true);
    fake.settings.setValue(u"running"_s, true);
    auto tracker = std::make_unique<Tracker>(fake.platform, admin, Tracker::Options{.ownTimer = false});
    tracker->setServerExchange(&exchange);
    return tracker;
}

ServerRig::ServerRig(std::chrono::milliseconds timeout, std::chrono::milliseconds deadline)
    : timeout(timeout), deadline(deadline), machine(studio, timeout, deadline), server(*machine.server)
{
    studio.addAccount(adminEmail, adminPassword, u"admin"_s, u"Owner"_s);
    studio.addAccount(staffEmail, staffPassword, u"staff"_s, u"Jo"_s);
}

std::unique_ptr<StudioMachine> ServerRig::anotherMachine() const
{
    return std::make_unique<StudioMachine>(studio, timeout, deadline);
}

bool ServerRig::pairAsStaff(StudioMachine &machine)
{
    return awaited(machine.server->pairStaff(staffEmail, staffPassword, u"Edit Bay 2"_s));
}

bool ServerRig::signInAsAdmin(StudioMachine &machine)
{
    awaited(machine.server->connectAdmin(adminEmail, adminPassword));
    return machine.server->adminConnected();
}
