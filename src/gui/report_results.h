#pragma once
// The printable report of a class's results: for each test the class table, the histogram of
// the percentages with the grade thresholds, the grade distribution, the question table with
// the questions to look at named in words, and the answers chosen for each of those. A4,
// Bulgarian, page numbers at the foot of every page.

#include "analysis/grade_thresholds.h"
#include "analysis/results_statistics.h"
#include "analysis/results_view.h"

#include <QDateTime>
#include <QString>

class QPagedPaintDevice;

namespace orvanta::gui {

struct ReportTest {
    analysis::TestStatistics stats;
    QList<analysis::GradeThreshold> thresholds;
    // The file the thresholds were read from; empty when they come from the runs themselves.
    QString thresholdsSource;
    // The questions as their bank words them, when it is known: the report then gives each
    // question's text and answers.
    analysis::QuestionTexts texts;
};

struct ReportInfo {
    QDateTime made;
    int filesRead = 0;
    int duplicateRuns = 0;
    int problems = 0; // lines and files that could not be read
};

// The report for each test, thresholds taken from the runs.
QList<ReportTest> reportTests(const QList<analysis::TestStatistics>& tests);

// Paints the report on a device whose page size and margins are already set (a PDF writer, a
// printer). Returns the number of pages.
int paintResultsReport(QPagedPaintDevice& device, const QList<ReportTest>& tests,
                       const ReportInfo& info);

// Writes the report as an A4 PDF file. Returns an empty string, or what went wrong (Bulgarian).
QString writeResultsReport(const QString& path, const QList<ReportTest>& tests,
                           const ReportInfo& info);

} // namespace orvanta::gui
