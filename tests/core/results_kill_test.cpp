#include "text/cp1251.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// A program killed at any moment of writing its results leaves whole blocks only: never a
// partial block, never a broken line.
TEST(ResultsUnderKill, HundredKillsLeaveOnlyWholeBlocks) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/GEOM1001.CSV";
    QRandomGenerator random(20261213);
    for (int kill = 0; kill < 100; ++kill) {
        QProcess probe;
        probe.start(QStringLiteral(ORVANTA_BIN_DIR "/orvanta-results-kill-probe"), {path});
        ASSERT_TRUE(probe.waitForStarted());
        QThread::usleep(random.bounded(1000, 40000));
        probe.kill();
        probe.waitForFinished();
    }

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
