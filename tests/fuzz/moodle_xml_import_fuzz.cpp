// libFuzzer: any bytes as a Moodle XML file, through the reader and the bank builder. Whatever
// the import makes of them must be a bank the checker accepts.

#include "bank/bank_loader.h"
#include "import/bank_import.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    orvanta::ImportOptions options;
    options.replaceSymbols = size % 2 == 1;
    const orvanta::ImportResult r = orvanta::importQuestions(
        bytes, orvanta::QuestionFileFormat::MoodleXml, "fuzz.xml", options);
    if (r.ok() && !orvanta::checkBank(r.bank).isEmpty())
        std::abort();
    return 0;
}
