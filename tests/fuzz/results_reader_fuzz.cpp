// libFuzzer: any bytes as a results file, through the reader, the figures and the CSV export:
// none may crash, hang or read outside the data, whatever a damaged or foreign file holds.

#include "analysis/results_export.h"
#include "analysis/results_reader.h"
#include "analysis/results_statistics.h"

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace orvanta::analysis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const FileReading r = readResultsContent(bytes, QStringLiteral("fuzz.csv"));
    const qsizetype lines = bytes.count('\n') + 1;
    for (const ReadProblem& p : r.problems) {
        if (p.line < 0 || p.line > lines || p.message.isEmpty())
            __builtin_trap();
    }
    for (const RunResult& run : r.runs) {
        if (run.line < 1 || run.line > lines || (!run.finished && !run.questions.isEmpty()))
            __builtin_trap();
        int previous = 0;
        for (const QuestionResult& q : run.questions) {
            // One record per question, in bank order, every field in its range.
            if (q.question <= previous || q.question > kMaxQuestion || q.answer < 0 ||
                q.answer > kMaxAnswer || q.validity < -1 || q.validity > 1 || q.seconds < 0 ||
                !std::isfinite(q.weight) || q.helpMarks.size() != 5)
                __builtin_trap();
            previous = q.question;
        }
    }
    // The same bytes as two copies of one file: every run of the second is a duplicate.
    const ResultsCollection twice = readResults(QList<QPair<QString, QByteArray>>{
        {QStringLiteral("a.csv"), bytes}, {QStringLiteral("b.csv"), bytes}});
    if (twice.runs.size() + twice.duplicateRuns != 2 * r.runs.size() ||
        twice.duplicateRuns < r.runs.size())
        __builtin_trap();
    const QList<TestStatistics> tests = statisticsByTest(twice.runs);
    for (const TestStatistics& t : tests) {
        for (const QuestionStatistics& q : t.questions) {
            if (q.discrimination && !(std::abs(*q.discrimination) <= 1.0))
                __builtin_trap();
        }
    }
    (void)runsCsv(tests);
    (void)itemsCsv(tests);
    return 0;
}
