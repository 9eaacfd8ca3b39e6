#include "engine/clock.h"

#include <cmath>

namespace orvanta {

QString clockCaption(bool countdown, qint32 t, qint32 limitSeconds, qint32 questionSeconds) {
    if (!countdown)
        return QStringLiteral(" t: %1/%2 s ").arg(t).arg(limitSeconds);
    return QStringLiteral(" T: %1 s ").arg(limitSeconds - questionSeconds);
}

bool holdApplies(int highest, qint16 penaltyHolds, qint16 penaltySeconds, qint32 runSeconds) {
    if (highest % 5 != 0 || penaltyHolds <= 0)
        return false;
    return qint64(penaltySeconds) * highest > runSeconds;
}

QString holdText(bool countdown, qint32 runSeconds, qint32 holdStart, qint32 holdUntil) {
    const QString lead = QStringLiteral("Наказателно задържане от: ");
    if (!countdown)
        return lead +
               QStringLiteral("%1/%2 [s]").arg(runSeconds - holdStart).arg(holdUntil - holdStart);
    return lead + QStringLiteral("%1 [s]").arg(holdUntil - runSeconds);
}

void advanceTimeBar(BarGeometry& g, int timeLimit, Control& remaining, Control& elapsed) {
    const bool shown = timeLimit > 2;
    remaining.visible = shown;
    elapsed.visible = shown;
    if (g.timeBarSteps > float(timeLimit - 1))
        return;
    g.timeBarSteps += 1;
    g.elapsedTop -= g.timeBarStep;
    g.remainingHeight -= g.timeBarStep;
    if (g.remainingHeight < 1)
        g.remainingHeight = 0;
    g.elapsedHeight += g.timeBarStep;
    remaining.height = g.remainingHeight;
    elapsed.top = g.elapsedTop;
    elapsed.height = g.elapsedHeight;
}

namespace {

// Whole twips of a length, halves to even, divided among the steps with the remainder dropped.
float stepOf(float length, int steps) {
    // A window not laid out yet has no length to divide.
    if (steps == 0 || !std::isfinite(length))
        return 0;
    return float(qint64(std::nearbyint(length)) / steps);
}

} // namespace

void resetTimeBar(BarGeometry& g, int timeLimit, float remainingHeight, float elapsedTop,
                  float elapsedHeight) {
    g.elapsedTop = elapsedTop;
    g.remainingHeight = remainingHeight;
    g.elapsedHeight = elapsedHeight;
    g.timeBarSteps = 0;
    g.timeBarStep = stepOf(remainingHeight, timeLimit);
}

void advanceSaveBar(BarGeometry& g, int timeLimit, Control& red, Control& green) {
    red.visible = true;
    green.visible = true;
    if (g.saveBarSteps > float(timeLimit - 1))
        return;
    g.saveBarSteps += 1;
    g.saveBarLeft += g.saveBarStep;
    g.saveBarWidth -= g.saveBarStep;
    if (g.saveBarWidth < 1)
        g.saveBarWidth = 0;
    g.saveBarFillWidth += g.saveBarStep;
    red.left = g.saveBarLeft;
    red.width = g.saveBarWidth;
    green.width = g.saveBarFillWidth;
}

QVector<Spot> penaltySpots(const std::function<double()>& draw, float w, float h, int count) {
    QVector<Spot> spots;
    spots.reserve(count);
    for (int i = 0; i < count; ++i) {
        Spot s;
        s.x = float(draw() * w);
        s.y = float(draw() * h);
        s.colour = quint8(std::nearbyint(draw() * 15));
        spots.push_back(s);
    }
    return spots;
}

} // namespace orvanta
