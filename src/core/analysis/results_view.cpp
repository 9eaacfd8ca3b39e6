/*
 * Feeds the teacher's view. testsOf, classesOf and datesOf list the choices for narrowing, and
 * filteredRuns applies the choice made. The text functions word the figures and the flags in
 * Bulgarian, with a decimal comma. bankQuestion and questionTexts fetch a bank's wording of the
 * questions a TestStatistics names, and only when the bank's code name matches the test.
 */
#include "analysis/results_view.h"

#include <QLocale>
#include <algorithm>

namespace orvanta::analysis {

QString decimalText(double v, int decimals) {
    // The Bulgarian locale supplies the decimal comma: 0.483 with 2 decimals gives "0,48".
    return QLocale(QLocale::Bulgarian, QLocale::Bulgaria).toString(v, 'f', decimals);
}

QString clockText(qint64 seconds) {
    // 3725 s gives h 1, m 2, s 5, shown as "1:02:05"; 245 s gives "4:05". The minutes are
    // zero-padded only when hours are shown.
    const qint64 h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    return h > 0 ? QStringLiteral("%1:%2:%3")
                       .arg(h)
                       .arg(m, 2, 10, QLatin1Char('0'))
                       .arg(s, 2, 10, QLatin1Char('0'))
                 : QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

QStringList testsOf(const QList<RunResult>& runs) {
    QStringList tests;
    for (const RunResult& r : runs) {
        // The check keeps each test once, in the order it is first seen.
        if (!tests.contains(r.test))
            tests << r.test;
    }
    return tests;
}

QStringList classesOf(const QList<RunResult>& runs, const QString& test) {
    QStringList classes;
    for (const RunResult& r : runs) {
        if (r.test == test && !classes.contains(r.klass))
            classes << r.klass;
    }
    return classes;
}

QList<QDate> datesOf(const QList<RunResult>& runs, const QString& test) {
    QList<QDate> dates;
    for (const RunResult& r : runs) {
        // An invalid date is skipped, so a run without a start record adds no day.
        if (r.test == test && r.date.isValid() && !dates.contains(r.date))
            dates << r.date;
    }
    std::sort(dates.begin(), dates.end());
    return dates;
}

QList<RunResult> filteredRuns(const QList<RunResult>& runs, const RunFilter& filter) {
    QList<RunResult> out;
    for (const RunResult& r : runs) {
        // The test is compared exactly; an empty class or an invalid date lets every run through.
        if (r.test != filter.test)
            continue;
        if (!filter.klass.isEmpty() && r.klass != filter.klass)
            continue;
        if (filter.date.isValid() && r.date != filter.date)
            continue;
        out << r;
    }
    return out;
}

QString flagWords(const QuestionStatistics& q) {
    const QuestionFlags f = flagsOf(q);
    QStringList words;
    if (f.tooEasy)
        words << QStringLiteral("твърде лесен");
    if (f.tooHard)
        words << QStringLiteral("твърде труден");
    if (f.weak)
        words << QStringLiteral("слабо различава");
    return words.join(QStringLiteral(", "));
}

QString figuresLine(const TestStatistics& t) {
    QStringList parts;
    parts << QStringLiteral("Завършени изпълнения: %1").arg(t.finishedRuns);
    if (t.unfinishedRuns > 0)
        parts << QStringLiteral("незавършени: %1").arg(t.unfinishedRuns);
    if (t.meanPercent) {
        // testStatistics sets the median and the deviation whenever it sets the mean, so both are
        // dereferenced under this one check.
        parts << QStringLiteral("среден процент %1 %").arg(decimalText(*t.meanPercent, 1))
              << QStringLiteral("медиана %1 %").arg(decimalText(*t.medianPercent, 1))
              << QStringLiteral("стандартно отклонение %1").arg(decimalText(*t.sdPercent, 1));
    }
    parts << (t.alpha ? QStringLiteral("KR-20 %1").arg(decimalText(*t.alpha, 2))
                      : QStringLiteral("KR-20 не може да се изчисли"));
    return parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

BankQuestion bankQuestion(const TestBank& bank, const QString& test, int q) {
    BankQuestion out;
    // The test name is trimmed and capitalized before it is compared. An empty code name matches
    // no test, and q outside 1..questionCount returns a result with known false.
    if (bank.codeName().isEmpty() || bank.codeName() != test.trimmed().toUpper() || q < 1 ||
        q > bank.questionCount())
        return out;
    out.known = true;
    out.text = bank.questionText(q);
    for (int a = 1; a <= bank.answerCount(); ++a)
        out.answers << bank.answerText(q, a);
    out.correctAnswer = bank.correctAnswer(q);
    return out;
}

QuestionTexts questionTexts(const TestBank* bank, const TestStatistics& test) {
    QuestionTexts texts;
    if (!bank)
        return texts;
    for (const QuestionStatistics& q : test.questions) {
        BankQuestion words = bankQuestion(*bank, test.test, q.question);
        // Questions the bank does not know are left out of the map rather than stored as unknown.
        if (words.known)
            texts.insert(q.question, std::move(words));
    }
    return texts;
}

} // namespace orvanta::analysis
