/*
 * Reads the program length the packer wrote into this program's own slot, builds the trailer that
 * closes a packed file, and opens the bank such a file carries. openCarriedBank checks, in this
 * order, that the file opens, that a trailer is present exactly when a length was recorded, that
 * the trailer's offset equals that length and its blob reaches up to the trailer, that the hash
 * matches and that the blob walks cleanly. Each failure becomes a Damaged result with a message
 * for the student. Success hands back the open file and the registration together in MappedBank,
 * so the mapped bytes stay valid as long as Qt may read them.
 */
#include "pack/carried_bank.h"

#include "pack/resource_blob.h"
#include "platform/file_problem.h"

#include <QCryptographicHash>
#include <QFile>
#include <QResource>
#include <QtEndian>
#include <cstring>

namespace orvanta::pack {

namespace {

// The slot the packer fills in. Volatile, so that the compiler neither folds the zeros into
// the code that reads them nor drops the bytes from the file, where the packer finds them.
// The marker is spelt out only here; the packer's copy is put together at run time so that
// it does not appear a second time in the program.
volatile const unsigned char kProgramLengthSlot[24 + kProgramLengthSize] = {
    'O', 'R', 'V', 'A', 'N', 'T', 'A', ':', 'C', 'A', 'R', 'R', 'I', 'E', 'D', '-',
    'B', 'A', 'N', 'K', '-', 'A', 'T', ':', 0,   0,   0,   0,   0,   0,   0,   0};
// The length bytes start right after the marker, so the marker's 24 characters are also the offset
// of the length inside kProgramLengthSlot.
constexpr int kMarkerSize = 24;
// With 8 bytes of offset, 8 of length, 32 of hash and 16 of magic, the trailer is 64 bytes, which
// is kTrailerSize.
constexpr int kMagicSize = 16;
constexpr int kHashSize = 32;
constexpr auto kBlobHash = QCryptographicHash::Blake2b_256;

quint64 be64(const char* p) {
    return qFromBigEndian<quint64>(p);
}

// A trailer is recognised only by its size and the magic in its last 16 bytes; the offset, the
// length and the hash are judged later by openCarriedBank.
bool isTrailer(const QByteArray& bytes) {
    return bytes.size() == kTrailerSize &&
           std::memcmp(bytes.constData() + kTrailerSize - kMagicSize, kTrailerMagic, kMagicSize) ==
               0;
}

CarriedBank damaged(const QString& problem) {
    CarriedBank result;
    result.state = CarriedBank::State::Damaged;
    result.problem = problem;
    return result;
}

} // namespace

// Assembles the 8 bytes after the marker most significant first, so the bytes 00 00 00 00 00 00 01
// 00 give 256.
quint64 recordedProgramLength() {
    quint64 length = 0;
    for (int i = 0; i < kProgramLengthSize; ++i)
        length = (length << 8) | kProgramLengthSlot[kMarkerSize + i];
    return length;
}

// It matches the first 24 bytes of kProgramLengthSlot, and programPart uses it to find the slot in
// a program's bytes.
QByteArray programLengthSlotMarker() {
    return QByteArray("ORVANTA:CARRIED-") + QByteArray("BANK-AT:");
}

// The first 16 bytes take the offset and the size, then come the 32-byte hash and the magic, 64
// bytes in all; a 1000-byte blob at offset 5000 makes a file that ends at byte 6064.
QByteArray carriedBankTrailer(quint64 blobOffset, const QByteArray& blob) {
    QByteArray trailer(16, '\0');
    qToBigEndian(blobOffset, trailer.data());
    qToBigEndian(quint64(blob.size()), trailer.data() + 8);
    trailer += QCryptographicHash::hash(blob, kBlobHash);
    trailer.append(kTrailerMagic, kMagicSize);
    return trailer;
}

// Failing to open the file, a file shorter than a trailer, and a missing magic all give 0, the
// same answer as a file that carries no bank.
quint64 carriedBankOffset(const QString& programFile) {
    QFile file(programFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kTrailerSize ||
        !file.seek(file.size() - kTrailerSize))
        return 0;
    const QByteArray trailer = file.read(kTrailerSize);
    return isTrailer(trailer) ? be64(trailer.constData()) : 0;
}

// The result of registerResource is kept so that the destructor unregisters only what was actually
// registered.
ResourceRegistration::ResourceRegistration(const uchar* data, const QString& root)
    : m_data(data), m_root(root), m_ok(QResource::registerResource(data, root)) {}

ResourceRegistration::~ResourceRegistration() {
    if (m_ok)
        QResource::unregisterResource(m_data, m_root);
}

CarriedBank openCarriedBank(const QString& programFile, quint64 programLength,
                            const QString& root) {
    auto mapping = std::make_unique<MappedBank>();
    QFile& file = mapping->file;
    file.setFileName(programFile);
    if (!file.open(QIODevice::ReadOnly)) {
        // A program that carries nothing needs nothing from its file.
        if (programLength == 0)
            return {};
        return damaged(
            QStringLiteral("файлът на програмата %1 не може да се прочете (%2)")
                .arg(programFile, platform::fileProblem(file, platform::FileAccess::Read)));
    }
    const qint64 size = file.size();
    QByteArray trailer;
    // When the file is shorter than a trailer or the seek fails, trailer stays empty and isTrailer
    // rejects it.
    if (size >= kTrailerSize && file.seek(size - kTrailerSize))
        trailer = file.read(kTrailerSize);
    const bool hasTrailer = isTrailer(trailer);

    // With no recorded length, a trailer at the end means a bank was appended to a program that
    // was not packed to carry one, so it is reported rather than ignored.
    if (programLength == 0) {
        if (hasTrailer)
            return damaged(QStringLiteral("в края на файла има тест, а програмата не е "
                                          "записана да го носи"));
        return {};
    }
    // The file must hold the program part and at least a trailer. Recorded 5000 with a 5030-byte
    // file leaves 30 bytes, fewer than 64, so it is reported as cut short with a minimum of 5064.
    // The first comparison keeps the subtraction from wrapping.
    if (programLength > quint64(size) || quint64(size) - programLength < kTrailerSize)
        return damaged(QStringLiteral("файлът е съкратен: %1 байта, а програмата с теста "
                                      "е поне %2")
                           .arg(size)
                           .arg(programLength + kTrailerSize));
    if (!hasTrailer)
        return damaged(QStringLiteral("краят на файла не е краят на записания тест (файлът е "
                                      "съкратен или към него е добавено нещо)"));
    const quint64 offset = be64(trailer.constData());
    const quint64 length = be64(trailer.constData() + 8);
    const quint64 blobEnd = quint64(size - kTrailerSize);
    // A 6064-byte file recorded at 5000 has blobEnd 6000, so the trailer must say offset 5000 and
    // length 1000.
    if (offset != programLength || offset > blobEnd || length != blobEnd - offset)
        return damaged(QStringLiteral("краят на файла сочи тест от байт %1 с дължина %2, а "
                                      "тестът е от байт %3 до байт %4")
                           .arg(offset)
                           .arg(length)
                           .arg(programLength)
                           .arg(blobEnd));

    // The mapping belongs to mapping->file, so each damaged return below drops it together with
    // mapping.
    uchar* blob = file.map(qint64(offset), qint64(length));
    if (!blob)
        return damaged(QStringLiteral("тестът не може да се прочете от файла (%1)")
                           .arg(platform::fileProblem(file, platform::FileAccess::Read)));
    // The hash sits in trailer bytes 16 to 47, after the offset and the length.
    const QByteArray expected = trailer.mid(16, kHashSize);
    const QByteArray actual = QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(blob), qsizetype(length)), kBlobHash);
    if (actual != expected)
        return damaged(QStringLiteral("контролната сума не съвпада (файлът е променен "
                                      "след записа на теста)"));
    // The blob is walked before registering so that Qt is never handed offsets that lead outside
    // the mapped bytes.
    const ResourceBlobListing listing = readResourceBlob(blob, qint64(length));
    if (!listing.ok())
        return damaged(listing.problem);
    // Stored inside mapping so that MappedBank's destructor unregisters the blob before its QFile
    // goes.
    mapping->registration = std::make_unique<ResourceRegistration>(blob, root);
    if (!mapping->registration->ok())
        return damaged(QStringLiteral("Qt не приема ресурсния блок на теста"));

    CarriedBank result;
    result.state = CarriedBank::State::Carried;
    result.folder = mapping->registration->folder();
    result.mapping = std::move(mapping);
    return result;
}

} // namespace orvanta::pack
