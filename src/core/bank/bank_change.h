#pragma once
// One edit of a bank on the desk, kept whole so that it can be taken back and made again: the
// bank before and after it (the two copies share every list the edit left alone), and what it
// changed in the teacher's terms.

#include "bank/bank_place.h"
#include "bank/test_bank.h"

namespace orvanta {

struct BankChange {
    enum class Kind {
        Field,       // a text, a choice or a picture of the test or of one question
        AnswerCount, // the number of answers of every question
        Insert,      // a new question at place.question
        Remove,      // question place.question taken out
        Move,        // question place.question put at number `to`
    };
    // How a change moves the questions of the list, made or taken back.
    struct Shift {
        enum { None, Insert, Remove, Move } what = None;
        int question = 0;
        int to = 0; // Move: its number after
    };

    Kind kind = Kind::Field;
    BankPlace place;
    int to = 0;
    TestBank before;
    TestBank after;

    // What was changed, for the menu "Редактиране": "текст на въпрос 3".
    QString name() const;
    // Typing on in the same text field: next continues this change instead of being one more.
    bool continuedBy(const BankChange& next) const;
    Shift shift(bool back) const;
};

} // namespace orvanta
