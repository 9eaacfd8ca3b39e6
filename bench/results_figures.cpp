// How long a teacher waits for a school's results: 1000 results files with 30 000 question
// records in all (20 tests, two runs of 15 questions in each file, comma- and tab-separated),
// written with the program's own record functions into a temporary folder, then read and
// analysed by orvanta-results with both CSV files written, as a process of its own. Prints the
// median wall time of five runs and the peak memory of the process, each with its target.
//
// Usage: orvanta-results-figures PATH/TO/orvanta-results

#include "analysis/results_reader.h"
#include "analysis/results_statistics.h"
#include "results/results_records.h"
#include "text/cp1251.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace orvanta;

namespace {

constexpr int kFiles = 1000;
constexpr int kRunsPerFile = 2;
constexpr int kQuestions = 15;
constexpr int kTests = 20;

int writeSchool(const QString& folder) {
    int records = 0;
    for (int f = 0; f < kFiles; ++f) {
        const int test = f % kTests;
        const qint16 format = f % 2 ? 1 : 3;
        const QString sep = resultsSeparator(format);
        const QString code = QStringLiteral("TEST%1").arg(test, 2, 10, QLatin1Char('0'));
        QStringList lines{titleRow(sep)};
        for (int r = 0; r < kRunsPerFile; ++r) {
            const int student = f * kRunsPerFile + r;
            const StudentFields who{
                code, QStringLiteral("%1%2").arg(5 + student % 8).arg(QChar(0x430 + student % 4)),
                QString::number(student % 30 + 1),
                QStringLiteral("Ученик Номер %1 Петров").arg(student)};
            const QDateTime at(QDate(2026, 3, 1 + student % 28),
                               QTime(8, 0).addSecs(student % 20000));
            lines << startRecord(who, at, QStringLiteral("2314"), sep);
            lines << summaryLine(percentText(qint16(student * 37 % 101)),
                                 QStringLiteral("Добър (4.00)"), sep);
            for (int q = 1; q <= kQuestions; ++q) {
                QuestionOutcome o;
                o.question = q;
                o.answer = (student + q) % 5;
                o.correct = q % 4 + 1;
                o.validity = o.answer == 0 ? 0 : o.answer == o.correct ? 1 : -1;
                o.weight = q % 3 + 1;
                o.seconds = (student * q) % 90;
                o.attempts = o.answer ? 1 : 0;
                o.helpMarks = QStringLiteral("01102");
                lines << questionRecord(who, o, sep);
                ++records;
            }
        }
        QDir().mkpath(QStringLiteral("%1/pc%2").arg(folder).arg(f % 30));
        QFile file(QStringLiteral("%1/pc%2/%3%4.%5")
                       .arg(folder)
                       .arg(f % 30)
                       .arg(code)
                       .arg(f, 4, 10, QLatin1Char('0'))
                       .arg(format == 1 ? QStringLiteral("CSV") : QStringLiteral("TXT")));
        if (!file.open(QIODevice::WriteOnly))
            return -1;
        for (const QString& l : lines)
            file.write(cp1251::encode(l) + "\r\n");
    }
    return records;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: orvanta-results-figures PATH/TO/orvanta-results\n");
        return 2;
    }
    const QString tool = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    const QString school = dir.filePath(QStringLiteral("school"));
    const int records = writeSchool(school);
    if (records < 0) {
        std::fprintf(stderr, "could not write the results files\n");
        return 1;
    }

    // In this process: reading and the figures alone, without the process start and the CSV.
    QElapsedTimer inside;
    inside.start();
    const analysis::ResultsCollection c = analysis::readResults(QStringList{school});
    const QList<analysis::TestStatistics> tests = analysis::statisticsByTest(c.runs);
    const double insideMs = double(inside.nsecsElapsed()) / 1e6;
    if (c.filesRead != kFiles || c.runs.size() != kFiles * kRunsPerFile || tests.size() != kTests ||
        !c.problems.isEmpty()) {
        std::fprintf(stderr, "the school was not read back whole: %d files, %d runs, %d problems\n",
                     c.filesRead, int(c.runs.size()), int(c.problems.size()));
        return 1;
    }

    QList<double> walls;
    for (int i = 0; i < 5; ++i) {
        QProcess p;
        QElapsedTimer wall;
        wall.start();
        p.start(tool, {school, QStringLiteral("--runs"), dir.filePath(QStringLiteral("runs.csv")),
                       QStringLiteral("--items"), dir.filePath(QStringLiteral("items.csv"))});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0) {
            std::fprintf(stderr, "orvanta-results failed: %s\n",
                         p.readAllStandardError().constData());
            return 1;
        }
        walls << double(wall.nsecsElapsed()) / 1e6;
    }
    std::sort(walls.begin(), walls.end());
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage); // ru_maxrss: the largest of the waited-for children, KiB

    std::printf("results of a school (%d files, %d question records, %d tests):\n", kFiles, records,
                kTests);
    std::printf(
        "  orvanta-results with both CSV files: %.0f ms median of 5 (target under 1000 ms)\n",
        walls[2]);
    std::printf("  its peak memory: %.1f MB (target under 100 MB)\n",
                double(usage.ru_maxrss) * 1024.0 / 1e6);
    std::printf("  reading and figures alone, in one process: %.0f ms\n", insideMs);
    return 0;
}
