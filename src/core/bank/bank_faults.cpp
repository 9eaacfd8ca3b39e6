#include "bank/bank_faults.h"

#include "bank/bank_loader.h"

#include <QRegularExpression>

namespace orvanta {

namespace {

using Field = BankPlace::Field;

BankPlace questionPlace(Field field, int q, int answer = 0) {
    return BankPlace{field, q, answer};
}

BankPlace testPlace(Field field) {
    return BankPlace{field, 0, 0};
}

// A question's entry: row 0 holds its supplementary text, the rows after it its content.
BankPlace entryPlace(int q, int row, Field whole, Field supplement, Field content) {
    if (q == 0)
        return testPlace(whole);
    if (row == 0)
        return questionPlace(supplement, q);
    return questionPlace(content, q, content == Field::Answer && row > 0 ? row : 0);
}

} // namespace

BankPlace placeOfFault(const QString& message) {
    // "List(entry), ред row: …", "List(entry): …" or "List, ред row: …".
    static const QRegularExpression shape(
        QStringLiteral("^(\\w+)(?:\\((\\d+)\\))?(?:, ред (\\d+))?:"));
    const QRegularExpressionMatch m = shape.match(message);
    if (!m.hasMatch())
        return {};
    const QString list = m.captured(1);
    const bool hasEntry = m.capturedLength(2) > 0;
    const int entry = m.captured(2).toInt();
    const int row = m.capturedLength(3) > 0 ? m.captured(3).toInt() : -1;

    if (list == QLatin1String("List_awtori")) {
        if (!hasEntry)
            return {};
        if (entry == 1)
            return testPlace(Field::StartInstructions);
        static const Field metadata[] = {Field::SubjectLine,   Field::TestTitle,
                                         Field::AuthorLine,    Field::CodeName,
                                         Field::QuestionCount, Field::AnswerCount};
        return testPlace(row >= 0 && row < 6 ? metadata[row] : Field::SubjectLine);
    }
    if (!hasEntry) {
        // The single-row lists name the question by their row.
        if (row < 0)
            return {};
        if (list == QLatin1String("Grafika_Spi_W"))
            return questionPlace(Field::QuestionPicture, row);
        if (row == 0)
            return {};
        if (list == QLatin1String("Grafika_Spi_O"))
            return questionPlace(Field::ExplanationPicture, row);
        return {};
    }
    if (list == QLatin1String("Text_wyp"))
        return entryPlace(entry, row, Field::Curriculum, Field::QuestionSupplement,
                          Field::QuestionText);
    if (list == QLatin1String("Distrak"))
        return entryPlace(entry, row, Field::Textbooks, Field::AnswerSupplement, Field::Answer);
    if (list == QLatin1String("Text_Opis"))
        return entryPlace(entry, row, Field::Reference, Field::HelpSupplement, Field::Explanation);
    if (list == QLatin1String("Otgowori")) {
        if (row < 1)
            return {};
        return questionPlace(entry == 0 ? Field::CorrectAnswer : Field::Weight, row);
    }
    if (list == QLatin1String("Grafika_W"))
        return questionPlace(Field::QuestionPicture, entry);
    if (list == QLatin1String("Grafika_O"))
        return questionPlace(Field::ExplanationPicture, entry);
    if (list == QLatin1String("List_font"))
        return testPlace(Field::Appearance);
    return {};
}

QVector<BankFault> bankFaults(const TestBank& bank) {
    QVector<BankFault> faults;
    for (const QString& message : checkBank(bank))
        faults.append({placeOfFault(message), message, true});
    // Legal, but a student cannot answer a question whose text or answers are not there.
    const int n = bank.questionCount();
    const int a = bank.answerCount();
    for (int q = 1; q <= n && q < bank.Text_wyp.size(); ++q) {
        auto remark = [&](const QString& text) {
            faults.append({placeOfFault(text), text, false});
        };
        if (bank.Text_wyp.at(q).size() > 1 && bank.questionText(q).trimmed().isEmpty())
            remark(QStringLiteral("Text_wyp(%1), ред 1: въпросът няма текст").arg(q));
        if (q >= bank.Distrak.size())
            continue;
        for (int k = 1; k <= a && k < bank.Distrak.at(q).size(); ++k) {
            if (bank.answerText(q, k).trimmed().isEmpty())
                remark(QStringLiteral("Distrak(%1), ред %2: отговорът е празен").arg(q).arg(k));
        }
    }
    return faults;
}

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
    const QString question = QStringLiteral("Въпрос %1, ").arg(p.question);
    switch (p.field) {
    case Field::QuestionText:
        return question + QStringLiteral("текст на въпроса");
    case Field::Answer:
        return p.answer > 0 ? question + QStringLiteral("отговор %1").arg(p.answer)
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
        return question.chopped(2);
    }
}

} // namespace orvanta
