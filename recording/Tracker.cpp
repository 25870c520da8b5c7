#include "recording/Tracker.h"

#include "access/AdminAccount.h"
#include "platform/Clock.h"
#include "platform/InputClock.h"
#include "platform/Paths.h"
#include "platform/SessionMonitor.h"
#include "platform/WindowContext.h"
#include "platform/Workspace.h"
#include "recording/ContextPrivacy.h"
#include "recording/Exclusions.h"
#include "recording/ServerExchange.h"
#include "recording/StoredSettings.h"
#include "recording/UserCharacters.h"
#include "reports/Demo.h"
#include "reports/Reports.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QString defaultExclusions = u"com.apple.MobileSMS\nnet.whatsapp.WhatsApp\ncom.1password.1password"_s;
const QString finalCutBundle = u"com.apple.FinalCutApp"_s;
constexpr double defaultIdleThreshold = 120;
constexpr double gapAfterSeconds = 5.0;
// An input age of a year or more is the desktop saying "I don't know".
constexpr double unusableInputAge = 31'536'000;
constexpr double contextTimeoutSeconds = 0.15;
constexpr qsizetype titleLimit = 1000;
constexpr qsizetype documentLimit = 2000;

double secondsBetween(const QDateTime &from, const QDateTime &to)
{
    return double(from.msecsTo(to)) / 1000.0;
}

QString capitalised(const QString &word)
{
    return word.left(1).toUpper() + word.mid(1);
}

} // namespace

Tracker::Tracker(platform::Platform &platform, const AdminAccount &admin, Options options, QObject *parent)
    : QObject(parent), m_platform(platform), m_admin(admin), m_preview(options.preview), m_store(platform.paths.logFolder()),
      m_currentApp(u"Waiting"_s), m_currentState(u"paused"_s), m_loginStatus(u"Not enabled"_s),
      m_folderStatus(u"No folder selected"_s)
{
    const QDateTime now = m_platform.clock.now();
    m_last = now;
    m_today = Reports::day(now);
    readSettings();
    m_scanQueue.setMaxThreadCount(1);
    m_scanQueue.setObjectName(u"studio.folder.scan"_s);
    m_inspectionQueue.setMaxThreadCount(1);

    if (m_preview) {
        m_consent = true;
        m_currentApp = u"Final Cut Pro (demo)"_s;
        m_currentTitle = u"Highlights v3 (demo window)"_s;
        m_currentState = u"DEMO - no recording"_s;
        replaceDay(Demo::samples(now));
        return;
    }

    prepareFolder();
    m_consent = StoredSettings::boolean(m_platform.settings, u"consent"_s, false);
    m_running = m_consent && StoredSettings::boolean(m_platform.settings, u"running"_s, false);
    loadToday();
    permissions();
    updateLogin();
    prune();
    recordStartupGap(now);
    observeSession();
    if (options.ownTimer) {
        connect(&m_timer, &QTimer::timeout, this, &Tracker::tick);
        m_timer.start(1000);
    }
    if (m_running) {
        scanFolder();
        installWatchdog();
    }
}

void Tracker::readSettings()
{
    const QSettings &settings = m_platform.settings;
    m_project = StoredSettings::text(settings, u"project"_s);
    m_staffName = StoredSettings::text(settings, u"staffName"_s);
    const std::optional<double> threshold = StoredSettings::number(settings, u"idleThreshold"_s);
    // Zero (never set by a screen) and negative values would make every second idle.
    m_idleThreshold = threshold && *threshold > 0 ? *threshold : defaultIdleThreshold;
    m_excluded = StoredSettings::text(settings, u"excluded"_s, defaultExclusions);
    m_excludedIds = parseExclusions(m_excluded);
    m_watchFolder = StoredSettings::text(settings, u"watchFolder"_s);
}

void Tracker::prepareFolder()
{
    // Missing parents are created too; the folder itself is then made private
    // whether it is new or was there already.
    const std::filesystem::path root(QFile::encodeName(m_store.root()).toStdString());
    std::error_code failure;
    std::filesystem::create_directories(root, failure);
    if (!failure && ::chmod(root.c_str(), 0700) != 0)
        failure = std::error_code(errno, std::generic_category());
    if (failure)
        setError(u"Cannot create private log folder: "_s + QString::fromLocal8Bit(failure.message()));
}

// The gap ends at the moment the recorder started, where its first tick's
// stretch begins, not after the work of starting: no moment is counted twice.
void Tracker::recordStartupGap(const QDateTime &started)
{
    if (!m_running || m_store.samples().isEmpty())
        return;
    const double since = secondsBetween(m_store.samples().constLast().at, started);
    if (since > gapAfterSeconds)
        appendGap(started, since);
}

void Tracker::observeSession()
{
    platform::SessionMonitor &session = m_platform.sessionMonitor;
    connect(&session, &platform::SessionMonitor::willSleep, this, [this] {
        m_sleeping = true;
        flush();
    });
    connect(&session, &platform::SessionMonitor::didWake, this, [this] {
        m_sleeping = false;
        m_last = m_platform.clock.now();
    });
    connect(&session, &platform::SessionMonitor::sessionResignedActive, this, [this] { m_locked = true; });
    connect(&session, &platform::SessionMonitor::sessionBecameActive, this, [this] {
        m_locked = false;
        m_last = m_platform.clock.now();
    });
    connect(&session, &platform::SessionMonitor::screenLockChanged, this, [this](bool locked) { m_locked = locked; });
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &Tracker::flush);
}

void Tracker::tick()
{
    const QDateTime now = m_platform.clock.now();
    const double elapsed = secondsBetween(m_last, now);
    m_last = now;

    if (const QString day = Reports::day(now); day != m_today) {
        flush();
        automaticReport();
        m_today = day;
        loadToday();
        prune();
    }

    ++m_counter;
    if (m_counter % 5 == 0)
        permissions();
    if (m_counter % 15 == 0 && m_server && (m_server->staffPaired() || m_server->adminDevicePaired()))
        m_server->startExchange(*this);

    if (!m_running) {
        publish(m_currentState, u"paused"_s, &Tracker::currentStateChanged);
        return;
    }

    // A stretch without ticks (a held event loop, a clock set back) is logged
    // as unobserved, never guessed at.
    if (elapsed > gapAfterSeconds || elapsed < 0) {
        appendGap(now, std::max(elapsed, 0.0));
        return;
    }

    const std::optional<platform::FrontApp> front = m_platform.workspace.frontmost();
    const QString bundleId = front && !front->bundleId.isEmpty() ? front->bundleId : u"unknown"_s;
    const qint64 pid = front ? front->pid : 0;
    const QString state = classify(bundleId);
    const bool foreground = SampleState::isRecorderForeground(state);

    if (bundleId == finalCutBundle)
        inspectFinalCutLibrary(pid, now);

    const QString own = m_platform.workspace.ownBundleId();
    const auto [title, document] = foreground && m_hasAX && (own.isEmpty() || bundleId != own)
        ? context(pid)
        : std::pair<QString, QString>();

    const double pointerAge = m_platform.inputClock.secondsSincePointer();
    const double mouseSeconds =
        state == SampleState::active && pointerAge < std::min(elapsed, 1.5) ? elapsed : 0.0;

    const bool away = state == SampleState::locked || state == SampleState::sleep || state == SampleState::excluded;
    const QString app = away ? capitalised(state) : front && !front->name.isEmpty() ? front->name : u"Unknown"_s;

    publish(m_currentApp, app, &Tracker::currentAppChanged);
    publish(m_currentTitle, title, &Tracker::currentTitleChanged);
    publish(m_currentDocument, document, &Tracker::currentDocumentChanged);
    publish(m_currentState, state, &Tracker::currentStateChanged);

    WorkSample sample;
    sample.at = now;
    sample.seconds = elapsed;
    sample.app = app;
    sample.bundle = away ? QString() : bundleId;
    sample.title = title;
    sample.document = document;
    sample.state = state;
    sample.mouseSeconds = mouseSeconds;
    sample.accessibility = m_hasAX;
    if (foreground) {
        sample.assignedProject = m_project;
        sample.staffName = m_staffName.trimmed();
        if (bundleId == finalCutBundle && !m_fcpLibraryContext.isEmpty())
            sample.appContext = m_fcpLibraryContext;
    }
    append(sample);

    if (m_counter % 5 == 0)
        flush();
    if (m_counter % 60 == 0) {
        scanFolder();
        automaticReport();
    }
}

// First match wins: asleep, locked, excluded, then what the input ages say.
QString Tracker::classify(const QString &bundleId) const
{
    if (m_sleeping)
        return SampleState::sleep;
    if (m_platform.sessionMonitor.sessionLocked() || m_locked)
        return SampleState::locked;
    if (m_excludedIds.contains(bundleId))
        return SampleState::excluded;
    const double idleAge = m_platform.inputClock.secondsSinceAnyInput();
    if (m_inputAllowed)
        return idleAge >= m_idleThreshold ? SampleState::idle : SampleState::active;
    if (std::isfinite(idleAge) && idleAge >= 0 && idleAge < unusableInputAge)
        return idleAge >= m_idleThreshold ? SampleState::idleEstimated : SampleState::activeEstimated;
    return SampleState::foregroundUnverified;
}

void Tracker::appendGap(const QDateTime &at, double seconds)
{
    WorkSample gap;
    gap.at = at;
    gap.seconds = seconds;
    gap.state = SampleState::unobservedGap;
    gap.accessibility = m_hasAX;
    append(gap);
}

std::pair<QString, QString> Tracker::context(qint64 pid)
{
    const std::optional<platform::FocusedWindow> window =
        m_platform.windowContext.focusedWindow(pid, contextTimeoutSeconds);
    if (!window)
        return {};
    return {firstUserCharacters(ContextPrivacy::display(window->title.value_or(QString())), titleLimit),
            firstUserCharacters(ContextPrivacy::display(window->document.value_or(QString())), documentLimit)};
}

void Tracker::permissions()
{
    publish(m_hasAX, m_platform.windowContext.trusted(), &Tracker::hasAXChanged);
    publish(m_inputAllowed, m_platform.inputClock.listenAllowed(), &Tracker::inputAllowedChanged);
    noteUnavailableDesktop();
}

// Without a desktop to ask (no display, or it went away) every sample reads
// "Unknown" and unverified. The user is told why once per loss, not on every
// check, so the message never buries a later one.
void Tracker::noteUnavailableDesktop()
{
    const QString reason = m_platform.workspace.unavailableReason();
    if (!reason.isEmpty() && reason != m_unavailableDesktop)
        setError(u"Front application unknown: "_s + reason);
    m_unavailableDesktop = reason;
}

void Tracker::requestAX()
{
    // The answer shows at the next permission check, not now.
    m_platform.windowContext.requestTrust();
}

void Tracker::requestInput()
{
    m_platform.inputClock.requestListen();
    permissions();
}

void Tracker::append(const WorkSample &sample)
{
    m_store.append(sample);
    m_figures.append(sample);
    Q_EMIT samplesChanged();
}

void Tracker::flush()
{
    if (std::optional<QString> failure = m_store.flush())
        setError(*failure);
}

void Tracker::loadToday()
{
    m_store.load(m_today);
    m_figures.reset(m_store.samples());
    Q_EMIT samplesChanged();
}

void Tracker::replaceDay(SampleList samples)
{
    m_store.replaceSamples(std::move(samples));
    m_figures.reset(m_store.samples());
    Q_EMIT samplesChanged();
}

void Tracker::prune()
{
    m_store.prune(m_platform.clock.now());
}

void Tracker::setProject(const QString &project)
{
    publish(m_project, project, &Tracker::projectChanged);
}

void Tracker::setStaffName(const QString &staffName)
{
    publish(m_staffName, staffName, &Tracker::staffNameChanged);
}

void Tracker::setIdleThreshold(double seconds)
{
    publish(m_idleThreshold, seconds, &Tracker::idleThresholdChanged);
}

void Tracker::setExcluded(const QString &excluded)
{
    if (excluded == m_excluded)
        return;
    m_excluded = excluded;
    m_excludedIds = parseExclusions(excluded);
    Q_EMIT excludedChanged();
}

void Tracker::setError(const QString &error)
{
    publish(m_error, error, &Tracker::errorChanged);
}



bool Tracker::admin() const
{
    return m_admin.isUnlocked() && !m_preview;
}

bool Tracker::adminConfigured() const
{
    return m_admin.configured();
}
