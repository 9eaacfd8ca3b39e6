// Writing a file whole: what a reader finds after a write and after a write that fails.

#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(WholeFile, ReplacesTheFileOrLeavesItAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GEOM10.CFG"));
    QString why;
    ASSERT_TRUE(platform::writeWholeFile(path, "first", &why)) << why.toStdString();
    ASSERT_TRUE(platform::writeWholeFile(path, "second", &why));
    EXPECT_EQ(readAll(path), "second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"GEOM10.CFG"});

    // A folder in the way of the file: the reason, and nothing else in the folder.
    const QString blocked = dir.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(platform::writeWholeFile(blocked, "x", &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(platform::writeWholeFile(dir.filePath(QStringLiteral("no/such/file")), "x", &why));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"GEOM10.CFG"});
    EXPECT_EQ(readAll(path), "second");
}

TEST(WholeFile, GivesTheFileThePermissionsAsked) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("program"));
    const auto executable =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(platform::writeWholeFile(path, "bytes", nullptr, executable));
#ifndef Q_OS_WIN
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ExeOwner);
#endif
    EXPECT_EQ(readAll(path), "bytes");
}
