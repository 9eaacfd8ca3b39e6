// How long a teacher waits for a school's results (bench/school_results.h), written into a
// temporary folder, then read and analysed by orvanta-results with both CSV files written, as a
// process of its own. Prints the median wall time of five runs and the peak memory of the
// process, each with its target.
//
// Usage: orvanta-results-figures PATH/TO/orvanta-results

#include "analysis/results_reader.h"
#include "analysis/results_statistics.h"
#include "school_results.h"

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
using namespace orvanta::bench;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: orvanta-results-figures PATH/TO/orvanta-results\n");
        return 2;
    }
    const QString tool = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    const QString school = dir.filePath(QStringLiteral("school"));
    const int records = writeSchoolResults(school);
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
