#pragma once
// A test bank carried at the end of the program's own file, so that a teacher makes a program
// for another test without a compiler: the student's program, then the bank as a Qt resource
// blob, then a trailer that finds and vouches for the blob.
//
// The trailer, the file's last kTrailerSize bytes, big-endian: the blob's offset in the file
// (8 bytes), its length (8), its BLAKE2b-256 hash (32) and kTrailerMagic (16). The blob ends
// where the trailer begins. BLAKE2b rather than SHA-256: the whole blob is hashed at every
// start, and Qt's BLAKE2b is four to five times faster.
//
// A trailer alone cannot tell a file cut short from one that never carried a bank, so the
// packer also records the length of the program part in a slot inside the program's own
// data. A program whose slot is set insists on finding its bank; one whose slot is 0 runs its
// built-in bank.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

namespace orvanta::pack {

inline constexpr int kTrailerSize = 64;
inline constexpr char kTrailerMagic[] = "ORVANTA-BANK-END"; // 16 bytes, no terminator written
// Where a carried bank appears among the program's resources.
inline constexpr char kCarriedBankRoot[] = "/packed";

// The program part's length as the packer recorded it in this program; 0 when the program
// carries no bank.
quint64 recordedProgramLength();

// The slot as it stands in a program's file: a marker that occurs nowhere else in the
// program, followed by the recorded length (8 bytes, big-endian).
QByteArray programLengthSlotMarker();
inline constexpr int kProgramLengthSize = 8;

// The trailer of a blob placed at blobOffset.
QByteArray carriedBankTrailer(quint64 blobOffset, const QByteArray& blob);

// Where the trailer at the end of programFile says a carried bank begins, which is the length
// of its program part; 0 when the file ends in no trailer. Reads the file's last bytes only.
quint64 carriedBankOffset(const QString& programFile);

// A blob registered as resources under root while the object lives; the bytes must outlive it.
class ResourceRegistration {
public:
    ResourceRegistration(const uchar* data, const QString& root);
    ~ResourceRegistration();
    ResourceRegistration(const ResourceRegistration&) = delete;
    ResourceRegistration& operator=(const ResourceRegistration&) = delete;
    bool ok() const { return m_ok; }
    // The folder to read the files from, ":" + root.
    QString folder() const { return QLatin1Char(':') + m_root; }

private:
    const uchar* m_data;
    QString m_root;
    bool m_ok;
};

// The program file mapped and its blob registered; unregistered before the file is unmapped.
struct MappedBank {
    QFile file;
    std::unique_ptr<ResourceRegistration> registration;
    ~MappedBank() { registration.reset(); }
};

struct CarriedBank {
    enum class State { None, Carried, Damaged };
    State state = State::None;
    QString problem; // Bulgarian, what is damaged
    QString folder;  // the bank's folder among the resources, when carried
    std::unique_ptr<MappedBank> mapping;
};

// Finds, verifies and registers under root the bank carried by programFile, whose program
// part the packer recorded as programLength (0: none was packed). Reads only the file's last
// bytes when it carries nothing; the blob is mapped, never copied.
CarriedBank openCarriedBank(const QString& programFile, quint64 programLength,
                            const QString& root = QLatin1String(kCarriedBankRoot));

} // namespace orvanta::pack
