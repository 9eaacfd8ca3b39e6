#pragma once
// The success percentage of a run and the grade it earns.

#include "bank/test_bank.h"
#include "config/settings.h"
#include "engine/run_state.h"

#include <QString>

namespace orvanta {

// The wording of the lowest grade, always entry 0 of the grade table.
inline const QString kLowestGrade = QStringLiteral("Слаб (2.00)");

// Percentage of the weights earned over positions 1..max(position, M) of the run, rounded
// towards minus infinity. A correct answer taken with the wrong-answer removal earns its
// weight less hintPenaltyPercent percent. The weight sum is kept in double precision and the
// earned sum in single precision, so that results match to the last percent. A run whose
// counted weights sum to 0 scores 0.
qint16 successPercentOf(const RunState& run, const TestBank& bank, qint16 hintPenaltyPercent);

// The wording for a percentage: the grade of the first minimum (from the top entry down)
// that the percentage falls short of, taken one below; entry `count` when it reaches all.
QString gradeFor(qint16 percent, const GradeTable& grades);

// The number of bank questions 1..N answered correctly so far.
int correctCount(const RunState& run);

} // namespace orvanta
