#pragma once
// Where something of a test bank is, in the teacher's terms rather than the lists': a field of
// the test or of one question, and its row. The checker's faults carry one, so that the desk
// takes the teacher to the field, and the desk's edits name the field they change.

#include <QString>
#include <QStringList>
#include <QVector>

namespace orvanta {

struct BankPlace {
    enum Field {
        None, // the bank as a whole: nothing to take the teacher to
        SubjectLine,
        TestTitle,
        AuthorLine,
        CodeName,
        QuestionCount,
        AnswerCount,
        StartInstructions,
        Curriculum,
        Textbooks,
        Reference,
        Appearance,
        QuestionText,
        Answer,
        CorrectAnswer,
        Weight,
        Explanation,
        QuestionSupplement,
        AnswerSupplement,
        HelpSupplement,
        QuestionPicture, // question 0: the title picture
        ExplanationPicture,
    };
    Field field = None;
    int question = 0; // 1..N for a question's field, 0 for the test's
    // For an answer its number 1..A; for a text of several rows (an explanation, a whole
    // text) the row from 1. 0: the field as a whole.
    int row = 0;
    bool operator==(const BankPlace&) const = default;

    bool ofQuestion() const { return question > 0; }
};

struct BankFault {
    BankPlace place;
    QString text;         // the checker's message, naming list, entry and row
    bool blocking = true; // false: a remark; the program runs the bank as it is
};
using BankFaults = QVector<BankFault>;

// The messages of the faults, in their order.
QStringList faultTexts(const BankFaults& faults);
// Those of them that keep the bank out of a program.
BankFaults blockingFaults(const BankFaults& faults);

// The place in the teacher's words: "Въпрос 3, отговор 2", "Заглавие на теста".
QString placeName(const BankPlace& place);
// A fault as the desk lists it: its place, then its message, unless the message names the place
// itself.
QString faultLine(const BankFault& fault);

} // namespace orvanta
