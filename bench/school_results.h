#pragma once
// A school's results as the program writes them, for the figures of the teacher's side: 1000
// results files with 30 000 question records in all (20 tests, two runs of 15 questions in each
// file, comma- and tab-separated, in 30 folders as from 30 computers), written with the
// program's own record functions.

#include <QString>

namespace orvanta::bench {

constexpr int kFiles = 1000;
constexpr int kRunsPerFile = 2;
constexpr int kQuestions = 15;
constexpr int kTests = 20;

// Writes the school into folder; the number of question records, or -1 when a file could not be
// written.
int writeSchoolResults(const QString& folder);

} // namespace orvanta::bench
