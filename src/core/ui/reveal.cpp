/*
 * Reveal arithmetic: which effect is chosen, the cell size and the clock period, with
 * nominalLength replaying the period changes of a whole reveal.
 */
#include "ui/reveal.h"

#include "text/numbers.h"

#include <algorithm>

namespace orvanta::reveal {

qint16 chooseEffect(quint8 orderStep, quint8 orderOffset, qint16 q, quint8 effectCount) {
    Q_ASSERT(effectCount > 0);
    // With orderStep 3, q 5, offset 2 and count 10: 17 % 10 = 7; a remainder of 0 becomes 10.
    const qint16 effect = qint16((qint16(orderStep) * q + orderOffset) % effectCount);
    return effect == 0 ? qint16(effectCount) : effect;
}

CellSize cellSize(float panelOuterWidth, float panelOuterHeight, int boxOuterWidth,
                  int boxOuterHeight) {
    CellSize s;
    // Integer division drops the remainder of the rounded twips: 1234 gives 123.
    s.width = qint32(roundHalfEven(std::min<double>(panelOuterWidth, boxOuterWidth))) / 10;
    s.height =
        qint16(qint32(roundHalfEven(std::min<double>(panelOuterHeight, boxOuterHeight))) / 10);
    return s;
}

int nextPeriod(int period, qint32 newStep) {
    return newStep < kTurningStep ? period + kPeriodStep : period - kPeriodStep;
}

qint64 nominalLength(int startPeriod) {
    // The start runs the first tick at once; every later tick draws one cell.
    int period = nextPeriod(startPeriod, 1);
    qint64 total = 0;
    for (qint32 step = 1; step <= 100; ++step) {
        total += period;
        period = nextPeriod(period, step + 1);
    }
    return total;
}

} // namespace orvanta::reveal
