#pragma once
// The student's window showing one question of its bank as a run shows it, for the teacher's
// desk. It is set up by the window's own start-up, start and display steps, so that what the
// teacher sees cannot drift from what the student will see; there is no configuration file,
// no run marker and no results file, and nothing can move the run on.

#include "ui/test_nach.h"

namespace orvanta {

// What the preview shows beside the question: in the information box and the picture panel.
enum class PreviewView {
    Question,          // as the question comes up
    Explanation,       // after the right answer is chosen and "Обясни" pressed
    QuestionHelp,      // "Помощен  материал за въпроса"
    AnswerHelp,        // "Помощен  материал за отговорите"
    ExtraHelp,         // "Помощен  материал"
    StartInstructions, // "За теста"
    Textbooks,         // "Одобрени учебници"
    Curriculum,        // "Очаквани резултати"
    Reference,         // "Информация за материала на теста"
};

// The settings a preview runs with: every help shown, explanations at once, and the marker
// style given.
Settings previewSettings(qint16 markerStyle);

// Sets a window on which nothing has run yet up to show question q (clamped to 1..N) with the
// answers numbered in markerStyle, in the bank's order of answers. Its buttons to grade, to
// move and its menu items to end the test and to change colours are off; the answer options,
// "Обясни", the help menu and the picture panel work as in a run.
void showPreview(Test_Nach& window, int q, qint16 markerStyle, PreviewView view);

} // namespace orvanta
