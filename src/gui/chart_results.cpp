/*
 * Draws two results charts with a QPainter, taking all sizes from the painter's font.
 * drawPercentHistogram bins the percentages, chooses a step for the count axis and stacks the
 * threshold labels into rows. It then draws the grid, bars, axes and threshold marks, and paints
 * the labels last. drawAnswerChart draws one bar per answer plus one for no answer, scaled to the
 * number of times the question was shown. Each function saves the painter state first and restores
 * it at the end.
 */
#include "chart_results.h"
#include "text/count_words.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace orvanta::gui {

namespace {

const QColor kBar(70, 110, 165);
const QColor kAxis(60, 60, 60);
const QColor kGrid(215, 215, 215);
const QColor kThreshold(170, 30, 30);
const QColor kCorrect(40, 150, 60);
const QColor kNone(170, 170, 170);

// A step for an axis of counts up to top: 1, 2 or 5 times a power of ten, about five steps.
int countStep(int top) {
    // Tries 1, 2, 5, 10, 20, 50 and so on, returning the first step that reaches top within six
    // steps: top 7 fails 1 (7 > 6) and takes 2, and top 40 takes 10. Past the loop's range, top
    // itself becomes the step.
    for (int step = 1; step < 100000000; step *= 10) {
        for (int m : {1, 2, 5}) {
            if (top <= 6 * step * m)
                return step * m;
        }
    }
    return top;
}

qreal lineWidth(const QFontMetricsF& fm) {
    return std::max<qreal>(1.0, fm.height() / 14);
}

} // namespace

void drawPercentHistogram(QPainter& p, const QRectF& area, const QList<int>& percents,
                          const QList<analysis::GradeThreshold>& thresholds) {
    p.save();
    const QFontMetricsF fm(p.font(), p.device());
    const qreal lw = lineWidth(fm);
    const qreal text = fm.height();
    const QList<int> counts = analysis::histogramCounts(percents);
    // At least 1, so the axis has a height even when every bin is empty. The next top is the first
    // multiple of step strictly above highest: highest 7 with step 2 gives 8, and highest 8 gives
    // 10.
    const int highest = std::max(1, *std::max_element(counts.cbegin(), counts.cend()));
    const int step = countStep(highest);
    // Room above the highest bar for its count.
    const int top = (highest / step + 1) * step;

    // The count numbers are right-aligned in a gap left of the plot, sized for the widest of them,
    // top.
    const qreal left = area.left() + fm.horizontalAdvance(QString::number(top)) + text * 0.6;
    // Room at the right for half of the "100" centred under the plot's end.
    const qreal plotWidth =
        area.right() - left - std::max(text * 0.5, fm.horizontalAdvance(QStringLiteral("100")));
    const auto xOf = [&](qreal percent) { return left + plotWidth * percent / 100.0; };

    // The thresholds' labels above the plot, each in the first row where it meets no other: on
    // a narrow chart neighbours go one above the other, never over each other.
    struct Label {
        QString text;
        qreal x = 0; // the threshold's place
        qreal left = 0;
        qreal width = 0;
        int row = 0;
    };
    QList<Label> labels;
    QList<qreal> rowEnds; // the right end of the last label of each row
    for (const analysis::GradeThreshold& t : thresholds) {
        Label l;
        const QString range = t.exact() ? QString::number(t.atLeast)
                                        : QStringLiteral("%1–%2").arg(t.atLeast).arg(t.atMost);
        l.text = QStringLiteral("%1 от %2 %").arg(t.grade, range);
        l.x = t.exact() ? xOf(t.atLeast) : (xOf(t.atLeast) + xOf(t.atMost)) / 2;
        l.width = std::min(fm.horizontalAdvance(l.text) + text * 0.4, area.width());
        // Centred on the threshold but clamped inside the area; capping the width at the area's
        // width above keeps the clamp's bounds from crossing.
        l.left = std::clamp(l.x - l.width / 2, area.left(), area.right() - l.width);
        // First fit: a label goes into the first row whose last label, plus a gap of 0.3 text
        // heights, ends at or before the new label's left edge; otherwise it opens a new row.
        while (l.row < rowEnds.size() && rowEnds[l.row] > l.left)
            ++l.row;
        if (l.row == rowEnds.size())
            rowEnds << 0;
        rowEnds[l.row] = l.left + l.width + text * 0.3;
        labels << l;
    }
    // Each label row takes 1.1 text heights, plus 0.8 for the brackets. Below the plot, 2.8 text
    // heights are left for the tick numbers and the axis title.
    const qreal above = rowEnds.size() * text * 1.1 + text * 0.8;
    const QRectF plot(left, area.top() + above, plotWidth, area.height() - above - text * 2.8);
    const auto yOf = [&](qreal count) { return plot.bottom() - plot.height() * count / top; };

    // Grid and count axis.
    p.setPen(QPen(kGrid, lw));
    // Grid lines start at step because the zero line is the axis itself, while the numbers start
    // at 0.
    for (int c = step; c <= top; c += step)
        p.drawLine(QPointF(plot.left(), yOf(c)), QPointF(plot.right(), yOf(c)));
    p.setPen(QPen(kAxis, lw));
    for (int c = 0; c <= top; c += step)
        p.drawText(QRectF(area.left(), yOf(c) - text / 2, left - area.left() - text * 0.3, text),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(c));

    // Bars.
    const qreal binWidth = plot.width() * analysis::kHistogramBin / 100.0;
    // Bar i covers bin i, inset by a line width on each side to leave a gap between neighbours;
    // empty bins get neither a bar nor a count.
    for (qsizetype i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0)
            continue;
        const QRectF bar(QPointF(plot.left() + binWidth * i + lw, yOf(counts[i])),
                         QPointF(plot.left() + binWidth * (i + 1) - lw, plot.bottom()));
        p.fillRect(bar, kBar);
        p.setPen(QPen(kAxis, lw));
        // The count's box extends one text height beyond the bar on each side, so the number over
        // a narrow bar is not clipped.
        p.drawText(QRectF(bar.left() - text, bar.top() - text * 1.05, bar.width() + 2 * text, text),
                   Qt::AlignHCenter | Qt::AlignBottom, QString::number(counts[i]));
    }

    // Percentage axis.
    p.setPen(QPen(kAxis, lw * 1.5));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.setPen(QPen(kAxis, lw));
    // Every 10 %, or every 20 % where "100" would not fit between two of them.
    const int every =
        fm.horizontalAdvance(QStringLiteral("100")) * 1.4 > plot.width() / 10 ? 20 : 10;
    // every is 20 when 1.4 widths of "100" exceed a tenth of the plot: with a plot 300 wide and
    // "100" 25 wide, 35 > 30, which gives ticks at 0, 20 and so on up to 100.
    for (int v = 0; v <= 100; v += every) {
        p.drawLine(QPointF(xOf(v), plot.bottom()), QPointF(xOf(v), plot.bottom() + text * 0.25));
        p.drawText(QRectF(xOf(v) - text * 2, plot.bottom() + text * 0.3, text * 4, text),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(v));
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + text * 1.4, plot.width(), text),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("процент успеваемост"));

    // Threshold lines and their labels.
    for (qsizetype i = 0; i < thresholds.size(); ++i) {
        const analysis::GradeThreshold& t = thresholds[i];
        // labels was built from thresholds in the same order, so index i pairs each threshold with
        // its own label.
        const Label& l = labels[i];
        const qreal x = l.x;
        // This is the same top the label box gets below. The leader starts at the label's bottom
        // and runs down to the plot's top for an exact threshold, or to the bracket for a range.
        const qreal labelTop = area.top() + l.row * text * 1.1;
        qreal leaderEnd = plot.top();
        if (t.exact()) {
            QPen pen(kThreshold, lw * 1.5);
            pen.setStyle(Qt::DashLine);
            p.setPen(pen);
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        } else {
            // A bracket over the interval the threshold lies in, its ends traced faintly down
            // through the bars.
            const qreal x0 = xOf(t.atLeast), x1 = xOf(t.atMost);
            // Neighbouring brackets at two heights, so that they do not run into one line.
            const qreal y = plot.top() - text * (i % 2 ? 0.55 : 0.25);
            p.setPen(QPen(kThreshold, lw * 1.5));
            p.drawLine(QPointF(x0, y), QPointF(x1, y));
            p.drawLine(QPointF(x0, y), QPointF(x0, plot.top()));
            p.drawLine(QPointF(x1, y), QPointF(x1, plot.top()));
            QColor faint = kThreshold;
            faint.setAlpha(110);
            p.setPen(QPen(faint, lw, Qt::DotLine));
            p.drawLine(QPointF(x0, plot.top()), QPointF(x0, plot.bottom()));
            p.drawLine(QPointF(x1, plot.top()), QPointF(x1, plot.bottom()));
            leaderEnd = y;
        }
        p.setPen(QPen(kThreshold, lw, Qt::DotLine));
        p.drawLine(QPointF(x, labelTop + text), QPointF(x, leaderEnd));
    }
    // The labels over every leader, on their own ground: a leader running up to a higher row
    // passes behind the labels of the rows below.
    for (const Label& l : labels) {
        const QRectF box(l.left, area.top() + l.row * text * 1.1, l.width, text);
        p.fillRect(box, Qt::white);
        p.setPen(kThreshold);
        p.drawText(box, Qt::AlignCenter, fm.elidedText(l.text, Qt::ElideRight, l.width));
    }
    p.restore();
}

void drawAnswerChart(QPainter& p, const QRectF& area, const analysis::QuestionStatistics& q,
                     int answerCount) {
    p.save();
    const QFontMetricsF fm(p.font(), p.device());
    const qreal lw = lineWidth(fm);
    const qreal text = fm.height();
    // Clamping keeps a - 1 within 0..kMaxAnswer - 1 for the q.answers lookup below.
    answerCount = std::clamp(answerCount, 1, analysis::kMaxAnswer);

    p.setPen(kAxis);
    p.drawText(QRectF(area.left(), area.top(), area.width(), text), Qt::AlignLeft | Qt::AlignTop,
               fm.elidedText(QStringLiteral("Въпрос %1: избрани отговори (%2)")
                                 .arg(q.question)
                                 .arg(countWords(q.shown, "показване", "показвания")),
                             Qt::ElideRight, area.width()));

    struct Row {
        QString label;
        int count;
        bool correct;
    };
    QList<Row> rows;
    for (int a = 1; a <= answerCount; ++a)
        rows << Row{QStringLiteral("отговор %1").arg(a), q.answers[size_t(a - 1)],
                    a == q.correctAnswer};
    // The last row counts showings with no answer, shown minus answered, floored at 0; the loop
    // recognises it by its position.
    rows << Row{QStringLiteral("без отговор"), std::max(0, q.shown - q.answered), false};

    qreal labelWidth = 0;
    for (const Row& r : rows)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(r.label));
    // Room for the longest count text: three digits followed by the correct-answer marker.
    const qreal countWidth = fm.horizontalAdvance(QStringLiteral("999 (верен)")) + text * 0.3;
    const qreal top = area.top() + text * 1.3;
    // Rows are at most 1.4 text heights tall, and smaller when that many rows would not fit under
    // the title.
    const qreal rowHeight = std::min(text * 1.4, (area.bottom() - top) / rows.size());
    const qreal barLeft = area.left() + labelWidth + text * 0.5;
    const qreal barSpan = std::max<qreal>(text, area.right() - barLeft - countWidth);
    // Bars scale to the number of showings, not to the largest row, so a full bar means every
    // showing chose that answer; the minimum of 1 avoids dividing by zero.
    const int most = std::max(1, q.shown);

    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const qreal y = top + rowHeight * i;
        p.setPen(kAxis);
        p.drawText(QRectF(area.left(), y, labelWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                   r.label);
        const qreal w = barSpan * r.count / most;
        const QRectF bar(barLeft, y + rowHeight * 0.15, w, rowHeight * 0.7);
        const bool none = i == rows.size() - 1;
        // The correct answer's bar is green, the no-answer row grey, and the others blue.
        p.fillRect(bar, r.correct ? kCorrect : none ? kNone : kBar);
        p.setPen(kAxis);
        p.drawText(QRectF(barLeft + w + text * 0.25, y, countWidth, rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   r.correct ? QStringLiteral("%1 (верен)").arg(r.count)
                             : QString::number(r.count));
    }
    p.setPen(QPen(kAxis, lw));
    p.drawLine(QPointF(barLeft, top), QPointF(barLeft, top + rowHeight * rows.size()));
    p.restore();
}

} // namespace orvanta::gui
