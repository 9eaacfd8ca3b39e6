// How long the end of a run takes to put its results on disk: a summary and 70 question
// records built, encoded, appended under the lock and synced. The student waits for this
// before the program closes; target: under 100 ms on a local disk.

#include "engine/run_state.h"
#include "results/results_records.h"
#include "results/results_writer.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace orvanta;

QStringList fullBlock() {
    TestBank bank;
    bank.Otgowori[0] << QStringLiteral("верни");
    bank.Otgowori[1] << QStringLiteral("тежести");
    RunState run;
    run.questionCount = RunState::kMaxQuestions;
    run.answerOrder = QStringLiteral("231564");
    for (int q = 1; q <= RunState::kMaxQuestions; ++q) {
        bank.Otgowori[0] << QString::number(q % 6 + 1);
        bank.Otgowori[1] << QString::number(q % 3 + 1);
        run.givenAnswer[q] = qint16(q % 7);
        run.correctPos[q] = qint16(q % 6 + 1);
        run.questionTime[q] = 30 + q;
        run.clickCount[q] = quint8(q % 4);
        run.helpMarks[q] = QStringLiteral("01102");
    }
    const StudentFields who{QStringLiteral("KORVEL"), QStringLiteral("10б"), QStringLiteral(" 7"),
                            QStringLiteral("Иван Петров Иванов")};
    const QString sep = resultsSeparator(1);
    QStringList lines;
    lines << summaryLine(percentText(62), QStringLiteral("Добър (4.00)"), sep);
    for (int q = 1; q <= run.questionCount; ++q)
        lines << questionRecord(who, questionOutcome(run, bank, q), sep);
    return lines;
}

} // namespace

static void BM_BuildResultsBlock(benchmark::State& state) {
    for (auto _ : state) {
        QStringList lines = fullBlock();
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_BuildResultsBlock)->Unit(benchmark::kMicrosecond);

static void BM_WriteResultsBlock(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("TEST/KORVEL05.CSV"));
    const QStringList lines = fullBlock();
    const QString title = titleRow(resultsSeparator(1));
    const ResultsWriter writer;
    for (auto _ : state) {
        const QString failure = writer.append(path, lines, title);
        if (!failure.isEmpty())
            state.SkipWithError(failure.toStdString().c_str());
    }
    state.SetLabel("target: under 100 ms");
}
BENCHMARK(BM_WriteResultsBlock)->Unit(benchmark::kMillisecond);
