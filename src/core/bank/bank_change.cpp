#include "bank/bank_change.h"

namespace orvanta {

using Field = BankPlace::Field;

QString BankChange::name() const {
    switch (kind) {
    case Kind::AnswerCount:
        return QStringLiteral("брой отговори");
    case Kind::Insert:
        return QStringLiteral("нов въпрос %1").arg(place.question);
    case Kind::Remove:
        return QStringLiteral("премахнат въпрос %1").arg(place.question);
    case Kind::Move:
        return QStringLiteral("въпрос %1 на място %2").arg(place.question).arg(to);
    case Kind::Field:
        break;
    }
    // The row of a text of several rows is no more than where the typing began.
    QString words =
        placeName({place.field, place.question, place.field == Field::Answer ? place.row : 0});
    // It reads on after "Отмени" and "Върни".
    words[0] = words[0].toLower();
    return words;
}

bool BankChange::continuedBy(const BankChange& next) const {
    // A choice or a picture is one step each, however quickly they follow.
    const bool typed = place.field != Field::CorrectAnswer &&
                       place.field != Field::QuestionPicture &&
                       place.field != Field::ExplanationPicture;
    return kind == Kind::Field && next.kind == Kind::Field && next.place == place && typed;
}

BankChange::Shift BankChange::shift(bool back) const {
    const int q = place.question;
    switch (kind) {
    case Kind::Insert:
        return {back ? Shift::Remove : Shift::Insert, q, 0};
    case Kind::Remove:
        return {back ? Shift::Insert : Shift::Remove, q, 0};
    case Kind::Move:
        return back ? Shift{Shift::Move, to, q} : Shift{Shift::Move, q, to};
    case Kind::Field:
    case Kind::AnswerCount:
        break;
    }
    return {};
}

} // namespace orvanta
