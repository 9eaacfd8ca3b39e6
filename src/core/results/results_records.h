#pragma once
// The lines of a results file: start record, summary line, question records and the title row
// of a new file. Lines are returned without their line end.

#include "bank/test_bank.h"
#include "config/results_format.h"
#include "engine/run_state.h"

#include <QDateTime>
#include <QString>

namespace orvanta {

// Who took the test, as the records name it.
struct StudentFields {
    QString codeName;
    QString klass;
    QString number;
    QString name;
};

// Commas would split a field in two; they become blanks.
QString commasToBlanks(QString text);

// "12-01-2026" and "08:00:00".
QString startRecord(const StudentFields& who, const QDateTime& now, const QString& answerOrder,
                    const QString& separator);

// The percentage as the percent box shows it: " 62%".
QString percentText(qint16 percent);

QString summaryLine(const QString& percentText, const QString& grade, const QString& separator);

// What one question record says about bank question q.
struct QuestionOutcome {
    int question = 0;
    int answer = 0;   // bank answer number chosen, 0 when none
    int validity = 0; // 1 correct, −1 wrong, 0 not answered
    int correct = 0;  // bank number of the correct answer
    double weight = 0;
    qint32 seconds = 0;
    int attempts = 0;
    QString helpMarks;
};

// The outcome of bank question q in a run; only questions shown (givenAnswer ≥ 0) have one
// worth writing.
QuestionOutcome questionOutcome(const RunState& run, const TestBank& bank, int q);

QString questionRecord(const StudentFields& who, const QuestionOutcome& outcome,
                       const QString& separator);

// Column titles of the question records, each followed by the separator.
QString titleRow(const QString& separator);

} // namespace orvanta
