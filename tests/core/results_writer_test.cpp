// Appending to a results file: folder, title row, whole blocks, failures and the lock.

#include "results/results_writer.h"
#include "text/cp1251.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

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
    EXPECT_TRUE(reason.contains(QStringLiteral("пълен"))) << reason.toStdString();
}
#endif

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
