#pragma once
// The one-second clock of a run: its counters, the clock text and the pace hold.

#include <QString>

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

} // namespace orvanta
