#include "platform/linux/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {

namespace {

constexpr qint64 entryLimit = 64 * 1024;
constexpr qint64 lookEveryMs = 60'000;

// Values escape \s, \n, \t, \r and \\.
QString unescaped(QByteArrayView value)
{
    QByteArray text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (const char c = value[++i]) {
        case 's': text += ' '; break;
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case 'r': text += '\r'; break;
        default: text += c;
        }
    }
    return QString::fromUtf8(text);
}

// The file name of the program an Exec line starts, past "env VAR=value".
QString execProgram(const QString &exec)
{
    QStringList words;
    QString word;
    bool quoted = false;
    for (const QChar c : exec) {
        if (c == u'"')
            quoted = !quoted;
        else if (c.isSpace() && !quoted) {
            if (!word.isEmpty())
                words += std::exchange(word, QString());
        } else
            word += c;
    }
    if (!word.isEmpty())
        words += word;
    qsizetype first = 0;
    if (!words.isEmpty() && QFileInfo(words.constFirst()).fileName() == u"env"_s) {
        first = 1;
        while (first < words.size() && (words[first].contains(u'=') || words[first].startsWith(u'-')))
            ++first;
    }
    return first < words.size() ? QFileInfo(words[first]).fileName() : QString();
}

} // namespace

DesktopEntries::DesktopEntries(QStringList folders, QString locale) : m_folders(std::move(folders))
{
    // Name[de_DE@euro] is rare enough to leave out; language and country, then language.
    const QString language = locale.section(u'_', 0, 0).section(u'.', 0, 0).section(u'@', 0, 0);
    const QString languageCountry = locale.section(u'.', 0, 0).section(u'@', 0, 0);
    if (languageCountry != language)
        m_nameKeys += u"Name["_s + languageCountry + u']';
    if (!language.isEmpty() && language != u"C"_s && language != u"POSIX"_s)
        m_nameKeys += u"Name["_s + language + u']';
    m_nameKeys += u"Name"_s;
}

QStringList DesktopEntries::standardFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QString DesktopEntries::systemLocale()
{
    return QLocale::system().name();
}

const DesktopEntry *DesktopEntries::byId(const QString &id)
{
    if (!m_scanned)
        scan();
    const auto it = m_entries.constFind(id);
    return it == m_entries.constEnd() ? nullptr : &*it;
}

const DesktopEntry *DesktopEntries::forWindow(const QString &windowClass, const QString &instance,
                                              const QString &program)
{
    if (!m_scanned)
        scan();
    for (const QString &id : {m_byWindowClass.value(windowClass), m_byLowerId.value(windowClass.toLower()),
                              m_byLowerId.value(instance.toLower()), m_byProgram.value(program)}) {
        if (const DesktopEntry *entry = id.isEmpty() ? nullptr : byId(id))
            return entry;
    }
    return nullptr;
}

bool DesktopEntries::refresh()
{
    if (m_sinceLook.isValid() && !m_sinceLook.hasExpired(lookEveryMs))
        return false;
    m_sinceLook.start();
    if (m_scanned && changes() == m_scannedChanges)
        return false;
    scan();
    return true;
}

void DesktopEntries::scan()
{
    m_entries.clear();
    m_hidden.clear();
    m_byWindowClass.clear();
    m_byLowerId.clear();
    m_byProgram.clear();
    m_scannedChanges = changes();
    for (const QString &folder : std::as_const(m_folders))
        scanFolder(folder, QString());
    m_scanned = true;
}

void DesktopEntries::scanFolder(const QString &folder, const QString &prefix)
{
    // Entries in subfolders have ids joined with dashes: kde4/okular.desktop is "kde4-okular".
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (info.isDir())
            scanFolder(info.filePath(), prefix + info.fileName() + u'-');
        else if (info.fileName().endsWith(u".desktop"_s))
            read(info.filePath(), prefix + info.completeBaseName());
    }
}

void DesktopEntries::read(const QString &path, const QString &id)
{
    if (m_entries.contains(id) || m_hidden.contains(id))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QHash<QString, QString> values;
    bool inEntry = false;
    for (const QByteArray &line : file.read(entryLimit).split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            inEntry = trimmed == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = trimmed.indexOf('=');
        if (!inEntry || equals <= 0 || trimmed.startsWith('#'))
            continue;
        const QString key = QString::fromUtf8(trimmed.first(equals).trimmed());
        if (!values.contains(key))
            values.insert(key, unescaped(trimmed.sliced(equals + 1).trimmed()));
    }
    if (values.value(u"Hidden"_s) == u"true"_s || values.value(u"Type"_s) != u"Application"_s) {
        m_hidden.insert(id);
        return;
    }
    DesktopEntry entry{id, {}, values.value(u"StartupWMClass"_s), execProgram(values.value(u"Exec"_s))};
    for (const QString &key : std::as_const(m_nameKeys)) {
        if (entry.name = values.value(key); !entry.name.isEmpty())
            break;
    }
    // Where several entries fit, the first read (the user's own, then by name) answers.
    if (!entry.startupWMClass.isEmpty())
        m_byWindowClass.insert(entry.startupWMClass, m_byWindowClass.value(entry.startupWMClass, id));
    m_byLowerId.insert(id.toLower(), m_byLowerId.value(id.toLower(), id));
    if (!entry.program.isEmpty())
        m_byProgram.insert(entry.program, m_byProgram.value(entry.program, id));
    m_entries.insert(id, std::move(entry));
}

QList<QDateTime> DesktopEntries::changes() const
{
    QList<QDateTime> changes;
    for (const QString &folder : m_folders)
        changes += QFileInfo(folder).lastModified();
    return changes;
}

} // namespace platform::linux_desktop
