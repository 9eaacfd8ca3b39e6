// Feeds arbitrary bytes to the configuration reader and to the tool's description of a file:
// neither may crash, hang or read outside the data, whatever a damaged file holds.

#include "config/config_codec.h"
#include "config/config_ini.h"
#include "config/config_reader.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Configuration cfg = ConfigReader::parse(bytes, QStringLiteral("KORVEL"));
    if (cfg.grades.count > configfile::kGradeRecordCount || cfg.settings[Start_Question] < 1)
        __builtin_trap();
    for (const QString& text : cfg.textValues) {
        if (text.size() > configfile::kTextSize)
            __builtin_trap();
    }
    (void)describeConfigFile(bytes);

    // The ciphers on a raw field of any length, the way a damaged record would reach them.
    const QString field = QString::fromLatin1(bytes.first(std::min<qsizetype>(size, 64)));
    (void)Decode_Text_Record(field, configfile::kTextSize);
    (void)readGradeRecord(field);
    return 0;
}
