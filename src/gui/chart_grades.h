#pragma once
// The grades of a class as horizontal bars, one a grade from the lowest up, each with its count
// and its share of the finished runs; drawn with a plain QPainter like the other results charts,
// its sizes following the painter's font.

#include "analysis/results_statistics.h"

#include <QRectF>

class QPainter;

namespace orvanta::gui {

void drawGradeChart(QPainter& p, const QRectF& area, const QList<analysis::GradeCount>& grades,
                    int finishedRuns);

} // namespace orvanta::gui
