#include "reports/ReportFile.h"

#include <QSaveFile>

namespace ReportFile {

std::optional<QString> save(const QString &path, const QString &text)
{
    QSaveFile file(path);
    // Unbuffered, so that a full disk fails the write itself. Buffered, the
    // bytes would first reach the disk inside commit(), which then renames
    // the short file over the previous version and still reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const QByteArray bytes = text.toUtf8();
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace ReportFile
