// libFuzzer: any bytes as the resource blob a program carries. What the program's walk accepts
// is registered with QResource and every file read back through it, so that AddressSanitizer
// sees any read outside the bytes.

#include "pack/carried_bank.h"
#include "pack/resource_blob.h"

#include <QDirIterator>
#include <QFile>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvanta::pack;
    const ResourceBlobListing listing = readResourceBlob(data, qint64(size));
    if (!listing.ok())
        return 0;
    const ResourceRegistration registration(data, QStringLiteral("/fuzz"));
    if (!registration.ok())
        return 0;
    for (const ResourceBlobEntry& entry : listing.files) {
        QFile file(registration.folder() + QLatin1Char('/') + entry.path);
        if (file.open(QIODevice::ReadOnly))
            (void)file.readAll();
    }
    QDirIterator it(registration.folder(), QDir::AllEntries | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        (void)it.next();
    return 0;
}
