#pragma once

// Making and reading the files a test works on, all in one place. Tests read
// and write their fixtures with Qt directly: the program's own safe reader and
// writer are what the tests check, so they do not make the fixtures too.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace fixtures {

// Writes the bytes to the path, replacing what is there and making the
// folder first; returns the path. A failure fails the test that asked.
inline QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path) << ": " << qPrintable(file.errorString());
    EXPECT_EQ(file.write(bytes), bytes.size()) << qPrintable(path);
    return path;
}

// A file's bytes, or "<unreadable>" when it cannot be read, so that a file
// that is missing never equals one that is empty.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace fixtures
