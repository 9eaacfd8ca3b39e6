/*
 * Reads and sets a question's help marks, one character per help kind, each '0', '1' or '2'.
 * updateHelpItems shows or hides the three supplementary menu items and the help button for
 * question q. It also raises marks to offered for the help the settings and the bank provide.
 */
#include "ui/help_texts.h"

namespace orvanta {

namespace {

constexpr int kMarkCount = 5;

} // namespace

QChar helpMark(const QString& marks, int kind) {
    // A kind past the string's end reads as not offered, so an empty marks string reads '0' for
    // every kind.
    return kind >= 1 && kind <= marks.size() ? marks.at(kind - 1) : kMarkNone;
}

void setHelpMark(QString& marks, int kind, QChar value) {
    if (kind < 1 || kind > kMarkCount)
        return;
    if (marks.size() < kMarkCount)
        marks = marks.leftJustified(kMarkCount, kMarkNone);
    marks[kind - 1] = value;
}

QString helpListText(const QStringList& rows) {
    QString text = QStringLiteral(" ");
    for (const QString& row : rows)
        text += row + QStringLiteral("\r\n");
    return text;
}

void updateHelpItems(WindowModel& model, const TestBank& bank, QString& marks, int q,
                     const Settings& s) {
    Control& helpButton = model.control(Role::StartButton);
    helpButton.enabled = false;
    helpButton.visible = false;

    const bool hasExplanationList =
        q >= 0 && q < bank.Text_Opis.size() && !bank.Text_Opis[q].isEmpty();
    // The explanation mark is only raised from '0', so a used '2' stays.
    if (s[Training_Mode] > 0 && hasExplanationList &&
        helpMark(marks, ExplanationHelp) < kMarkOffered)
        setHelpMark(marks, ExplanationHelp, kMarkOffered);
    if (s[Hint_Button] > 0)
        setHelpMark(marks, HintHelp, kMarkOffered);

    struct Item {
        MenuRole menu;
        int kind;
        QString text;
    };
    const Item items[] = {
        {MenuRole::QuestionMaterial, QuestionHelp, bank.questionSupplement(q)},
        {MenuRole::AnswersMaterial, AnswerHelp, bank.answerSupplement(q)},
        {MenuRole::ExtraHelp, ExtraHelp, bank.helpSupplement(q)},
    };
    // With supplementary help off, the button keeps the hidden, disabled state set above.
    if (s[Supplementary_Help] < 1) {
        for (const Item& item : items)
            model.menu(item.menu).visible = false;
        return;
    }
    bool anyShown = false;
    for (const Item& item : items) {
        const bool present = !item.text.isEmpty();
        model.menu(item.menu).visible = present;
        if (present) {
            anyShown = true;
            // Only an unoffered mark is raised, so a used one keeps its '2'.
            if (helpMark(marks, item.kind) == kMarkNone)
                setHelpMark(marks, item.kind, kMarkOffered);
        }
    }
    if (anyShown) {
        helpButton.enabled = true;
        helpButton.visible = true;
    }
}

} // namespace orvanta
