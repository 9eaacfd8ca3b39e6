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
    const int highest = std::max(1, *std::max_element(counts.cbegin(), counts.cend()));
    const int step = countStep(highest);
    // Room above the highest bar for its count.
    const int top = (highest / step + 1) * step;

    // Three rows of threshold labels above the plot, so that neighbours do not overlap.
    const int labelRows = thresholds.isEmpty() ? 0 : std::min<int>(3, int(thresholds.size()));
    const qreal left = area.left() + fm.horizontalAdvance(QString::number(top)) + text * 0.6;
    const qreal above = labelRows * text * 1.1 + text * 0.8;
    const QRectF plot(left, area.top() + above, area.right() - left - text * 0.5,
                      area.height() - above - text * 2.8);
    const auto xOf = [&](qreal percent) { return plot.left() + plot.width() * percent / 100.0; };
    const auto yOf = [&](qreal count) { return plot.bottom() - plot.height() * count / top; };

    // Grid and count axis.
    p.setPen(QPen(kGrid, lw));
    for (int c = step; c <= top; c += step)
        p.drawLine(QPointF(plot.left(), yOf(c)), QPointF(plot.right(), yOf(c)));
    p.setPen(QPen(kAxis, lw));
    for (int c = 0; c <= top; c += step)
        p.drawText(QRectF(area.left(), yOf(c) - text / 2, left - area.left() - text * 0.3, text),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(c));

    // Bars.
    const qreal binWidth = plot.width() * analysis::kHistogramBin / 100.0;
    for (qsizetype i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0)
            continue;
        const QRectF bar(QPointF(plot.left() + binWidth * i + lw, yOf(counts[i])),
                         QPointF(plot.left() + binWidth * (i + 1) - lw, plot.bottom()));
        p.fillRect(bar, kBar);
        p.setPen(QPen(kAxis, lw));
        p.drawText(QRectF(bar.left() - text, bar.top() - text * 1.05, bar.width() + 2 * text, text),
                   Qt::AlignHCenter | Qt::AlignBottom, QString::number(counts[i]));
    }

    // Percentage axis.
    p.setPen(QPen(kAxis, lw * 1.5));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.setPen(QPen(kAxis, lw));
    for (int v = 0; v <= 100; v += 10) {
        p.drawLine(QPointF(xOf(v), plot.bottom()), QPointF(xOf(v), plot.bottom() + text * 0.25));
        p.drawText(QRectF(xOf(v) - text * 2, plot.bottom() + text * 0.3, text * 4, text),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(v));
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + text * 1.4, plot.width(), text),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("процент успеваемост"));

    // Threshold lines and their labels.
    for (qsizetype i = 0; i < thresholds.size(); ++i) {
        const analysis::GradeThreshold& t = thresholds[i];
        const qreal x = t.exact() ? xOf(t.atLeast) : (xOf(t.atLeast) + xOf(t.atMost)) / 2;
        const qreal labelTop = area.top() + (i % labelRows) * text * 1.1;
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
        const QString range = t.exact() ? QString::number(t.atLeast)
                                        : QStringLiteral("%1–%2").arg(t.atLeast).arg(t.atMost);
        const QString label = QStringLiteral("%1 от %2 %").arg(t.grade, range);
        const qreal w = fm.horizontalAdvance(label) + text * 0.4;
        const qreal lx = std::clamp(x - w / 2, area.left(), area.right() - w);
        p.setPen(kThreshold);
        p.drawText(QRectF(lx, labelTop, w, text), Qt::AlignCenter, label);
    }
    p.restore();
}

void drawAnswerChart(QPainter& p, const QRectF& area, const analysis::QuestionStatistics& q,
                     int answerCount) {
    p.save();
    const QFontMetricsF fm(p.font(), p.device());
    const qreal lw = lineWidth(fm);
    const qreal text = fm.height();
    answerCount = std::clamp(answerCount, 1, analysis::kMaxAnswer);

    p.setPen(kAxis);
    p.drawText(QRectF(area.left(), area.top(), area.width(), text), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Въпрос %1: избрани отговори (%2)")
                   .arg(q.question)
                   .arg(countWords(q.shown, "показване", "показвания")));

    struct Row {
        QString label;
        int count;
        bool correct;
    };
    QList<Row> rows;
    for (int a = 1; a <= answerCount; ++a)
        rows << Row{QStringLiteral("отговор %1").arg(a), q.answers[size_t(a - 1)],
                    a == q.correctAnswer};
    rows << Row{QStringLiteral("без отговор"), std::max(0, q.shown - q.answered), false};

    qreal labelWidth = 0;
    for (const Row& r : rows)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(r.label));
    const qreal countWidth = fm.horizontalAdvance(QStringLiteral("999 (верен)")) + text * 0.3;
    const qreal top = area.top() + text * 1.3;
    const qreal rowHeight = std::min(text * 1.4, (area.bottom() - top) / rows.size());
    const qreal barLeft = area.left() + labelWidth + text * 0.5;
    const qreal barSpan = std::max<qreal>(text, area.right() - barLeft - countWidth);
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
