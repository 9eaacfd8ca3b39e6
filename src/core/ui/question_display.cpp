/*
 * Fills the question screen for run.currentQuestion: the numbered question text with an optional
 * weight tooltip, the first answer box's tooltip with the answer supplement, each answer taken
 * from the bank index found at its place in run.answerOrder, and the position box as
 * position/highest/count. A tooltip is set to an empty string when its setting is below 1.
 */
#include "ui/question_display.h"

namespace orvanta {

namespace {

// The value of a digit of the answer order; anything else reads as 0.
int digitValue(const QString& order, int i) {
    // Places are 1-based; with order "2413", i = 2 gives 4 and i = 5 gives 0.
    if (i < 1 || i > order.size())
        return 0;
    const QChar c = order.at(i - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

} // namespace

void showQuestion(WindowModel& model, const TestBank& bank, RunState& run, const Settings& s) {
    const int q = run.currentQuestion;
    Control& question = model.control(Role::QuestionBox);
    question.text = QString::number(run.position) + QStringLiteral(". ") + bank.questionText(q);
    question.toolTip = s[Show_Weight] < 1
                           ? QString()
                           : QStringLiteral("Относителната тежест на въпроса при оценяване е ") +
                                 bank.weightRow(q);

    const QString answerHelp = bank.answerSupplement(q);
    model.control(Role::AnswerBox1).toolTip =
        s[Supplementary_Help] < 1 ? QString()
        : !answerHelp.isEmpty()
            ? answerHelp
            : QStringLiteral("За този въпрос няма въведена допълнителна информация !");

    const int correct = bank.correctAnswer(q);
    // At most six answer boxes are filled, even when answerCount is larger.
    for (int i = 1; i <= run.answerCount && i <= 6; ++i) {
        const int b = digitValue(run.answerOrder, i);
        model.Text_otg(i).text =
            Answer_Marker(s[Answer_Label_Style], quint8(i)) + bank.answerText(q, b);
        // correctPos is written only for q in range; when no shown answer matches, the entry keeps
        // its earlier value.
        if (correct == b && q >= 0 && q <= RunState::kMaxQuestions)
            run.correctPos[q] = qint16(i);
    }

    model.control(Role::PositionBox).text = QStringLiteral("№") + QString::number(run.position) +
                                            QLatin1Char('/') +
                                            QString::number(run.highestPosition) +
                                            QLatin1Char('/') + QString::number(run.questionCount);
}

} // namespace orvanta
