#pragma once
// Files written into a test's temporary folder.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/// Writes Data to Name in Dir and gives the file's path.
inline QString WriteTempFile(const QTemporaryDir& Dir, const QString& Name, const QByteArray& Data)
{
    const QString Path = Dir.filePath(Name);
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Data);
    return Path;
}
