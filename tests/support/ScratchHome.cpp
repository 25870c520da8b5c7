#include "tests/support/ScratchHome.h"

#include <QFile>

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
