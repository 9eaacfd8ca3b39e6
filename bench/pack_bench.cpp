// What finding the carried bank adds to a start: mapping the blob from the program's file,
// its checksum, the walk of its tree, registering it, loading the bank from it and checking
// it. The start-up figure (orvanta-packed-start) holds the whole program to 1.05 times the
// shipped one; this one tells how much of that margin the carried bank takes.

#include "pack/bank_blob.h"
#include "pack/carried_bank.h"
#include "pack/program_packer.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_OpenCarriedSampleBank(benchmark::State& state) {
    using namespace orvanta::pack;
    QTemporaryDir dir;
    const QByteArray program =
        QByteArray(1 << 20, 'p') + programLengthSlotMarker() + QByteArray(kProgramLengthSize, '\0');
    QFile file(dir.filePath("orvanta"));
    if (!file.open(QIODevice::WriteOnly) || file.write(program) != program.size()) {
        state.SkipWithError("no program file");
        return;
    }
    file.close();
    const ResourceBlob blob = bankBlob(QStringLiteral(ORVANTA_SAMPLE_BANK_DIR));
    const QString packed = dir.filePath("packed");
    if (!blob.ok() || !writePackedProgram(file.fileName(), blob.bytes, packed).isEmpty()) {
        state.SkipWithError("the sample bank does not pack");
        return;
    }
    for (auto _ : state) {
        const ProgramBank opened = openProgramBank(packed, quint64(program.size()));
        benchmark::DoNotOptimize(opened.bank);
        if (!opened.ok() || !opened.isCarried())
            state.SkipWithError("the packed bank does not open");
    }
    state.SetLabel(QStringLiteral("%1 KiB carried; target: within 5 % of the start-up, see "
                                  "orvanta-packed-start")
                       .arg(blob.bytes.size() / 1024)
                       .toStdString());
}
BENCHMARK(BM_OpenCarriedSampleBank)->Unit(benchmark::kMillisecond);
