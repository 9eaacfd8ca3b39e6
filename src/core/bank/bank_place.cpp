/*
 * Turns the checker's faults into the texts the desk shows. A BankPlace is rendered in the
 * teacher's Bulgarian words, and a fault's line is that place, a dash and the message. The
 * fault-list helpers keep the order of the faults they are given.
 */
#include "bank/bank_place.h"

#include <algorithm>
#include <iterator>

namespace orvanta {

using Field = BankPlace::Field;

QStringList faultTexts(const BankFaults& faults) {
    QStringList texts;
    for (const BankFault& f : faults)
        texts << f.text;
    return texts;
}

BankFaults blockingFaults(const BankFaults& faults) {
    BankFaults blocking;
    std::copy_if(faults.begin(), faults.end(), std::back_inserter(blocking),
                 [](const BankFault& f) { return f.blocking; });
    return blocking;
}

// Fields of the test as a whole are settled by the first switch, whatever the question number.
// Question fields fall through to the second switch, which prefixes "Въпрос N, ". QuestionPicture
// with question 0 is the title picture, so it is tested before the prefix is built.
QString placeName(const BankPlace& p) {
    switch (p.field) {
    case Field::None:
        return QStringLiteral("Банката");
    case Field::SubjectLine:
        return QStringLiteral("Предмет");
    case Field::TestTitle:
        return QStringLiteral("Заглавие на теста");
    case Field::AuthorLine:
        return QStringLiteral("Автори");
    case Field::CodeName:
        return QStringLiteral("Кодово име");
    case Field::QuestionCount:
        return QStringLiteral("Брой въпроси");
    case Field::AnswerCount:
        return QStringLiteral("Отговори на въпрос");
    case Field::StartInstructions:
        return QStringLiteral("Указания в началото");
    case Field::Curriculum:
        return QStringLiteral("Очаквани резултати");
    case Field::Textbooks:
        return QStringLiteral("Одобрени учебници");
    case Field::Reference:
        return QStringLiteral("Информация за материала на теста");
    case Field::Appearance:
        return QStringLiteral("Външен вид");
    default:
        break;
    }
    if (p.field == Field::QuestionPicture && p.question == 0)
        return QStringLiteral("Заглавна картина");
    // For example, question 3, Answer, row 2 gives "Въпрос 3, отговор 2", while row 0 names the
    // answers as a whole.
    const QString question = QStringLiteral("Въпрос %1, ").arg(p.question);
    switch (p.field) {
    case Field::QuestionText:
        return question + QStringLiteral("текст на въпроса");
    case Field::Answer:
        return p.row > 0 ? question + QStringLiteral("отговор %1").arg(p.row)
                         : question + QStringLiteral("отговорите");
    case Field::CorrectAnswer:
        return question + QStringLiteral("верен отговор");
    case Field::Weight:
        return question + QStringLiteral("тежест");
    case Field::Explanation:
        return question + QStringLiteral("обяснение");
    case Field::QuestionSupplement:
        return question + QStringLiteral("помощен материал за въпроса");
    case Field::AnswerSupplement:
        return question + QStringLiteral("помощен материал за отговорите");
    case Field::HelpSupplement:
        return question + QStringLiteral("помощен материал");
    case Field::QuestionPicture:
        return question + QStringLiteral("картина към въпроса");
    case Field::ExplanationPicture:
        return question + QStringLiteral("картина към обяснението");
    default:
        // A field that has no name of its own drops the trailing ", " and leaves just "Въпрос 3".
        return question.chopped(2);
    }
}

QString faultLine(const BankFault& fault) {
    const QString place = placeName(fault.place);
    // When the message already begins with the place name, it is not repeated. Otherwise the line
    // reads e.g. "Заглавие на теста — <message>".
    return fault.text.startsWith(place) ? fault.text : place + QStringLiteral(" — ") + fault.text;
}

} // namespace orvanta
