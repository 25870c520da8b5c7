#pragma once

#include <QTemporaryDir>

// A private home folder for one test, removed afterwards.
class ScratchHome
{
public:
    ScratchHome();
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
};

// Reads a whole file; empty when it cannot be read.
QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);
// The permission bits of a file or folder, as in 0600.
int posixMode(const QString &path);
