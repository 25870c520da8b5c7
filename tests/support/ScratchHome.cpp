#include "tests/support/ScratchHome.h"

#include <QFile>

#include <sys/stat.h>

ScratchHome::ScratchHome() : m_dir(QDir::tempPath() + QStringLiteral("/quillmere-test-XXXXXX"))
{
    m_dir.setAutoRemove(true);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

int posixMode(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}
