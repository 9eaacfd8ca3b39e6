#pragma once
// The bank checker's faults as the teacher's desk lists them: each with the field of the form
// it concerns, so that the teacher is taken to it, and remarks on texts left empty.

#include "bank/test_bank.h"

#include <QString>
#include <QVector>

namespace orvanta {

// A field of the desk's form: of the test as a whole, or of one question.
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
    int answer = 0;   // 1..A for an answer; 0 for the answers as a whole
    bool operator==(const BankPlace&) const = default;

    bool ofQuestion() const { return question > 0; }
};

struct BankFault {
    BankPlace place;
    QString text;         // the checker's message, naming list, entry and row
    bool blocking = true; // false: a remark; the program runs the bank as it is
};

// Where a message of checkBank points: its list, entry and row read back.
BankPlace placeOfFault(const QString& message);

// What the checker says of bank, then the questions and answers left empty.
QVector<BankFault> bankFaults(const TestBank& bank);

// The place in the teacher's words: "Въпрос 3, отговор 2", "Заглавие на теста".
QString placeName(const BankPlace& place);

} // namespace orvanta
