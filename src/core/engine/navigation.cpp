/*
 * Window-free rules for answering and moving: the mandatory count is held between the floor and N,
 * the help picks which wrong answer to remove, revisited questions stay answerable or not, and the
 * per-question arrays are reset before a test starts.
 */
#include "engine/navigation.h"

namespace orvanta {

quint8 mandatoryCountFor(qint16 requested, int questionCount) {
    int count = requested > 5 ? requested : 5;
    if (requested > questionCount)
        count = questionCount;
    return quint8(count);
}

int wrongAnswerToRemove(int question, int answerCount, int correctPos) {
    if (answerCount < 1)
        return 0;
    // Example: question 7 with 4 answers gives 3. If the correct answer shows at 3, position 4 is
    // removed instead; past the last answer it wraps to 1.
    int k = question % answerCount;
    if (k == 0)
        k = answerCount;
    if (k == correctPos)
        ++k;
    if (k > answerCount)
        k = 1;
    return k;
}

bool answersBecomeFinal(const Settings& s) {
    return s.on(Allow_Evaluate) || s.on(Show_Correct) || s.on(Training_Mode);
}

bool answersOpenAfterNext(const Settings& s, int position, int highest, int givenAnswer) {
    return !answersBecomeFinal(s) || position == highest || givenAnswer < 1;
}

bool answersOpenAfterPrevious(const Settings& s, int givenAnswer) {
    return !answersBecomeFinal(s) || givenAnswer < 1;
}

void resetRunForStart(RunState& run, int questionCount) {
    // The second bound keeps q inside the 71-entry arrays, whatever N is.
    for (int q = 0; q <= questionCount && q <= RunState::kMaxQuestions; ++q) {
        run.givenAnswer[q] = -1;
        run.correctPos[q] = -1;
        run.hintUsed[q] = 0;
        run.helpMarks[q] = QStringLiteral("00000");
    }
}

} // namespace orvanta
