#pragma once
// The one-second clock of a run: its counters, the clock text, the time bar, the pace hold and
// the save bar that follows the same time limit.

#include "window/bar_geometry.h"
#include "window/window_model.h"

#include <QString>
#include <QVector>
#include <functional>

namespace orvanta {

struct ClockCounters {
    qint32 runSeconds = 0;      // ticks since the clock first started; never reset
    qint32 questionSeconds = 0; // ticks counted against the time limit
};

// The caption of the clock label: counting up " t: 35/120 s ", or counting down " T: 85 s ".
QString clockCaption(bool countdown, qint32 t, qint32 limitSeconds, qint32 questionSeconds);

// A pace hold applies at every fifth highest position while the run has taken fewer than
// penaltySeconds per question on average. The product is taken in full width, so no setting
// can wrap it.
bool holdApplies(int highest, qint16 penaltyHolds, qint16 penaltySeconds, qint32 runSeconds);

// The text of the hold box: counting up "…0/40 [s]" or counting down "…40 [s]".
QString holdText(bool countdown, qint32 runSeconds, qint32 holdStart, qint32 holdUntil);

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

} // namespace orvanta
