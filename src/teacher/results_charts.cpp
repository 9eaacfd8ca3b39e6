/*
 * Paints a chart widget: a bold title line when it is shown, then either the caller's drawing
 * function in the rest of the widget or, without one, the words centred and wrapped. Every setter
 * calls update, so the next paint uses the new values.
 */
#include "results_charts.h"

#include <QPainter>

namespace orvanta {

ResultsChart::ResultsChart(const QString& title, QWidget* parent) : QWidget(parent) {
    setMinimumSize(220, 110);
    setTitle(title);
}

void ResultsChart::setTitle(const QString& title) {
    m_title = title;
    setAccessibleName(title);
    update();
}

void ResultsChart::setTitleShown(bool shown) {
    m_titleShown = shown;
    update();
}

void ResultsChart::setChart(Drawing drawing, const QString& words) {
    m_drawing = std::move(drawing);
    m_words = words;
    setAccessibleDescription(words);
    setToolTip(words);
    update();
}

void ResultsChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The base colour is filled first, so each drawing starts on a clear background.
    p.fillRect(rect(), palette().base());
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().text().color());
    const qreal line = QFontMetricsF(bold).height();
    qreal top = 4;
    if (m_titleShown) {
        const QRectF titleBox(6, top, width() - 12, line);
        p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, m_title);
        // The drawing area starts below the title plus a gap of 0.4 line. For example, a 16-pixel
        // line gives a title box from 4 to 20 and an area from 26.4.
        top = titleBox.bottom() + line * 0.4;
    }
    // The body goes back to the widget's regular font.
    p.setFont(font());
    const QRectF area(6, top, width() - 12, height() - top - 4);
    if (m_drawing)
        m_drawing(p, area);
    else
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_words);
}

} // namespace orvanta
