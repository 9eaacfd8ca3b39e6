#include "ui/question_display.h"

#include "text/cp1251.h"

namespace orvanta {

namespace {

constexpr int kMarkerWidth = 5;

// Entry 0 is never read.
const char* const kUpperRoman[8] = {"", "I.  ", "II. ", "III.", "IV. ", "V.  ", "VI. ", "VII."};
const char* const kLowerRoman[8] = {"", "i)  ", "ii) ", "iii)", "iv) ", "v)  ", "vi) ", "vii)"};

QString chr(int code) {
    return QString(cp1251::toUnicode(quint8(code)));
}

QString markerText(qint16 style, quint8 n) {
    const QString blank = QStringLiteral(" ");
    switch (style) {
    case 0:
        return blank;
    case 1:
        return QStringLiteral(" - ");
    case 2:
        return QStringLiteral(" * ");
    case 3:
        return blank + chr(48 + n) + QStringLiteral(". ");
    case 4:
        return blank + chr(48 + n) + QStringLiteral(") ");
    case 5:
        return blank + chr(64 + n) + QStringLiteral(". ");
    case 6:
        return blank + chr(96 + n) + QStringLiteral(") ");
    case 7:
        return blank + chr(191 + n) + QStringLiteral(". ");
    case 8:
        return blank + chr(223 + n) + QStringLiteral(") ");
    case 9:
        return n >= 1 && n <= 7 ? blank + QLatin1String(kUpperRoman[n]) : blank;
    case 10:
        return n >= 1 && n <= 7 ? blank + QLatin1String(kLowerRoman[n]) : blank;
    default:
        return QString();
    }
}

// The value of a digit of the answer order; anything else reads as 0.
int digitValue(const QString& order, int i) {
    if (i < 1 || i > order.size())
        return 0;
    const QChar c = order.at(i - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

} // namespace

QString Answer_Marker(qint16 style, quint8 n) {
    return markerText(style, n).leftJustified(kMarkerWidth, QLatin1Char(' '), true);
}

void showQuestion(WindowModel& model, const TestBank& bank, RunState& run, const Settings& s) {
    const int q = run.currentQuestion;
    Control& question = model.Text_otg(0);
    question.text = QString::number(run.position) + QStringLiteral(". ") + bank.questionText(q);
    question.toolTip = s[Show_Weight] < 1
                           ? QString()
                           : QStringLiteral("Относителната тежест на въпроса при оценяване е ") +
                                 bank.weightRow(q);

    const QString answerHelp = bank.answerSupplement(q);
    model.Text_otg(1).toolTip =
        s[Supplementary_Help] < 1 ? QString()
        : !answerHelp.isEmpty()
            ? answerHelp
            : QStringLiteral("За този въпрос няма въведена допълнителна информация !");

    const int correct = bank.correctAnswer(q);
    for (int i = 1; i <= run.answerCount && i <= 6; ++i) {
        const int b = digitValue(run.answerOrder, i);
        model.Text_otg(i).text =
            Answer_Marker(s[Answer_Label_Style], quint8(i)) + bank.answerText(q, b);
        if (correct == b && q >= 0 && q <= RunState::kMaxQuestions)
            run.correctPos[q] = qint16(i);
    }

    model.Text_Dru(1).text = QStringLiteral("№") + QString::number(run.position) +
                             QLatin1Char('/') + QString::number(run.highestPosition) +
                             QLatin1Char('/') + QString::number(run.questionCount);
}

} // namespace orvanta
