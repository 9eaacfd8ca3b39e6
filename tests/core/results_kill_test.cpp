#include "results/results_writer.h"
#include "text/cp1251.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// One block as the probe writes it, tagged so that the check below can tell it whole.
QStringList block(const QString& tag) {
    QStringList lines;
    lines << QStringLiteral("% успеваемост: , 57%,Словесна оценка ,Добър (4.00),%1").arg(tag);
    for (int q = 1; q <= 23; ++q)
        lines << QStringLiteral("GEOM10,10а,5,Иван Петров Иванов, %1, 1, 1_ 1, 2, 35, 1,_00002,%2")
                     .arg(q)
                     .arg(tag);
    return lines;
}

} // namespace

// A program killed at any moment of writing its results leaves whole blocks only: never a
// partial block, never a broken line. Whatever lock it leaves behind, the next writer gets
// through at once instead of waiting for the lock to age.
TEST(ResultsUnderKill, HundredKillsLeaveOnlyWholeBlocks) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/GEOM1001.CSV";
    QRandomGenerator random(20261213);
    orvanta::ResultsWriter next;
    // Far less than the time after which a lock that names another computer counts as left.
    next.lockTimeoutMs = 2000;
    int locksLeft = 0;
    int emptyLocksLeft = 0;
    qint64 longestWait = 0;
    for (int kill = 0; kill < 100; ++kill) {
        QProcess probe;
        probe.start(QStringLiteral(ORVANTA_BIN_DIR "/orvanta-results-kill-probe"), {path});
        ASSERT_TRUE(probe.waitForStarted());
        QByteArray said;
        while (!said.contains("WRITING")) {
            ASSERT_TRUE(probe.waitForReadyRead(30000)) << "the probe did not start writing";
            said += probe.readAllStandardOutput();
        }
        QThread::usleep(random.bounded(1000, 40000));
        probe.kill();
        probe.waitForFinished();

        const QFileInfo lock(orvanta::ResultsWriter::lockPathFor(path));
        locksLeft += lock.exists() ? 1 : 0;
        emptyLocksLeft += lock.exists() && lock.size() == 0 ? 1 : 0;
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(next.append(path, block(QStringLiteral("after kill %1").arg(kill)), "title"), "")
            << "after kill " << kill;
        longestWait = std::max(longestWait, took.elapsed());
    }
    std::printf("100 kills: %d left a lock behind, %d of them empty; the next writer waited "
                "%lld ms at most\n",
                locksLeft, emptyLocksLeft, longestWait);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.endsWith("\r\n")) << "the file ends inside a line";
    const QStringList lines = orvanta::cp1251::decode(bytes.chopped(2)).split("\r\n");
    ASSERT_EQ(lines.value(0), "title");
    int blocks = 0;
    int torn = 0;
    for (int i = 1; i < lines.size();) {
        const QString tag = lines[i].section(',', -1);
        const bool summary = lines[i].startsWith("% успеваемост");
        int records = 0;
        while (i + 1 + records < lines.size() && !lines[i + 1 + records].startsWith("%") &&
               lines[i + 1 + records].section(',', -1) == tag &&
               lines[i + 1 + records].count(',') == 11)
            ++records;
        if (summary && records == 23)
            ++blocks;
        else
            ++torn;
        i += 1 + records;
    }
    std::printf("100 kills while writing: %d whole blocks, %d torn\n", blocks, torn);
    EXPECT_EQ(torn, 0);
    EXPECT_GT(blocks, 0);
}
