/*
 * Builds each results file in memory, a title row and then, for each of two runs, a start record,
 * a summary line and one record per question, using the program's record functions, then writes it
 * encoded in cp1251 with CRLF line ends. Files alternate between format 1 (.CSV) and format 3
 * (.TXT) and are spread over 30 pc folders.
 */
#include "school_results.h"

#include "results/results_records.h"
#include "text/cp1251.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace orvanta::bench {

int writeSchoolResults(const QString& folder) {
    int records = 0;
    for (int f = 0; f < kFiles; ++f) {
        // Example: f = 21 gives test 1, format 1 and so the code TEST01 and a CSV file.
        const int test = f % kTests;
        const qint16 format = f % 2 ? 1 : 3;
        const QString sep = resultsSeparator(format);
        const QString code = QStringLiteral("TEST%1").arg(test, 2, 10, QLatin1Char('0'));
        QStringList lines{titleRow(sep)};
        for (int r = 0; r < kRunsPerFile; ++r) {
            // The student number is unique across all files, f * 2 + r.
            const int student = f * kRunsPerFile + r;
            const StudentFields who{
                code, QStringLiteral("%1%2").arg(5 + student % 8).arg(QChar(0x430 + student % 4)),
                QString::number(student % 30 + 1),
                QStringLiteral("Ученик Номер %1 Петров").arg(student)};
            const QDateTime at(QDate(2026, 3, 1 + student % 28),
                               QTime(8, 0).addSecs(student % 20000));
            lines << startRecord(who, at, QStringLiteral("2314"), sep);
            lines << summaryLine(percentText(qint16(student * 37 % 101)),
                                 QStringLiteral("Добър (4.00)"), sep);
            for (int q = 1; q <= kQuestions; ++q) {
                QuestionOutcome o;
                o.question = q;
                // An answer of 0 is treated as unanswered, so its validity and attempts are 0.
                o.answer = (student + q) % 5;
                o.correct = q % 4 + 1;
                o.validity = o.answer == 0 ? 0 : o.answer == o.correct ? 1 : -1;
                o.weight = q % 3 + 1;
                o.seconds = (student * q) % 90;
                o.attempts = o.answer ? 1 : 0;
                o.helpMarks = QStringLiteral("01102");
                lines << questionRecord(who, o, sep);
                ++records;
            }
        }
        QDir().mkpath(QStringLiteral("%1/pc%2").arg(folder).arg(f % 30));
        // Example: f = 21 writes folder/pc21/TEST010021.CSV.
        QFile file(QStringLiteral("%1/pc%2/%3%4.%5")
                       .arg(folder)
                       .arg(f % 30)
                       .arg(code)
                       .arg(f, 4, 10, QLatin1Char('0'))
                       .arg(format == 1 ? QStringLiteral("CSV") : QStringLiteral("TXT")));
        // The first file that cannot be opened stops the whole write; files written before it stay
        // on disk.
        if (!file.open(QIODevice::WriteOnly))
            return -1;
        for (const QString& l : lines)
            file.write(cp1251::encode(l) + "\r\n");
    }
    return records;
}

} // namespace orvanta::bench
