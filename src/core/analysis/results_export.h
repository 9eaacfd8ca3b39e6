#pragma once
// The runs and the question figures as CSV for a spreadsheet: UTF-8 with a byte-order mark (so
// that a spreadsheet takes it as UTF-8), a header row, lines ended CR LF, fields quoted only
// where they hold a comma, a quote or a line break. Dates are written yyyy-mm-dd, numbers
// with a decimal point.

#include "analysis/results_statistics.h"

#include <QByteArray>

namespace orvanta::analysis {

// test,file,class,number,name,date,time,percent,grade,shown,seconds,finished — one row per
// run; an unfinished run leaves percent, grade, shown and seconds empty and has finished 0.
QByteArray runsCsv(const QList<TestStatistics>& tests);

// test,question,shown,answered,correct,facility,discrimination,mean_seconds,help_viewed,
// answer_1..answer_6 — one row per bank question a run showed, in bank order; facility and
// mean_seconds with one decimal, discrimination with three and empty where it is undefined.
QByteArray itemsCsv(const QList<TestStatistics>& tests);

// One CSV field, quoted when it has to be.
QString csvField(const QString& text);

} // namespace orvanta::analysis
