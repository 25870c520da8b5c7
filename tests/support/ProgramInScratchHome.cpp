#include "tests/support/ProgramInScratchHome.h"

#include <QDir>
#include <QSettings>

using namespace Qt::StringLiterals;

ProgramInScratchHome::ProgramInScratchHome(QString binary) : m_binary(std::move(binary))
{
    // The runtime folder is private, as the session manager makes it.
    QDir().mkpath(m_home.file(u"run"_s));
    QFile::setPermissions(m_home.file(u"run"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

ProgramInScratchHome::~ProgramInScratchHome()
{
    for (auto &copy : m_copies) {
        copy->kill();
        copy->waitForFinished();
    }
}

QString ProgramInScratchHome::lockFile() const
{
    return m_home.file(u"run/quillmere.lock"_s);
}

QString ProgramInScratchHome::dayFolder() const
{
    return m_home.file(u"data/Quillmere"_s);
}

void ProgramInScratchHome::setUpRecording() const
{
    QSettings settings(m_home.file(u"config/Quillmere/quillmere.conf"_s), QSettings::IniFormat);
    settings.setValue(u"consent"_s, true);
    settings.setValue(u"running"_s, true);
}

QProcess &ProgramInScratchHome::start(const QStringList &arguments)
{
    auto copy = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, m_home.path());
    environment.insert(u"XDG_RUNTIME_DIR"_s, m_home.file(u"run"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, m_home.file(u"config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, m_home.file(u"data"_s));
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    if (!environment.contains(u"QUILLMERE_PRIVATE_DESKTOP"_s)) {
        environment.remove(u"DISPLAY"_s);
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + m_home.file(u"no-bus"_s));
    }
    copy->setProcessEnvironment(environment);
    copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy->start(m_binary, arguments);
    if (!copy->waitForStarted())
        qFatal("%s did not start: %s", qPrintable(m_binary), qPrintable(copy->errorString()));
    m_copies.push_back(std::move(copy));
    return *m_copies.back();
}
