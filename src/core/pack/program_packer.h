#pragma once
// Writes a student's program that carries a given bank: the program part of a program file
// (without any bank it carried before), its slot set to that part's length, the blob and the
// trailer.

#include "bank/bank_faults.h"

#include <QByteArray>
#include <QString>

namespace orvanta::pack {

// The program part of a program file's bytes, with its slot set to the part's length.
struct ProgramPart {
    QByteArray bytes;
    QString error; // Bulgarian, without the file's name
    bool ok() const { return error.isEmpty(); }
};
ProgramPart programPart(const QByteArray& programFile);

// Writes out from the program in programFile and the blob; out appears whole, executable, or
// not at all. Returns the error, Bulgarian and naming the file, or an empty string.
QString writePackedProgram(const QString& programFile, const QByteArray& blob, const QString& out);

// Writes out: the program in programFile carrying the bank of folder, as `orvanta-bank pack` and
// the desk make it. The bank is first read back from what the program will carry, checked and
// its pictures decoded, so that nothing the folder had and the program lacks reaches a
// classroom. Returns why nothing was written, in Bulgarian and naming the file; empty on
// success.
QString packBankFolder(const QString& folder, const QString& programFile, const QString& out,
                       const PictureDecodes& decodes);

// The student's program installed beside the running one (the desk or the bank tool), which a
// packed program is made from unless another is named.
QString shippedStudentProgram();

} // namespace orvanta::pack
