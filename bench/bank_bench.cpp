// How long the program takes to read its test bank (pictures stay encoded). Target: under 5 ms.

#include "bank/bank_loader.h"

#include <benchmark/benchmark.h>

static void BM_LoadSampleBank(benchmark::State& state) {
    const QString dir = QStringLiteral(ORVANTA_SAMPLE_BANK_DIR);
    for (auto _ : state) {
        orvanta::BankLoadResult r = orvanta::loadBank(dir);
        benchmark::DoNotOptimize(r);
        if (!r.ok())
            state.SkipWithError("the sample bank does not load");
    }
    state.SetLabel("target: under 5 ms");
}
BENCHMARK(BM_LoadSampleBank)->Unit(benchmark::kMillisecond);
