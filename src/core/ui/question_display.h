#pragma once
// Showing the current question: its text with the running number, the answers in the run's
// order behind their numbering markers, the two tooltips and the position box.

#include "bank/test_bank.h"
#include "config/settings.h"
#include "engine/run_state.h"
#include "window/window_model.h"

namespace orvanta {

// The numbering marker in front of the answer at display position n (1..7) for a label style
// (0..10), always five characters. A style outside 0..10 gives five blanks.
QString Answer_Marker(qint16 style, quint8 n);

// Writes the question q = run.currentQuestion at run.position into the question, answer and
// position boxes, and records in run.correctPos where its correct answer is shown.
void showQuestion(WindowModel& model, const TestBank& bank, RunState& run, const Settings& s);

} // namespace orvanta
