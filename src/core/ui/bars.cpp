#include "ui/bars.h"

#include "text/numbers.h"

#include <cmath>

namespace orvanta {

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
    return float(qint64(roundHalfEven(length)) / steps);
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
        s.colour = quint8(roundHalfEven(draw() * 15));
        spots.push_back(s);
    }
    return spots;
}

bool advanceStrip(BarGeometry& g, int correct, Control& red, Control& green, Control& white) {
    const bool isGreen = float(correct) > g.greenSteps;
    if (isGreen)
        g.greenSteps += 1;
    // A segment thinner than the green count is the design's hairline: fold it into its
    // neighbour before the steps start stacking.
    if (g.redHeight < g.greenSteps) {
        g.redTop += g.redHeight;
        g.redHeight = 0;
    }
    if (g.greenHeight < g.greenSteps) {
        g.greenTop += g.greenHeight;
        g.greenHeight = 0;
    }
    g.greenTop -= g.stripStep;
    g.greenHeight += g.stripStep;
    green.top = g.greenTop;
    green.height = g.greenHeight;
    g.whiteHeight -= g.stripStep;
    if (g.whiteHeight >= 0)
        white.height = g.whiteHeight;
    if (!isGreen) {
        // Green moves up one step without growing; red takes the step below it.
        g.greenHeight -= g.stripStep;
        green.height = g.greenHeight;
        g.redTop -= g.stripStep;
        g.redHeight += g.stripStep;
        red.top = g.redTop;
        red.height = g.redHeight;
    }
    return isGreen;
}

} // namespace orvanta
