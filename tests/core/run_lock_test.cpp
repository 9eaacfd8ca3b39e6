// The tests an interrupted run locks, seen and unlocked from a TEST folder as the desk and
// `orvanta-cfg locks` / `unlock` do, with the student's start-up as a real process beside them.

#include "config/config_writer.h"
#include "platform/file_hold.h"
#include "results/run_marker.h"
#include "support/startup_run.h"
#include "support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvanta;
using test::kSmallBank;
using test::writeFile;

namespace {

// Runs the built orvanta-cfg program with the given arguments and returns its exit code, output
// and error text.
ToolRun cfg(const QStringList& args) {
    return runTool(QStringLiteral(ORVANTA_BIN_DIR "/orvanta-cfg"), args);
}

// Lock codes in the order runLocks returns them.
QStringList codes(const QList<RunLock>& locks) {
    QStringList out;
    for (const RunLock& l : locks)
        out << l.code;
    return out;
}

} // namespace

// Only an empty file named after the test with the .0AS suffix, in either case, marks a lock. The
// code keeps the case of the file name, as "bio7" shows.
TEST(RunLocks, OnlyAnEmptyMarkerFileLocksItsTest) {
    QTemporaryDir dir;
    const QString d = dir.path();
    writeFile(d + "/GEOM10.0AS", "");      // an interrupted run
    writeFile(d + "/ALGEB8.0AS", " \r\n"); // an orderly end
    writeFile(d + "/bio7.0as", "");        // renamed on the way from Windows
    writeFile(d + "/GEOM10.CFG", QByteArray(48, '\0'));
    QDir().mkpath(d + "/HIST5.0AS"); // a folder of that name is no marker
    const QDateTime before = QFileInfo(d + "/GEOM10.0AS").lastModified();

    // The reason starts filled in, so the test sees runLocks clear it when the folder can be read.
    QString why = "untouched";
    const QList<RunLock> locks = runLocks(d, &why);
    EXPECT_TRUE(why.isEmpty());
    EXPECT_EQ(codes(locks), (QStringList{"bio7", "GEOM10"}));
    ASSERT_EQ(locks.size(), 2);
    // A lock's time is the marker's modification time. With no program holding the file, the lock
    // is not running, and the confirmation text uses the wording for that case.
    EXPECT_EQ(locks[1].since, before);
    EXPECT_FALSE(locks[1].running);
    EXPECT_TRUE(unlockQuestion(locks[1]).contains("не върви в момента"));
}

TEST(RunLocks, AMissingFolderIsCalledMissing) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("TEST");
    QString why;
    EXPECT_TRUE(runLocks(missing, &why).isEmpty());
    // A missing folder gives no locks and a reason that names the folder with native separators.
    // The tool reports it on its error output and exits with 1.
    EXPECT_EQ(why, QStringLiteral("папката „%1“ липсва").arg(QDir::toNativeSeparators(missing)));

    const ToolRun r = cfg({"locks", missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("липсва")) << r.err.toStdString();
}

TEST(RunLocks, UnlockingRemovesOnlyTheEmptyMarkerOfTheTestNamed) {
    QTemporaryDir dir;
    const QString d = dir.path();
    writeFile(d + "/GEOM10.0AS", "");
    writeFile(d + "/GEOM10.CFG", "keep");

    // Naming a test without a lock unlocks nothing, and the text lists the codes that are locked
    // instead.
    const Unlocking other = unlockRun(d, "ALGEB8");
    EXPECT_FALSE(other.unlocked);
    EXPECT_TRUE(other.text.contains("Заключени там: GEOM10")) << other.text.toStdString();

    // The code matches regardless of case, and only the marker is removed; the configuration file
    // beside it stays.
    const Unlocking done = unlockRun(d, "geom10");
    EXPECT_TRUE(done.unlocked) << done.text.toStdString();
    EXPECT_FALSE(QFile::exists(d + "/GEOM10.0AS"));
    EXPECT_TRUE(QFile::exists(d + "/GEOM10.CFG"));
    EXPECT_TRUE(runLocks(d).isEmpty());
}

TEST(RunLocks, AMarkerHeldByARunningProgramIsNeverRemoved) {
    QTemporaryDir dir;
    const QString marker = dir.filePath("GEOM10.0AS");
    QFile held(marker);
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    // The file is held open as a running program holds its marker. The lock is then reported as
    // running and unlocking is refused, with the file left in place, until the hold ends.
    ASSERT_TRUE(platform::holdOpenFile(held));

    const QList<RunLock> locks = runLocks(dir.path());
    ASSERT_EQ(locks.size(), 1);
    EXPECT_TRUE(locks[0].running);
    const Unlocking refused = unlockRun(dir.path(), "GEOM10");
    EXPECT_FALSE(refused.unlocked);
    EXPECT_TRUE(refused.text.contains("в момента той върви")) << refused.text.toStdString();
    EXPECT_TRUE(QFile::exists(marker));

    held.close();
    EXPECT_TRUE(unlockRun(dir.path(), "GEOM10").unlocked);
}

// The whole story across processes: a run is killed, the next start is refused with message
// 10, the teacher unlocks the test with the tool, and it starts again; a test whose program
// runs is not unlocked.
TEST(RunLocks, AKilledRunIsUnlockedAndTheTestStartsAgain) {
    QTemporaryDir dir;
    const QString d = dir.path();
    ConfigSource source;
    source.codeName = "SMALL";
    // The folder gets the configuration file that the student's start-up needs for the code name
    // SMALL.
    writeFile(d + "/SMALL.CFG", writeConfigFile(source).value());

    {
        // While the start-up process is up and holding its marker, the tool lists SMALL as running
        // and refuses to unlock it, exiting with 1.
        test::StartupRun running(kSmallBank, d);
        ASSERT_TRUE(running.ready()) << running.output.toStdString();
        const ToolRun listed = cfg({"locks", d});
        EXPECT_EQ(listed.exitCode, 0);
        EXPECT_TRUE(listed.out.contains("SMALL")) << listed.out.toStdString();
        EXPECT_TRUE(listed.out.contains("върви в момента")) << listed.out.toStdString();
        const ToolRun refused = cfg({"unlock", d, "SMALL"});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains("не е отключен")) << refused.err.toStdString();
        // Killing the process leaves its empty marker behind, which is how an interrupted run
        // looks.
        running.process.kill();
        running.finish();
    }
    test::StartupRun refused(kSmallBank, d);
    EXPECT_FALSE(refused.ready());
    refused.finish();
    EXPECT_TRUE(refused.output.contains("Opitwate se")) << refused.output.toStdString();

    const ToolRun listed = cfg({"locks", d});
    // The listing now shows SMALL with its time and no longer as running, and a lower-case code
    // unlocks it.
    EXPECT_TRUE(listed.out.contains("SMALL  от ")) << listed.out.toStdString();
    EXPECT_FALSE(listed.out.contains("върви в момента")) << listed.out.toStdString();
    const ToolRun unlocked = cfg({"unlock", d, "small"});
    EXPECT_EQ(unlocked.exitCode, 0) << unlocked.err.toStdString();
    EXPECT_TRUE(unlocked.out.contains("Тест SMALL е отключен")) << unlocked.out.toStdString();

    // With the marker gone, the start-up succeeds again.
    test::StartupRun again(kSmallBank, d);
    EXPECT_TRUE(again.ready()) << again.output.toStdString();
    again.quit();
}
