#pragma once
// Showing the current question: its text with the running number, the answers in the run's
// order behind their numbering markers, the two tooltips and the position box.

#include "bank/test_bank.h"
#include "config/answer_marker.h"
#include "config/settings.h"
#include "engine/run_state.h"
#include "window/window_model.h"

namespace orvanta {

// Writes the question q = run.currentQuestion at run.position into the question, answer and
// position boxes, and records in run.correctPos where its correct answer is shown.
void showQuestion(WindowModel& model, const TestBank& bank, RunState& run, const Settings& s);

} // namespace orvanta
