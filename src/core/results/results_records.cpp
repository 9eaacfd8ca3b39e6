/*
 * Builds the text lines of a results file: a run's start record, a summary line, a column title
 * row and one record per question. questionOutcome gathers a question's numbers from the run state
 * and the test bank, and questionRecord writes them after the student's fields. Each line is a
 * list of fields joined by the caller's separator.
 */
#include "results/results_records.h"

#include "text/numbers.h"

#include <QStringList>

namespace orvanta {

QString commasToBlanks(QString text) {
    return text.replace(QLatin1Char(','), QLatin1Char(' '));
}

QString startRecord(const StudentFields& who, const QDateTime& now, const QString& answerOrder,
                    const QString& separator) {
    const QStringList fields = {
        who.codeName,
        who.klass,
        who.number,
        who.name,
        QStringLiteral(" Дата "),
        now.date().toString(QStringLiteral("MM-dd-yyyy")),
        QStringLiteral(" Час "),
        now.time().toString(QStringLiteral("HH:mm:ss")),
        QStringLiteral(" Вид пермутация "),
        answerOrder,
        QStringLiteral(" Допълнителни "),
    };
    return fields.join(separator);
}

QString percentText(qint16 percent) {
    return signedNumberText(qint64(percent)) + QLatin1Char('%');
}

QString summaryLine(const QString& percentText, const QString& grade, const QString& separator) {
    const QStringList fields = {
        QStringLiteral("% успеваемост: "),  percentText,
        QStringLiteral("Словесна оценка "), grade,
        QStringLiteral(" Въпрос "),         QStringLiteral(" Отговор "),
        QStringLiteral(" Валидност "),      QStringLiteral("Тежест "),
        QStringLiteral(" Секунди "),        QStringLiteral("Опити"),
        QStringLiteral(" указания"),
    };
    return fields.join(separator);
}

QuestionOutcome questionOutcome(const RunState& run, const TestBank& bank, int q) {
    QuestionOutcome o;
    o.question = q;
    const int given = run.givenAnswer[q];
    // given counts from 1 into answerOrder, whose character there is the shown answer's digit:
    // with answerOrder "3142" and given 2 the answer is 1. Out of range leaves the QuestionOutcome
    // default.
    if (given >= 1 && given <= run.answerOrder.size())
        o.answer = run.answerOrder.at(given - 1).digitValue();
    // Validity is 1 when the given position equals correctPos, -1 otherwise, and keeps its default
    // when nothing was given.
    if (given >= 1)
        o.validity = given == run.correctPos[q] ? 1 : -1;
    o.correct = bank.correctAnswer(q);
    o.weight = bank.weight(q);
    o.seconds = run.questionTime[q];
    o.attempts = run.clickCount[q];
    o.helpMarks = run.helpMarks[q];
    return o;
}

QString questionRecord(const StudentFields& who, const QuestionOutcome& o,
                       const QString& separator) {
    // Validity and the correct answer share one field, joined by an underscore; help marks get a
    // leading underscore, so an empty list still fills its field.
    const QStringList fields = {
        who.codeName,
        who.klass,
        who.number,
        who.name,
        signedNumberText(qint64(o.question)),
        signedNumberText(qint64(o.answer)),
        signedNumberText(qint64(o.validity)) + QLatin1Char('_') +
            signedNumberText(qint64(o.correct)),
        signedNumberText(o.weight),
        signedNumberText(qint64(o.seconds)),
        signedNumberText(qint64(o.attempts)),
        QLatin1Char('_') + o.helpMarks,
    };
    return fields.join(separator);
}

QString titleRow(const QString& separator) {
    static const char* const titles[] = {
        "Име на теста",    "клас",
        "№ в клас",        "Име презиме фамилия",
        "№ въпрос",        "№ въведен отговор",
        "валидност_верен", "тежест на въпроса",
        "време[s]",        "брой опити",
    };
    // Every title, the last included, is followed by the separator; the ten titles match
    // questionRecord's first ten fields.
    QString row;
    for (const char* t : titles)
        row += QString::fromUtf8(t) + separator;
    return row;
}

} // namespace orvanta
