#include "spot_layer.h"

#include <QPainter>
#include <array>

namespace orvanta {

namespace {

// The standard 16-colour palette, by colour number.
const std::array<QColor, 16>& palette16() {
    static const std::array<QColor, 16> colours = {
        QColor(0, 0, 0),       QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255),
    };
    return colours;
}

} // namespace

SpotLayer::SpotLayer(QWidget* surface) : QWidget(surface) {
    setObjectName(QStringLiteral("SpotLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    m_wipe.setSingleShot(true);
    connect(&m_wipe, &QTimer::timeout, this, [this] {
        m_spots.clear();
        update();
    });
}

void SpotLayer::sync(const QVector<Spot>& spots, int drawWidth) {
    if (!spots.isEmpty()) {
        m_spots = spots;
        m_width = drawWidth;
        m_drawnAt.start();
        m_wipe.stop();
        // Painted now: the core wipes the drawing before control comes back to the loop.
        repaint();
        return;
    }
    if (m_spots.isEmpty() || m_wipe.isActive())
        return;
    // Drawing thirty thousand spots took a visible moment on the machines the test was made
    // for; here it is instant, so the picture is held that moment before it is wiped.
    m_wipe.start(int(std::max<qint64>(0, holdMs - m_drawnAt.elapsed())));
}

void SpotLayer::paintEvent(QPaintEvent*) {
    if (m_spots.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& colours = palette16();
    QPen pen;
    pen.setWidth(m_width);
    pen.setCapStyle(Qt::RoundCap);
    // One pass per colour: the order of overlapping spots of one tick does not matter.
    std::array<QVector<QPointF>, 16> byColour;
    for (const Spot& s : m_spots)
        byColour[s.colour & 15].append(QPointF(s.x / 15.0, s.y / 15.0)); // twips to pixels
    for (int c = 0; c < 16; ++c) {
        pen.setColor(colours[c]);
        p.setPen(pen);
        p.drawPoints(byColour[c].constData(), int(byColour[c].size()));
    }
}

} // namespace orvanta
