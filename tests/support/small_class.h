#pragma once
// A small class's results files, worked out by hand, written with the program's own record
// functions as the computers of a room would leave them.
//
// Test T: three questions of weights 1, 2 and 1 (correct answers 2, 1 and 3), class 7а on
// 09.03.2026. R right, W wrong, 0 not answered:
//
//          q1  q2  q3   percent   grade
//   R1     R   R   R    100       Отличен (6.00)
//   R2     R   W   R     50       Добър (4.00)
//   R3     W   R   W     50       Добър (4.00)
//   R4     W   0   R     25       Слаб (2.00)
//   R5     W   W   W      0       Слаб (2.00)
//   R6     started, never finished
//
// Mean 45 %, median 50 %, standard deviation √1100 = 33.17, KR-20 6/13 = 0.4615; facility
// 40, 40, 60 %; discrimination 0.480, 0.000, 0.140 (q2 and q3 flagged "слабо различава").
//
// Files: T01.CSV (comma-separated, a title row, R1..R3), T02.TXT (tab-separated, R4..R6 and
// one line that is not a record, line 6), copy/T01.CSV (the first file copied again: three
// runs seen twice). With withSecondTest, U01.CSV holds two runs of a test U of two questions,
// class 7б on 10.03.2026.

#include <QString>

namespace orvanta::test {

// The names of R1..R6.
QString smallClassName(int run);

void writeSmallClass(const QString& folder, bool withSecondTest);

} // namespace orvanta::test
