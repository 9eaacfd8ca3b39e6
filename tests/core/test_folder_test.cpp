// Where TEST is on Windows: at the root of the drive the program runs on, or of its share when a
// network folder is opened without a drive letter; the rule is a function of the working
// directory, checked on every system.

#include "platform/test_folder.h"

#include <QDir>
#include <gtest/gtest.h>

using orvanta::platform::testFolderOfDrive;

TEST(TestFolder, IsAtTheRootOfTheWorkingDirectorysDriveOrShare) {
    const struct {
        const char* workingDirectory;
        const char* test;
    } cases[] = {
        {"C:/Program Files/Orvanta", "C:/TEST"},
        {"C:\\Program Files\\Orvanta", "C:/TEST"},
        {"s:/", "S:/TEST"},
        {"S:", "S:/TEST"},
        {"//server/school/8a/tests", "//server/school/TEST"},
        {"\\\\server\\school", "//server/school/TEST"},
        {"//server", ""},
        {"//server/", ""},
        {"/home/ana", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testFolderOfDrive(QString::fromUtf8(c.workingDirectory)),
                  QString::fromUtf8(c.test))
            << c.workingDirectory;
}

TEST(TestFolder, OfTheRunningProgramFollowsItsSystemsRule) {
#ifdef Q_OS_WIN
    EXPECT_EQ(orvanta::platform::testFolder(), testFolderOfDrive(QDir::currentPath()));
#else
    EXPECT_EQ(orvanta::platform::testFolder(), QDir::homePath() + QStringLiteral("/TEST"));
#endif
}
