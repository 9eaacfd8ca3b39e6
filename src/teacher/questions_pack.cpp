/*
 * Builds the student program from a bank folder in three steps: make the bank's resource blob,
 * read it back with its pictures decoded, then write the program carrying the blob. The first step
 * that fails stops the others, and its message is returned.
 */
#include "questions_pack.h"

#include "pack/bank_blob.h"
#include "pack/program_packer.h"
#include "picture_convert.h"

namespace orvanta {

QString packStudentProgram(const QString& folder, const QString& program, const QString& out) {
    const pack::ResourceBlob blob = pack::bankBlob(folder);
    if (!blob.ok())
        return blob.error;
    if (const QStringList errors = pack::readBackFaults(blob, QStringLiteral("/orvanta-desk-pack"),
                                                        gui::undecodablePictures);
        !errors.isEmpty())
        return QStringLiteral("Банката не се чете обратно от програмата:\n") + errors.join(u'\n');
    return pack::writePackedProgram(program, blob.bytes, out);
}

} // namespace orvanta
