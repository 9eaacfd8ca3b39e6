#pragma once
// The student's start-up as a process of its own (orvanta-startup-probe), for the tests of what
// one program start leaves for the next or for the teacher: the run marker.

#include <QFile>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace orvanta::test {

// The small fixture bank the start-up runs on.
inline const QString kSmallBank = QStringLiteral(ORVANTA_FIXTURES_DIR "/small");

// A file of the test folder, as an earlier run or the teacher left it.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct StartupRun {
    QProcess process;
    QString output;

    StartupRun(const QString& bankFolder, const QString& testFolder) {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(ORVANTA_BIN_DIR "/orvanta-startup-probe"),
                      {bankFolder, testFolder});
    }
    // Reads until the probe is ready or has ended.
    bool ready() {
        while (!output.contains("READY") && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(5000);
            read();
        }
        read();
        return output.contains("READY");
    }
    // Ends it in order, as "Изход" before the test does.
    void quit() {
        process.write("quit\n");
        process.closeWriteChannel();
        finish();
    }
    void finish() {
        process.waitForFinished(10000);
        read();
    }
    // What it printed, whatever the line ends of its system.
    void read() {
        output += QString::fromUtf8(process.readAll())
                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
};

} // namespace orvanta::test
