#include "platform/linux/DesktopPanels.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {

std::optional<QString> DesktopPanels::chooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(nullptr, {}, QDir::homePath());
    return folder.isEmpty() ? std::nullopt : std::optional(folder);
}

std::optional<QString> DesktopPanels::chooseSaveFile(const QString &suggestedName)
{
    const QString file = QFileDialog::getSaveFileName(nullptr, {}, QDir::home().filePath(suggestedName));
    return file.isEmpty() ? std::nullopt : std::optional(file);
}

void DesktopPanels::reveal(const QString &path)
{
    QDBusMessage show = QDBusMessage::createMethodCall(u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
                                                       u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
    show << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(show, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace platform::linux_desktop
