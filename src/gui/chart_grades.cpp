/*
 * Draws the grade chart into a given rectangle: one row per grade, with its label on the left, a
 * bar scaled to the grade with the most runs, and the count with its percentage of finished runs.
 * All sizes come from the painter's font metrics, and the painter's state is saved on entry and
 * restored on every exit.
 */
#include "chart_grades.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orvanta::gui {

namespace {

const QColor kBar(70, 110, 165);
const QColor kAxis(60, 60, 60);

} // namespace

void drawGradeChart(QPainter& p, const QRectF& area, const QList<analysis::GradeCount>& grades,
                    int finishedRuns) {
    p.save();
    const QFontMetricsF fm(p.font(), p.device());
    const qreal text = fm.height();
    const qreal lw = std::max<qreal>(1.0, text / 14);
    p.setPen(kAxis);
    // With no grades only a centred message is drawn, which also keeps grades.size() from dividing
    // the row height by zero below.
    if (grades.isEmpty()) {
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Няма завършени изпълнения."));
        p.restore();
        return;
    }

    qreal labelWidth = 0;
    // Starting at 1 keeps the bar width's division non-zero even when every count is 0.
    int most = 1;
    for (const analysis::GradeCount& g : grades) {
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(g.grade));
        most = std::max(most, g.runs);
    }
    // The label column is capped at 45 % of the width; longer grade names are elided to fit.
    labelWidth = std::min(labelWidth, area.width() * 0.45);
    const QString widest = QStringLiteral("%1 (100 %)").arg(most);
    const qreal countWidth = fm.horizontalAdvance(widest) + text * 0.5;
    const qreal rowHeight = std::min(text * 1.5, area.height() / grades.size());
    const qreal barLeft = area.left() + labelWidth + text * 0.5;
    const qreal barSpan = std::max<qreal>(text, area.right() - barLeft - countWidth);
    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);

    // From the highest grade at the top down to the lowest, as a grade list is read.
    for (qsizetype i = 0; i < grades.size(); ++i) {
        // Reversed, so the list's last grade lands in the top row: with three grades, row 0 shows
        // grades[2].
        const analysis::GradeCount& g = grades[grades.size() - 1 - i];
        const qreal y = area.top() + rowHeight * i;
        const QString label = fm.elidedText(g.grade, Qt::ElideRight, labelWidth);
        p.drawText(QRectF(area.left(), y, labelWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                   label);
        const qreal w = barSpan * g.runs / most;
        p.fillRect(QRectF(barLeft, y + rowHeight * 0.15, w, rowHeight * 0.7), kBar);
        // A finishedRuns of 0 is read as 1, giving 0 % instead of a division by zero; the share is
        // rounded to whole percent in Bulgarian number format.
        const double share = 100.0 * g.runs / std::max(1, finishedRuns);
        p.drawText(QRectF(barLeft + w + text * 0.25, y, countWidth, rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 (%2 %)").arg(g.runs).arg(bulgarian.toString(share, 'f', 0)));
    }
    p.setPen(QPen(kAxis, lw));
    p.drawLine(QPointF(barLeft, area.top()),
               QPointF(barLeft, area.top() + rowHeight * grades.size()));
    p.restore();
}

} // namespace orvanta::gui
