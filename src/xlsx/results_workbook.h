#pragma once
// A class's results as a spreadsheet workbook (.xlsx), which Excel and LibreOffice open in
// columns whatever the computer's list separator: for each test the sheets "Ученици" (the runs),
// "Въпроси" (the question figures, flagged questions marked in words and colour), "Оценки" (the
// grade distribution and the percentage histogram, each with a chart of the spreadsheet's own)
// and "Тест" (the test's figures and the files read). The runs and the questions carry the
// columns of the CSV export under Bulgarian headers. Numbers are numbers, percentages have a
// percent format and dates a date format; every sheet's header row is frozen and filtered.
//
// A workbook of one test names its sheets plainly; with several tests each test gets its four
// sheets, their names followed by the test's code.

#include "analysis/results_statistics.h"
#include "analysis/results_view.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

namespace orvanta::xlsx {

struct WorkbookSource {
    QList<analysis::TestStatistics> tests;
    // The questions' texts of the tests whose bank is known, by test: the sheet "Въпроси" then
    // ends with each question's text and its answers.
    QHash<QString, analysis::QuestionTexts> texts;
    QStringList files; // the files read
    int duplicateRuns = 0;
    int problems = 0; // lines and files that could not be read
    QDateTime made;
};

// Longest sheet name a spreadsheet accepts.
inline constexpr int kMaxSheetName = 31;

// The four sheet names of each test, in the order written: "Ученици", "Въпроси", "Оценки",
// "Тест", followed by a blank and the test's code when there are several tests, shortened to
// 31 characters, characters a sheet name cannot hold replaced, and made distinct.
QList<QStringList> sheetNames(const QList<analysis::TestStatistics>& tests);

// Writes the workbook; an existing file is replaced only when the new one is complete.
// Returns an empty string, or what went wrong (Bulgarian).
QString writeResultsWorkbook(const QString& path, const WorkbookSource& source);

} // namespace orvanta::xlsx
