// Appending to a results file: folder, title row, whole blocks, failures, the lock and the
// note a writer leaves while it writes.

#include "results/results_writer.h"
#include "text/cp1251.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

using namespace orvanta;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct WriterFixture : ::testing::Test {
    QTemporaryDir dir;
    ResultsWriter writer;
    QString path() const { return dir.filePath(QStringLiteral("TEST/KORVEL07.TXT")); }
};

} // namespace

TEST_F(WriterFixture, MakesTheFolderWritesTheTitleOnceAndAppendsBlocks) {
    ASSERT_FALSE(QDir(dir.filePath("TEST")).exists());
    EXPECT_EQ(writer.append(path(), {QStringLiteral("старт")}, QStringLiteral("клас\t")), "");
    EXPECT_EQ(
        writer.append(path(), {QStringLiteral("а"), QStringLiteral("б")}, QStringLiteral("клас\t")),
        "");
    EXPECT_EQ(readAll(path()), QByteArray("\xEA\xEB\xE0\xF1\t\r\n\xF1\xF2\xE0\xF0\xF2\r\n"
                                          "\xE0\r\n\xE1\r\n"));
    EXPECT_FALSE(QFile::exists(ResultsWriter::lockPathFor(path()))); // let go after each block

    // An empty file left behind counts as new.
    const QString other = dir.filePath("TEST/EMPTY.TXT");
    QFile empty(other);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(writer.append(other, {QStringLiteral("x")}, QStringLiteral("t")), "");
    EXPECT_EQ(readAll(other), QByteArray("t\r\nx\r\n"));
}

TEST_F(WriterFixture, AFolderThatCannotBeMadeIsReported) {
    // A file where the folder should be: neither the folder nor the results can be made.
    QFile blocker(dir.filePath("TEST"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString reason = writer.append(path(), {QStringLiteral("x")}, QString());
    EXPECT_TRUE(reason.contains(QStringLiteral("папката"))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QDir::toNativeSeparators(dir.filePath("TEST"))));

    // A folder where the file should be cannot be opened for writing.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("T2/KORVEL07.TXT")));
    const QString opened =
        writer.append(dir.filePath("T2/KORVEL07.TXT"), {QStringLiteral("x")}, QString());
    EXPECT_TRUE(opened.contains(QStringLiteral("не може да бъде отворен"))) << opened.toStdString();
}

#ifdef Q_OS_LINUX
TEST_F(WriterFixture, AFullDiskIsReported) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("TEST")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path()));
    const QString reason = writer.append(path(), {QStringLiteral("x")}, QString());
    EXPECT_TRUE(reason.contains(QStringLiteral("дискът е пълен"))) << reason.toStdString();
}

namespace {

// A small disk of its own: a tmpfs mounted over a temporary folder for as long as it lives.
// Mounting needs root; elsewhere the test is skipped.
struct SmallDisk {
    QTemporaryDir mountPoint;
    bool mounted = false;
    explicit SmallDisk(int kilobytes) {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        mounted = ::mount("tmpfs", QFile::encodeName(mountPoint.path()).constData(), "tmpfs", 0,
                          options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted)
            ::umount2(QFile::encodeName(mountPoint.path()).constData(), MNT_DETACH);
    }
    QString path(const char* name) const { return mountPoint.filePath(QLatin1String(name)); }
    // Writes a file of the given size, or as much of it as fits.
    void fill(const char* name, qint64 bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
    }
};

} // namespace

// A full disk fails the lock file when nothing at all is left, and the results themselves when
// the lock still found room; either way the student hears that the disk is full, and where.
TEST(ResultsOnAFullDisk, SaysTheDiskIsFull) {
    for (const qint64 room : {0, 4096}) {
        SmallDisk disk(64);
        if (!disk.mounted)
            GTEST_SKIP() << "mounting a small disk needs root";
        ASSERT_TRUE(QDir().mkpath(disk.path("TEST")));
        disk.fill("filler", 64 * 1024 - room);
        const QString file = disk.path("TEST/KORVEL07.TXT");
        const QString reason = ResultsWriter().append(
            file, QStringList(400, QStringLiteral("ред от резултатите")), QStringLiteral("t"));
        EXPECT_TRUE(reason.contains(QStringLiteral("дискът е пълен"))) << reason.toStdString();
        EXPECT_TRUE(reason.contains(QDir::toNativeSeparators(disk.path("TEST"))))
            << reason.toStdString();
        EXPECT_FALSE(QFile::exists(ResultsWriter::lockPathFor(file))) << room;
        EXPECT_LE(QFileInfo(file).size(), 0) << "nothing torn is left: " << room;
    }
}
#endif

TEST_F(WriterFixture, ALastLineLeftWithoutItsLineBreakGetsOne) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("TEST")));
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"t\r\nbefore", "t\r\nbefore\r\nx\r\n"},
        {"t\r\nbefore\r", "t\r\nbefore\r\nx\r\n"},
        {"t\r\nbefore\r\n", "t\r\nbefore\r\nx\r\n"},
        {"t\nbefore\n", "t\nbefore\nx\r\n"},
    };
    for (const auto& [existing, expected] : cases) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(existing);
        f.close();
        EXPECT_EQ(writer.append(path(), {QStringLiteral("x")}, QStringLiteral("t")), "");
        EXPECT_EQ(readAll(path()), expected) << existing.toStdString();
    }
}

TEST_F(WriterFixture, WaitsForAnotherWriterAndGivesUpWhenItHoldsOn) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("TEST")));
    QLockFile other(ResultsWriter::lockPathFor(path()));
    ASSERT_TRUE(other.tryLock(0));
    writer.lockTimeoutMs = 200;
    const QString reason = writer.append(path(), {QStringLiteral("x")}, QString());
    EXPECT_TRUE(reason.contains(QStringLiteral("друга програма"))) << reason.toStdString();
    EXPECT_FALSE(QFile::exists(path()));

    // Let go shortly after: a writer that waits long enough gets through.
    writer.lockTimeoutMs = 5000;
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.unlock();
    });
    EXPECT_EQ(writer.append(path(), {QStringLiteral("x")}, QString()), "");
    release.join();
    EXPECT_EQ(readAll(path()), "x\r\n");
}

TEST_F(WriterFixture, ALockLeftBehindByADeadProgramIsTakenOver) {
    // A lock file from another computer that crashed long ago: nobody refreshes it.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("TEST")));
    QFile stale(ResultsWriter::lockPathFor(path()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("4242\norvanta\nkabinet-7\n");
    stale.close();
    ASSERT_TRUE(stale.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stale.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
    stale.close();
    writer.lockTimeoutMs = 2000;
    EXPECT_EQ(writer.append(path(), {QStringLiteral("x")}, QString()), "");
    EXPECT_EQ(readAll(path()), "x\r\n");
}

// A writer killed between making its lock file and filling it leaves a lock that names no
// owner. A live writer fills its lock within microseconds, so such a lock is taken over as soon
// as it is seen to be older than a fraction of a second; a lock that names a live owner is
// never broken.
TEST_F(WriterFixture, ALockThatNamesNoOwnerIsTakenOverAtOnce) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("TEST")));
    struct Case {
        const char* name;
        QByteArray content;
        int ageMs;
    } cases[] = {
        {"empty, a second old", "", 1000},
        {"empty, just made and never filled", "", 0},
        {"cut short", "12", 1000},
    };
    // Far less than the time after which a lock that names another computer counts as left.
    writer.lockTimeoutMs = 2000;
    for (const Case& c : cases) {
        QFile::remove(path());
        QFile lock(ResultsWriter::lockPathFor(path()));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(c.content);
        lock.close();
        if (c.ageMs > 0) {
            ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
            ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addMSecs(-c.ageMs),
                                         QFileDevice::FileModificationTime));
            lock.close();
        }
        int pauses = 0;
        const auto pause = [&](int ms) {
            ++pauses;
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        };
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(writer.append(path(), {QStringLiteral("x")}, QString(), pause), "") << c.name;
        std::printf("lock %s: written after %lld ms\n", c.name, took.elapsed());
        EXPECT_EQ(readAll(path()), "x\r\n") << c.name;
        // An old one is known for what it is at the first look.
        if (c.ageMs > writer.unfilledLockMs) {
            EXPECT_EQ(pauses, 0) << c.name;
        }
    }
}

TEST_F(WriterFixture, AFreshLockOfAnotherComputerIsWaitedFor) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("TEST")));
    const QByteArray owner = "4242\norvanta\nkabinet-7\n";
    QFile lock(ResultsWriter::lockPathFor(path()));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(owner);
    lock.close();
    writer.lockTimeoutMs = 300;
    const QString reason = writer.append(path(), {QStringLiteral("x")}, QString());
    EXPECT_TRUE(reason.contains(QStringLiteral("друга програма"))) << reason.toStdString();
    EXPECT_EQ(readAll(ResultsWriter::lockPathFor(path())), owner);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(WriterFixture, ConcurrentWritersNeverInterleaveBlocks) {
    constexpr int kBlocks = 40;
    constexpr int kLines = 25;
    auto writeBlocks = [&](char who) {
        ResultsWriter own;
        for (int b = 0; b < kBlocks; ++b) {
            QStringList lines;
            for (int l = 0; l < kLines; ++l)
                lines << QStringLiteral("%1,%2,%3").arg(QLatin1Char(who)).arg(b).arg(l);
            ASSERT_EQ(own.append(path(), lines, QStringLiteral("title")), "");
        }
    };
    std::thread a(writeBlocks, 'a');
    std::thread b(writeBlocks, 'b');
    a.join();
    b.join();

    const QList<QByteArray> lines = readAll(path()).split('\n');
    ASSERT_EQ(lines.size(), 1 + 2 * kBlocks * kLines + 1); // the last split is empty
    EXPECT_EQ(lines[0], "title\r");
    int next[2] = {0, 0};
    for (int i = 1; i + 1 < lines.size(); i += kLines) {
        const QList<QByteArray> head = lines[i].trimmed().split(',');
        ASSERT_EQ(head.size(), 3);
        const int who = head[0] == "a" ? 0 : 1;
        const int block = head[1].toInt();
        EXPECT_EQ(block, next[who]++); // each writer's blocks in its own order
        for (int l = 0; l < kLines; ++l)
            ASSERT_EQ(lines[i + l].trimmed(),
                      QByteArray(head[0] + ',' + head[1] + ',' + QByteArray::number(l)))
                << "line " << i + l;
    }
    EXPECT_EQ(next[0], kBlocks);
    EXPECT_EQ(next[1], kBlocks);
}

// A writer ended in the middle of its write leaves its note; the next writer takes out a block
// written in part and keeps one written whole. A note that does not fit the file is dropped.
TEST_F(WriterFixture, ABlockCutShortByAKilledWriterIsTakenOutByTheNext) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("TEST")));
    const QByteArray whole = "t\r\nfirst\r\n";
    const struct {
        const char* what;
        QByteArray file;
        QByteArray note;
        QByteArray expected;
    } cases[] = {
        {"cut short", whole + "sec", "10 18\n", whole + "x\r\n"},
        {"cut at a line break", whole + "second\r\n", "10 26\n", whole + "x\r\n"},
        {"written whole", whole + "second\r\n", "10 18\n", whole + "second\r\nx\r\n"},
        {"nothing written yet", whole, "10 18\n", whole + "x\r\n"},
        {"a note cut short", whole + "sec", "10", whole + "sec\r\nx\r\n"},
        {"a note of a longer file", whole + "sec", "40 60\n", whole + "sec\r\nx\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();
        QFile note(ResultsWriter::notePathFor(path()));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly | QIODevice::Truncate));
        note.write(c.note);
        note.close();
        EXPECT_EQ(writer.append(path(), {QStringLiteral("x")}, QStringLiteral("t")), "");
        EXPECT_EQ(readAll(path()), c.expected);
        EXPECT_FALSE(QFile::exists(note.fileName()));
    }
}
