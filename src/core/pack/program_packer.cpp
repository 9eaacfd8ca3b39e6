/*
 * Turns a student's program file and a bank folder into a new program that carries that bank.
 * packBankFolder builds the blob and reads it back under a root of its own; only if that read
 * finds no fault does writePackedProgram take the program part from programPart, set its slot and
 * write part, blob and trailer together. programPart takes both a program with no bank (slot 0)
 * and one already packed, which it cuts at its recorded length so the old bank is dropped.
 */
#include "pack/program_packer.h"

#include "pack/bank_blob.h"
#include "pack/carried_bank.h"
#include "platform/executable.h"
#include "platform/file_problem.h"
#include "platform/whole_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace orvanta::pack {

ProgramPart programPart(const QByteArray& program) {
    ProgramPart result;
    const QByteArray marker = programLengthSlotMarker();
    // The marker must occur, and 8 bytes must follow it for the length.
    const qsizetype at = program.indexOf(marker);
    if (at < 0 || at + marker.size() + kProgramLengthSize > program.size()) {
        result.error = QStringLiteral("това не е програмата Orvanta за ученика (в нея няма "
                                      "място за тест)");
        return result;
    }
    const qsizetype slot = at + marker.size();
    const quint64 recorded = qFromBigEndian<quint64>(program.constData() + slot);
    // A slot of 0 means the whole file is the program part, unless the file already ends in the
    // trailer magic, which means bytes were added to a program not packed to carry them.
    if (recorded == 0) {
        const QByteArray magic(kTrailerMagic);
        if (program.endsWith(magic)) {
            result.error = QStringLiteral("в края на програмата има тест, който тя не очаква; "
                                          "вземете програмата от инсталацията");
            return result;
        }
        result.bytes = program;
    } else {
        // A program that carries a bank already: the bank after its program part is replaced,
        // damaged or not.
        if (recorded > quint64(program.size()) || qsizetype(recorded) < slot + kProgramLengthSize) {
            result.error = QStringLiteral("програмата е непълна: записаният в нея тест би "
                                          "започнал на байт %1, а файлът е %2 байта")
                               .arg(recorded)
                               .arg(program.size());
            return result;
        }
        result.bytes = program.left(qsizetype(recorded));
    }
    // The search starts past the first marker and covers only the bytes to be written; the bytes
    // are cleared so that no caller uses a part with two slots.
    if (result.bytes.indexOf(marker, at + 1) >= 0) {
        result.bytes.clear();
        result.error = QStringLiteral("в програмата има повече от едно място за тест");
        return result;
    }
    // The slot now holds the part's own length, which is where the blob will begin. A 5000-byte
    // part records 5000, the same offset carriedBankTrailer writes, and openCarriedBank requires
    // the two to be equal.
    qToBigEndian(quint64(result.bytes.size()), result.bytes.data() + slot);
    return result;
}

QString writePackedProgram(const QString& programFile, const QByteArray& blob, const QString& out) {
    QFile program(programFile);
    if (!program.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: програмата не може да се прочете (%2)")
            .arg(programFile, platform::fileProblem(program, platform::FileAccess::Read));
    const ProgramPart part = programPart(program.readAll());
    if (!part.ok())
        return programFile + QStringLiteral(": ") + part.error;
    // Read before the close and widened below: the owner gets read, write and execute, and group
    // and others get execute only where they can already read, so rw-r----- becomes rwxr-x---.
    const QFileDevice::Permissions permissions = program.permissions();
    program.close();

    // Executable by whoever may read it, the program's own permissions kept.
    const QFileDevice::Permissions executable =
        permissions | QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ExeUser |
        ((permissions & QFileDevice::ReadGroup) ? QFileDevice::ExeGroup
                                                : QFileDevice::Permissions()) |
        ((permissions & QFileDevice::ReadOther) ? QFileDevice::ExeOther
                                                : QFileDevice::Permissions());
    QString why;
    // Part, blob and trailer are written in one call, the trailer's offset being the part's
    // length.
    if (!platform::writeWholeFile(
            out, part.bytes + blob + carriedBankTrailer(quint64(part.bytes.size()), blob), &why,
            executable))
        return QStringLiteral("%1: не може да се запише (%2)").arg(out, why);
    return {};
}

QString packBankFolder(const QString& folder, const QString& programFile, const QString& out,
                       const PictureDecodes& decodes) {
    const ResourceBlob blob = bankBlob(folder);
    if (!blob.ok())
        return blob.error;
    // Registered under a root of its own while it is read back, apart from any bank the
    // running program knows.
    if (const QStringList faults = readBackFaults(blob, QStringLiteral("/orvanta-pack"), decodes);
        !faults.isEmpty())
        return QStringLiteral("%1: банката не се чете обратно от програмата:\n  %2")
            .arg(folder, faults.join(QStringLiteral("\n  ")));
    // The program file is opened only after the bank has read back without faults.
    return writePackedProgram(programFile, blob.bytes, out);
}

// Looks beside the running executable, not along the search path.
QString shippedStudentProgram() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(platform::executableName(QStringLiteral("orvanta")));
}

} // namespace orvanta::pack
