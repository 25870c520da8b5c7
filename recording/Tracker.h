#pragma once

#include "platform/Platform.h"
#include "recording/LogStore.h"
#include "reports/DayFigures.h"

#include <QDateTime>
#include <QObject>
#include <QHash>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

class AdminAccount;
class ServerExchange;
struct FolderScan;

// The recorder: one long-lived object that samples the computer once a second
// into the day log and publishes what the screens show.
class Tracker final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tracker)

    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool consent READ consent NOTIFY consentChanged)
    Q_PROPERTY(bool hasAX READ hasAX NOTIFY hasAXChanged)
    Q_PROPERTY(bool inputAllowed READ inputAllowed NOTIFY inputAllowedChanged)
    Q_PROPERTY(QString currentApp READ currentApp NOTIFY currentAppChanged)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY currentTitleChanged)
    Q_PROPERTY(QString currentDocument READ currentDocument NOTIFY currentDocumentChanged)
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString loginStatus READ loginStatus NOTIFY loginStatusChanged)
    Q_PROPERTY(QString project READ project WRITE setProject NOTIFY projectChanged)
    Q_PROPERTY(QString staffName READ staffName WRITE setStaffName NOTIFY staffNameChanged)
    Q_PROPERTY(QString fcpLibraryContext READ fcpLibraryContext NOTIFY fcpLibraryContextChanged)
    Q_PROPERTY(double idleThreshold READ idleThreshold WRITE setIdleThreshold NOTIFY idleThresholdChanged)
    Q_PROPERTY(QString excluded READ excluded WRITE setExcluded NOTIFY excludedChanged)
    Q_PROPERTY(QString watchFolder READ watchFolder NOTIFY watchFolderChanged)
    Q_PROPERTY(QString folderStatus READ folderStatus NOTIFY folderStatusChanged)

public:
    struct Options
    {
        bool preview = false;  // demonstration mode: a synthetic day, nothing recorded
        bool ownTimer = true;  // tests drive tick() themselves
    };

    // The admin account guards the admin-only operations: they do nothing
    // unless it is unlocked (and never in demonstration mode).
    Tracker(platform::Platform &platform, const AdminAccount &admin, Options options, QObject *parent = nullptr);

    void setServerExchange(ServerExchange *exchange) { m_server = exchange; }

    // One sampling step; the one-second timer calls it.
    void tick();

    // The log store's operations as the rest of the program uses them.
    void append(const WorkSample &sample);
    void flush();
    void loadToday();
    void prune();

    // The admin's recording switch, the settings screens' saving, and the
    // first-time setup of an admin or a staff machine.
    void toggle();
    void saveSettings();
    void finishSetup();
    void finishStaffSetup();
    // The recording state the studio server asks a staff machine for.
    void applyStaffRecording(bool recording);

    // Writes the day's Markdown and CSV where the admin chooses (with a copy of
    // the day's file-event log) and shows them in the file manager.
    void exportReport();
    // Rewrites the day's Markdown report in the log folder.
    void automaticReport();

    // Launch at login and the watchdog.
    void updateLogin();
    void login(bool enabled);
    void installWatchdog();
    void uninstallWatchdog();

    // Folder observation: the admin authorises one folder whose files are
    // listed every minute of recording; changes go to the day's file-event log.
    void chooseFolder();
    void removeFolder();
    void scanFolder();

    // While Final Cut Pro is in front: which libraries it holds open, at most
    // every 30 seconds, found off the main thread.
    void inspectFinalCutLibrary(qint64 pid, const QDateTime &now);

    // The focused window's title and document, privacy-filtered and cut.
    std::pair<QString, QString> context(qint64 pid);
    // Refreshes both permission flags from the desktop.
    void permissions();
    void requestAX();
    void requestInput();

    bool preview() const { return m_preview; }
    bool running() const { return m_running; }
    bool consent() const { return m_consent; }
    bool hasAX() const { return m_hasAX; }
    bool inputAllowed() const { return m_inputAllowed; }
    const SampleList &samples() const { return m_store.samples(); }
    // The dashboard's figures of samples(), kept current as samples arrive.
    const DayFigures &figures() const { return m_figures; }
    const SampleList &pending() const { return m_store.pending(); }
    const QString &currentApp() const { return m_currentApp; }
    const QString &currentTitle() const { return m_currentTitle; }
    const QString &currentDocument() const { return m_currentDocument; }
    const QString &currentState() const { return m_currentState; }
    const QString &error() const { return m_error; }
    const QString &loginStatus() const { return m_loginStatus; }
    const QString &project() const { return m_project; }
    const QString &staffName() const { return m_staffName; }
    const QString &fcpLibraryContext() const { return m_fcpLibraryContext; }
    double idleThreshold() const { return m_idleThreshold; }
    const QString &excluded() const { return m_excluded; }
    const QString &watchFolder() const { return m_watchFolder; }
    const QString &folderStatus() const { return m_folderStatus; }
    const QString &today() const { return m_today; }
    const QString &root() const { return m_store.root(); }

    void setProject(const QString &project);
    void setStaffName(const QString &staffName);
    void setIdleThreshold(double seconds);
    void setExcluded(const QString &excluded);

Q_SIGNALS:
    void samplesChanged();
    void runningChanged();
    void consentChanged();
    void hasAXChanged();
    void inputAllowedChanged();
    void currentAppChanged();
    void currentTitleChanged();
    void currentDocumentChanged();
    void currentStateChanged();
    void errorChanged();
    void loginStatusChanged();
    void projectChanged();
    void staffNameChanged();
    void fcpLibraryContextChanged();
    void idleThresholdChanged();
    void excludedChanged();
    void watchFolderChanged();
    void folderStatusChanged();

private:
    void readSettings();
    void prepareFolder();
    void recordStartupGap(const QDateTime &started);
    void observeSession();
    void appendGap(const QDateTime &at, double seconds);
    QString classify(const QString &bundleId) const;
    void noteUnavailableDesktop();
    void setError(const QString &error);
    template<typename T>
    void publish(T &member, const T &value, void (Tracker::*changed)());

    void deliverScan(const QString &folder, quint64 generation, const FolderScan &scan);
    void setFolderStatus(const QString &status);
    bool admin() const;
    bool adminConfigured() const;
    bool staffPaired() const;
    void startRecordingWithConsent();
    void setRecording(bool recording);
    void replaceDay(SampleList samples);
    QString deviceName() const;

    platform::Platform &m_platform;
    const AdminAccount &m_admin;
    const bool m_preview;
    LogStore m_store;
    DayFigures m_figures;
    ServerExchange *m_server = nullptr;
    QTimer m_timer;

    bool m_running = false;
    bool m_consent = false;
    bool m_hasAX = false;
    bool m_inputAllowed = false;
    QString m_currentApp;
    QString m_currentTitle;
    QString m_currentDocument;
    QString m_currentState;
    QString m_error;
    QString m_loginStatus;
    QString m_project;
    QString m_staffName;
    QString m_fcpLibraryContext;
    double m_idleThreshold = 120;
    QString m_excluded;
    QSet<QString> m_excludedIds;
    QString m_watchFolder;
    QString m_folderStatus;
    QString m_unavailableDesktop; // the reason last reported, empty while the desktop answers

    QDateTime m_last;
    QString m_today;
    bool m_sleeping = false;
    bool m_locked = false;
    qint64 m_counter = 0;

    QHash<QString, QDateTime> m_snapshot;
    bool m_baseline = false;
    bool m_scanning = false;
    quint64 m_folderGeneration = 0; // moves on whenever the snapshot is reset
    QThreadPool m_scanQueue; // one thread: listings never overlap

    // Library inspections run here rather than on a shared pool so that none
    // outlives the recorder and the platform it reads.
    QThreadPool m_inspectionQueue;
    bool m_fcpInspectionInProgress = false;
    QDateTime m_lastFcpInspection; // invalid: never, so the first call runs
};

// Sets a published value and announces it, only when it really changed.
template<typename T>
inline void Tracker::publish(T &member, const T &value, void (Tracker::*changed)())
{
    if (member == value)
        return;
    member = value;
    Q_EMIT(this->*changed)();
}
