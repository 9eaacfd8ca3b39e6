#pragma once
// The texts of the menu "Помощ" and the five help marks of a question.

#include "bank/test_bank.h"
#include "config/settings.h"
#include "window/window_model.h"

#include <QString>
#include <QStringList>

namespace orvanta {

// The kinds of help, by their place in a question's marks.
enum HelpKind : int {
    HintHelp = 1,        // the "?" button that takes away a wrong answer
    QuestionHelp = 2,    // supplementary text on the question
    AnswerHelp = 3,      // supplementary text on the answers
    ExtraHelp = 4,       // supplementary help text
    ExplanationHelp = 5, // "Обясни"
};

// Mark values: not offered, offered, used.
inline constexpr QChar kMarkNone = QLatin1Char('0');
inline constexpr QChar kMarkOffered = QLatin1Char('1');
inline constexpr QChar kMarkUsed = QLatin1Char('2');

QChar helpMark(const QString& marks, int kind);
// Marks shorter than five characters (a question before any run) are filled with "0" first.
void setHelpMark(QString& marks, int kind, QChar value);

// The information box showing rows: a blank, then every row followed by a line break.
QString helpListText(const QStringList& rows);

// Per question display: which per-question help items and whether the button "Помощ" are
// shown, and which kinds of help are offered for question q.
void updateHelpItems(WindowModel& model, const TestBank& bank, QString& marks, int q,
                     const Settings& s);

} // namespace orvanta
