#pragma once
// The drawings that move with the run, stepped on the window model: the time bar, the
// progress strip, the save bar and the spots of a pace hold. The steps are counted in the
// geometry the layout first gave the bars.

#include "window/bar_geometry.h"
#include "window/window_model.h"

#include <QVector>
#include <functional>

namespace orvanta {

// One step of the time bar for a time limit of T seconds: the remaining-time rectangle
// shrinks from below while the elapsed one grows upward; after T steps it stands still.
void advanceTimeBar(BarGeometry& g, int timeLimit, Control& remaining, Control& elapsed);

// Back to full for a new question, from the places the layout gives the two rectangles now.
void resetTimeBar(BarGeometry& g, int timeLimit, float remainingHeight, float elapsedTop,
                  float elapsedHeight);

// One step of the save bar: red shrinks from the left while green grows from the left.
void advanceSaveBar(BarGeometry& g, int timeLimit, Control& red, Control& green);

// The spots of a pace hold over a window of w × h twips: each takes three fresh draws in
// [0, 1), for x, y and the colour number 0..15 of the 16-colour palette.
QVector<Spot> penaltySpots(const std::function<double()>& draw, float w, float h, int count);

inline constexpr int kPenaltySpotCount = 30000;
inline constexpr int kPenaltySpotWidth = 15; // pixels

// One step of the progress strip: white shrinks from below, red grows from the bottom edge
// and green sits on top of red. Returns true when the step was green. The rectangles get
// their new places in the geometry's order.
bool advanceStrip(BarGeometry& g, int correct, Control& red, Control& green, Control& white);

} // namespace orvanta
