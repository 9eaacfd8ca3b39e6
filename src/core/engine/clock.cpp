/*
 * Pure helpers for the run clock: the label caption, whether a pace hold applies, and the hold box
 * text, each built only from the counters passed in.
 */
#include "engine/clock.h"

namespace orvanta {

QString clockCaption(bool countdown, qint32 t, qint32 limitSeconds, qint32 questionSeconds) {
    if (!countdown)
        return QStringLiteral(" t: %1/%2 s ").arg(t).arg(limitSeconds);
    return QStringLiteral(" T: %1 s ").arg(limitSeconds - questionSeconds);
}

bool holdApplies(int highest, qint16 penaltyHolds, qint16 penaltySeconds, qint32 runSeconds) {
    if (highest % 5 != 0 || penaltyHolds <= 0)
        return false;
    // Example: at highest position 10 with 12 seconds per question, a hold applies while
    // runSeconds is below 120.
    return qint64(penaltySeconds) * highest > runSeconds;
}

QString holdText(bool countdown, qint32 runSeconds, qint32 holdStart, qint32 holdUntil) {
    const QString lead = QStringLiteral("Наказателно задържане от: ");
    if (!countdown)
        return lead +
               QStringLiteral("%1/%2 [s]").arg(runSeconds - holdStart).arg(holdUntil - holdStart);
    return lead + QStringLiteral("%1 [s]").arg(holdUntil - runSeconds);
}

} // namespace orvanta
