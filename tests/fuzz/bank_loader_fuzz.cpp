// libFuzzer: any bytes as a bank source file, through the loader and the checker.

#include "bank/bank_loader.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    const orvanta::BankLoadResult r =
        orvanta::parseBank(json, QStringLiteral("/nonexistent-orvanta-fuzz"));
    if (r.ok()) {
        const orvanta::TestBank& b = r.bank;
        (void)orvanta::checkBank(b);
        // What the engine reads of a bank, for every question the metadata claims.
        for (int q = 0; q <= b.questionCount(); ++q) {
            (void)b.questionText(q);
            (void)b.correctAnswer(q);
            (void)b.weight(q);
            (void)b.explanationRows(q);
            for (int k = 0; k <= b.answerCount(); ++k)
                (void)b.answerText(q, k);
        }
    }
    return 0;
}
