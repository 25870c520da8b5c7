/*
 * Stands up a test studio server with one admin and two staff accounts. It also gives tests staff
 * machines paired to that server. A test constructs the team, pairs a machine with pairedMac, then
 * writes and syncs a day log with upload or makes the machine poll with checkIn.
 */
#include "tests/ui/StudioTeam.h"

#include "recording/WorkSampleLine.h"
#include "reports/Reports.h"
#include "tests/recording/TrackerRig.h"
#include "tests/support/Awaited.h"

#include <QFile>

using namespace Qt::StringLiterals;

StudioTeam::StudioTeam()
{
    studio.addAccount(adminEmail, adminPassword, u"admin"_s, u"Owner"_s);
    for (const Staff &staff : {jo, mia})
        studio.addAccount(staff.email, staff.password, u"staff"_s, staff.name);
}

std::unique_ptr<StudioMachine> StudioTeam::pairedMac(const Staff &staff, const QString &pcName)
{
    // The machine holds a reference to `studio`, so it must not outlive this StudioTeam.
    auto mac = std::make_unique<StudioMachine>(studio, std::chrono::seconds(20));
    if (!awaited(mac->server->pairStaff(staff.email, staff.password, pcName)))
        return nullptr;
    return mac;
}

bool StudioTeam::upload(StudioMachine &mac, const SampleList &samples)
{
    QByteArray lines;
    for (const WorkSample &sample : samples)
        WorkSampleLine::append(lines, sample);
    // The log file is named after the day of the first sample, so `samples` must be non-empty and
    // belong to a single day.
    const QString day = Reports::day(samples.first().at) + u".jsonl"_s;
    QFile log(mac.logFolder() + u'/' + day);
    // Opening in append mode lets a second upload for the same day extend the file. A short write
    // counts as failure.
    if (!log.open(QIODevice::Append) || log.write(lines) != lines.size())
        return false;
    log.close();
    // One run sends a bounded number of lines; a long day takes several.
    for (int run = 0; run < 100 && mac.fake.settings.value(u"studioSyncOffset."_s + day).toLongLong() < log.size();
         ++run) {
        awaited(mac.server->syncLocalLogs(mac.logFolder()));
        if (!mac.server->status().startsWith(u"Synced"_s))
            return false;
    }
    return true;
}

void StudioTeam::checkIn(StudioMachine &mac)
{
    CountingExchange exchange;
    // The recorder exists only for this poll, and its counting exchange is thrown away afterwards.
    const std::unique_ptr<Tracker> recorder = mac.recorder(exchange);
    awaited(mac.server->pollStaffControl(*recorder));
}
