/*
 * Writes the results files of a small class, built with the program's own record writers. T01.CSV
 * has a title row and three finished runs separated by commas, and the same file is also written
 * into copy/. T02.TXT is tab-separated with no title row. It holds run 4, a line that is no
 * record, run 5, and run 6, which is only started. Optionally U01.CSV adds two runs of a second
 * test. Every line is encoded in CP1251 and ends in CRLF.
 */
#include "small_class.h"

#include "results/results_records.h"
#include "text/cp1251.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace orvanta::test {

namespace {

const char* const kNames[] = {"Ана Иванова",    "Борис Петров",       "Вера Димитрова",
                              "Георги Николов", "Десислава Стоянова", "Емил Тодоров"};

// Attempts is 1 when an answer was given and 0 when the answer is 0. The marks default to five
// zeros.
QuestionOutcome outcome(int q, int answer, int validity, int correct, double weight, int seconds,
                        const char* marks = "00000") {
    QuestionOutcome o;
    o.question = q;
    o.answer = answer;
    o.validity = validity;
    o.correct = correct;
    o.weight = weight;
    o.seconds = seconds;
    o.attempts = answer ? 1 : 0;
    o.helpMarks = QString::fromLatin1(marks);
    return o;
}

struct Run {
    StudentFields who;
    QDateTime at;
    qint16 percent;
    QString grade;
    QList<QuestionOutcome> questions;
};

// An unfinished run gives only its start record, with no summary and no question records.
QStringList runLines(const Run& r, const QString& sep, bool finished = true) {
    QStringList lines{startRecord(r.who, r.at, QStringLiteral("1234"), sep)};
    if (!finished)
        return lines;
    lines << summaryLine(percentText(r.percent), r.grade, sep);
    for (const QuestionOutcome& o : r.questions)
        lines << questionRecord(r.who, o, sep);
    return lines;
}

// The folder is created first. If the file cannot be opened, nothing is written and nothing is
// reported. The last line also gets its CRLF.
void put(const QString& path, const QStringList& lines) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += cp1251::encode(l) + "\r\n";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace

// Only runs 1 to 6 have names; any other number gives an empty string.
QString smallClassName(int run) {
    return run >= 1 && run <= 6 ? QString::fromUtf8(kNames[run - 1]) : QString();
}

void writeSmallClass(const QString& folder, bool withSecondTest) {
    const QDateTime at(QDate(2026, 3, 9), QTime(9, 0, 0));
    auto who = [](int n) {
        return StudentFields{QStringLiteral("T"), QStringLiteral("7а"), QString::number(n),
                             smallClassName(n)};
    };
    const QString excellent = QStringLiteral("Отличен (6.00)");
    const QString good = QStringLiteral("Добър (4.00)");
    const QString poor = QStringLiteral("Слаб (2.00)");
    // The runs start a minute apart. Run 6 has no grade and no questions, and it is written only
    // as started.
    const Run runs[] = {
        {who(1),
         at,
         100,
         excellent,
         {outcome(1, 2, 1, 2, 1, 10, "02000"), outcome(2, 1, 1, 1, 2, 5),
          outcome(3, 3, 1, 3, 1, 0)}},
        {who(2),
         at.addSecs(60),
         50,
         good,
         {outcome(1, 2, 1, 2, 1, 20, "00020"), outcome(2, 3, -1, 1, 2, 5),
          outcome(3, 3, 1, 3, 1, 1)}},
        {who(3),
         at.addSecs(120),
         50,
         good,
         {outcome(1, 1, -1, 2, 1, 30, "20000"), outcome(2, 1, 1, 1, 2, 5),
          outcome(3, 1, -1, 3, 1, 2)}},
        {who(4),
         at.addSecs(180),
         25,
         poor,
         {outcome(1, 3, -1, 2, 1, 40, "00002"), outcome(2, 0, 0, 1, 2, 5),
          outcome(3, 3, 1, 3, 1, 3)}},
        {who(5),
         at.addSecs(240),
         0,
         poor,
         {outcome(1, 1, -1, 2, 1, 50, "01110"), outcome(2, 2, -1, 1, 2, 6),
          outcome(3, 2, -1, 3, 1, 4)}},
        {who(6), at.addSecs(300), 0, QString(), {}},
    };

    const QString comma = QStringLiteral(","), tab = QStringLiteral("\t");
    QStringList first{titleRow(comma)};
    for (int i = 0; i < 3; ++i)
        first << runLines(runs[i], comma);
    put(folder + QStringLiteral("/T01.CSV"), first);
    put(folder + QStringLiteral("/copy/T01.CSV"), first);

    QStringList second;
    // Run 4 is not comma-separated but tab-separated. Between its records and run 5's, a line that
    // is no record is placed.
    second << runLines(runs[3], tab);
    second << QStringLiteral("това не е запис");
    second << runLines(runs[4], tab) << runLines(runs[5], tab, false);
    put(folder + QStringLiteral("/T02.TXT"), second);

    // The second test has code U, class 7б, a later date, and runs 30 seconds apart.
    if (withSecondTest) {
        const QDateTime later(QDate(2026, 3, 10), QTime(10, 30, 0));
        auto other = [](int n, const char* name) {
            return StudentFields{QStringLiteral("U"), QStringLiteral("7б"), QString::number(n),
                                 QString::fromUtf8(name)};
        };
        const Run u[] = {
            {other(1, "Жана Колева"),
             later,
             100,
             excellent,
             {outcome(1, 1, 1, 1, 1, 12), outcome(2, 2, 1, 2, 1, 15)}},
            {other(2, "Захари Маринов"),
             later.addSecs(30),
             50,
             good,
             {outcome(1, 1, 1, 1, 1, 14), outcome(2, 3, -1, 2, 1, 9)}},
        };
        QStringList lines{titleRow(comma)};
        for (const Run& r : u)
            lines << runLines(r, comma);
        put(folder + QStringLiteral("/U01.CSV"), lines);
    }
}

} // namespace orvanta::test
