// Every program of the package answers --help and --version as an installed program is asked:
// on standard output, with exit code 0, without a display, and without touching the folder the
// test program keeps its files in.

#include "platform/executable.h"
#include "platform/test_folder.h"
#include "support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

const QString kBin = QStringLiteral(ORVANTA_BIN_DIR);
const QString kVersion = QStringLiteral(ORVANTA_EXPECTED_VERSION);

// Runs a program with a home folder of its own, started in it, and no display of any kind.
ToolRun ask(const QString& program, const QStringList& args, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), home);
    return runTool(program, args, env, home);
}

// Where the help of a program started in home says its files are.
QString testFolderOf(const QString& home) {
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(orvanta::platform::testFolderOfDrive(home));
#else
    return home + QStringLiteral("/TEST");
#endif
}

// Where the description ends: the manual page, which Windows has none of.
QString guideOf(const QString& name) {
#ifdef Q_OS_WIN
    Q_UNUSED(name);
    return QStringLiteral("ръководство: README.txt до програмата\n");
#else
    return QStringLiteral("ръководство: man ") + name + '\n';
#endif
}

struct CommandLine : ::testing::TestWithParam<const char*> {
    QTemporaryDir home;
};

TEST_P(CommandLine, VersionAndHelpNeedNoDisplayAndTouchNothing) {
    const QString name = QLatin1String(GetParam());
    const ToolRun version = ask(kBin + '/' + name, {QStringLiteral("--version")}, home.path());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, name + QStringLiteral(" (Orvanta) ") + kVersion + '\n');
    EXPECT_EQ(version.err, QString());

    // Asked among other arguments too, as a teacher types it after a command.
    for (const QStringList& args : {QStringList{QStringLiteral("--help")},
                                    QStringList{QStringLiteral("show"), QStringLiteral("-h")}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun help = ask(kBin + '/' + name, args, home.path());
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("Употреба"))) << help.out.toStdString();
        EXPECT_TRUE(help.out.endsWith(guideOf(name))) << help.out.toStdString();
        EXPECT_EQ(help.err, QString());
    }
    EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, CommandLine,
                         ::testing::Values("orvanta", "orvanta-teacher", "orvanta-cfg",
                                           "orvanta-bank", "orvanta-results"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The student's program names the test it carries and where that test's files are, so that a
// teacher can tell the programs of several tests apart.
TEST(StudentProgramHelp, NamesTheTestItCarries) {
    QTemporaryDir work;
    QTemporaryDir home;
    const ToolRun builtIn = ask(kBin + "/orvanta", {QStringLiteral("--help")}, home.path());
    EXPECT_TRUE(builtIn.out.contains(QStringLiteral("вграден в програмата")))
        << builtIn.out.toStdString();

    const QString packed =
        orvanta::platform::executableName(work.filePath(QStringLiteral("small")));
    QProcess pack;
    pack.start(kBin + "/orvanta-bank",
               {QStringLiteral("pack"), QStringLiteral(ORVANTA_FIXTURES_DIR "/small"), packed});
    ASSERT_TRUE(pack.waitForFinished(60000));
    ASSERT_EQ(pack.exitCode(), 0) << pack.readAllStandardError().toStdString();

    const ToolRun help = ask(packed, {QStringLiteral("--help")}, home.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("Тестът: SMALL, 5 въпроса, добавен към тази "
                                                 "програма с orvanta-bank pack\n  Проба\n"
                                                 "  Малък тест\n")))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(testFolderOf(home.path()) + QDir::separator() +
                                  QStringLiteral("SMALL.CFG")))
        << help.out.toStdString();
    const ToolRun version = ask(packed, {QStringLiteral("--version")}, home.path());
    EXPECT_EQ(version.out, QStringLiteral("orvanta (Orvanta) ") + kVersion + '\n');

    // A damaged copy still answers, and says what is wrong instead of naming a test.
    QFile file(packed);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("x");
    file.close();
    const ToolRun damaged = ask(packed, {QStringLiteral("--help")}, home.path());
    EXPECT_EQ(damaged.exitCode, 0);
    EXPECT_TRUE(damaged.out.contains(QStringLiteral("Тестът, записан в програмата, е повреден")))
        << damaged.out.toStdString();
    EXPECT_FALSE(damaged.out.contains(QStringLiteral("SMALL.CFG")));
    EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
