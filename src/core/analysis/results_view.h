#pragma once
// What the teacher's view of a class shows: one test at a time, its runs narrowed to a class and
// a day, the figures of what is left, and the questions to look at named in words.

#include "analysis/results_statistics.h"
#include "bank/test_bank.h"

#include <QDate>
#include <QMap>

namespace orvanta::analysis {

// The tests of the runs, each once, in the order of the runs (the reader orders them by test).
QStringList testsOf(const QList<RunResult>& runs);

// The classes and the days of the runs of a test, each once: classes in the order of the runs,
// days from the earliest. A run whose file kept no start record has no day.
QStringList classesOf(const QList<RunResult>& runs, const QString& test);
QList<QDate> datesOf(const QList<RunResult>& runs, const QString& test);

// A narrowing of a test's runs; an empty class or an invalid date takes every one.
struct RunFilter {
    QString test;
    QString klass;
    QDate date;
};
QList<RunResult> filteredRuns(const QList<RunResult>& runs, const RunFilter& filter);

// A number with a decimal comma, as the teacher reads it: "0,48".
QString decimalText(double v, int decimals);
// A run's time as a clock: "4:05" or "1:02:03".
QString clockText(qint64 seconds);

// "твърде лесен, слабо различава"; empty when the question needs no second look.
QString flagWords(const QuestionStatistics& q);

// One line of the test's figures: runs, mean, median, standard deviation and reliability.
QString figuresLine(const TestStatistics& t);

// A question as its bank words it, for showing beside its figures.
struct BankQuestion {
    bool known = false; // the bank has the question
    QString text;
    QStringList answers; // bank answers 1..A
    int correctAnswer = 0;
    bool operator==(const BankQuestion&) const = default;
};
// The bank's question q, when the bank is of the test (code names compared in capitals).
BankQuestion bankQuestion(const TestBank& bank, const QString& test, int q);

// The questions of a test as its bank words them, by bank number; empty without a bank.
using QuestionTexts = QMap<int, BankQuestion>;
QuestionTexts questionTexts(const TestBank* bank, const TestStatistics& test);

} // namespace orvanta::analysis
