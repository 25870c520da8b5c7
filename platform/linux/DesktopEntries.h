#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace platform::linux_desktop {

// What a desktop entry (an installed application's .desktop file) says about
// the application.
struct DesktopEntry
{
    QString id;             // the file's id without ".desktop": "org.gnome.Terminal", "firefox-esr"
    QString name;           // Name, in the user's language where the entry has it
    QString startupWMClass; // the window class its windows carry, when the entry says
    QString program;        // file name of the program Exec starts
};

// The installed applications, read from the XDG applications folders; a
// folder earlier in the list hides entries of the same id in later ones.
class DesktopEntries final
{
public:
    explicit DesktopEntries(QStringList folders = standardFolders(), QString locale = systemLocale());

    static QStringList standardFolders();
    static QString systemLocale();

    const DesktopEntry *byId(const QString &id);
    // The entry for a window without an id of its own: the one whose
    // StartupWMClass is the window's class, else one whose file is named like
    // the class or instance, else one whose Exec starts the window's program.
    const DesktopEntry *forWindow(const QString &windowClass, const QString &instance, const QString &program);
    // Reads the folders again when one changed since the last reading; looks
    // at most once a minute. True when the entries were read again.
    bool refresh();

private:
    void scan();
    void scanFolder(const QString &folder, const QString &prefix);
    void read(const QString &path, const QString &id);
    QList<QDateTime> changes() const; // of each folder

    QStringList m_folders;
    QStringList m_nameKeys; // Name[de_DE], Name[de], Name
    QHash<QString, DesktopEntry> m_entries;
    QSet<QString> m_hidden; // ids deleted by an earlier folder
    QHash<QString, QString> m_byWindowClass;
    QHash<QString, QString> m_byLowerId;
    QHash<QString, QString> m_byProgram;
    QList<QDateTime> m_scannedChanges;
    QElapsedTimer m_sinceLook;
    bool m_scanned = false;
};

} // namespace platform::linux_desktop
