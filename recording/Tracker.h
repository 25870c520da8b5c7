#pragma once

#include "platform/Platform.h"
#include "recording/LogStore.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QTimer>

class ServerExchange;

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

    Tracker(platform::Platform &platform, Options options, QObject *parent = nullptr);

    void setServerExchange(ServerExchange *exchange) { m_server = exchange; }

    // One sampling step; the one-second timer calls it.
    void tick();

    // The log store's operations as the rest of the program uses them.
    void append(const WorkSample &sample);
    void flush();
    void loadToday();
    void prune();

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
    void recordStartupGap();
    void observeSession();
    void appendGap(const QDateTime &at, double seconds);
    QString classify(const QString &bundleId) const;
    void noteUnavailableDesktop();
    void setError(const QString &error);
    template<typename T>
    void publish(T &member, const T &value, void (Tracker::*changed)());

    // Duties of other parts of the recorder that the tick and start-up call.
    void inspectFinalCutLibrary(qint64 pid, const QDateTime &now);
    void scanFolder();
    void automaticReport();
    void updateLogin();
    void installWatchdog();

    platform::Platform &m_platform;
    const bool m_preview;
    LogStore m_store;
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
};
