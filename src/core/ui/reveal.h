#pragma once
// The arithmetic of the cell-by-cell reveal of an explanation picture: which effect a
// question gets, the grid of cells, and the rising and falling period of the reveal clock.

#include <QtGlobal>

namespace orvanta {

namespace reveal {

// Steps 1..100 draw one cell each; the clock slows down until this step, then speeds up.
inline constexpr qint32 kTurningStep = 52;
inline constexpr int kPeriodStep = 2; // ms

// The effect of question q in this run: (orderStep × q + orderOffset) mod effectCount, a
// remainder of 0 meaning the last effect. Depends on nothing but the question and the run.
qint16 chooseEffect(quint8 orderStep, quint8 orderOffset, qint16 q, quint8 effectCount);

// Size of one of the 10 x 10 cells, in twips: a tenth of the smaller of the panel and the
// picture box, so that the grid never reaches beyond either.
struct CellSize {
    qint32 width = 0;
    qint16 height = 0;
};
CellSize cellSize(float panelOuterWidth, float panelOuterHeight, int boxOuterWidth,
                  int boxOuterHeight);

// The clock's period after a tick that has brought the step counter to newStep.
int nextPeriod(int period, qint32 newStep);

// The nominal length of a whole reveal that starts with the clock at startPeriod: the sum of
// the waits from the start to the last cell, in ms.
qint64 nominalLength(int startPeriod);

} // namespace reveal

} // namespace orvanta
