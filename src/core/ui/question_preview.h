#pragma once
// What the teacher's desk asks of the student's window when it shows one question of a bank as
// a run shows it (Test_Nach::Show_Preview): which view, and the settings the preview runs with.

#include "config/settings.h"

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

} // namespace orvanta
