#pragma once
// Charts of a class's results, drawn with a plain QPainter so that the same drawing serves a
// window, a PDF file and a printer. Every size follows the painter's font: set the font first,
// and the lines, gaps and labels scale with it on any device.

#include "analysis/grade_thresholds.h"
#include "analysis/results_statistics.h"

#include <QRectF>

class QPainter;

namespace orvanta::gui {

// The percentages of the runs as bars over 0..100 %, with the grade thresholds over them: a
// dashed line where a threshold is known exactly, a bracket over the interval it lies in where
// the runs tell no more. Each threshold is labelled with its grade above the bars.
void drawPercentHistogram(QPainter& p, const QRectF& area, const QList<int>& percents,
                          const QList<analysis::GradeThreshold>& thresholds);

// How often each bank answer 1..answerCount of a question was chosen, and how often none, as
// horizontal bars; the correct answer's bar is green and marked.
void drawAnswerChart(QPainter& p, const QRectF& area, const analysis::QuestionStatistics& q,
                     int answerCount);

} // namespace orvanta::gui
