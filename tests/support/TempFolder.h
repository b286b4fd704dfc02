/*
 * Gives a test a private folder that is deleted with the object, and helpers that take paths
 * relative to it.
 */
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rv::test {

// A fresh folder per test, removed afterwards.
class TempFolder
{
public:
    TempFolder() { EXPECT_TRUE(m_dir.isValid()); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.filePath(relative); }

    void write(const QString &relative, const QByteArray &bytes) const
    {
        const QString target = file(relative);
        // Opening a file for writing does not create its folders: "Destino/inside.txt" needs
        // "Destino" first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile out(target);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    QByteArray read(const QString &relative) const
    {
        QFile in(file(relative));
        // A missing file reads as empty bytes, as an empty one does; exists() tells them apart.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    bool exists(const QString &relative) const { return QFile::exists(file(relative)); }

private:
    QTemporaryDir m_dir;
};

} // namespace rv::test
