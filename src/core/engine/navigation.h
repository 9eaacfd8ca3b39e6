#pragma once
// The decisions of answering and moving between questions that need no window: how many
// questions are mandatory, which wrong answer the help takes away, whether the answers of a
// question met again may still be changed.

#include "config/settings.h"
#include "engine/run_state.h"

namespace orvanta {

// The mandatory number of questions for a requested count: at least 5, at most N.
quint8 mandatoryCountFor(qint16 requested, int questionCount);

// Display position of the wrong answer the help removes: a fixed function of the question,
// the number of answers and where the correct answer is shown.
int wrongAnswerToRemove(int question, int answerCount, int correctPos);

// Any of grading, showing the correct answer or explaining makes an answer final once given.
bool answersBecomeFinal(const Settings& s);

// After a step forward: the question may be answered when it is new, the furthest reached,
// or still unanswered, or when nothing ever makes answers final.
bool answersOpenAfterNext(const Settings& s, int position, int highest, int givenAnswer);
// After a step back the furthest position does not count.
bool answersOpenAfterPrevious(const Settings& s, int givenAnswer);

// One more selection of an option button; the count stops at 255.
inline quint8 countedClick(quint8 count) {
    return count < 255 ? quint8(count + 1) : count;
}

// The run state as a test start leaves it for questions 0..N.
void resetRunForStart(RunState& run, int questionCount);

} // namespace orvanta
