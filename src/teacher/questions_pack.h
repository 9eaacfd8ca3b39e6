#pragma once
// The student's program made from a bank folder on the desk, as `orvanta-bank pack` makes it.

#include <QString>

namespace orvanta {

// Writes out: program with the bank of folder carried in its own file. The bank is first read
// back from what the program will carry, checked and its pictures decoded, so that nothing
// the folder had and the program lacks reaches a classroom. Returns why nothing was written,
// in Bulgarian; empty on success.
QString packStudentProgram(const QString& folder, const QString& program, const QString& out);

} // namespace orvanta
