/*
 * Reads a bank folder's bank.json into a TestBank and checks it. loadBank opens the file, and
 * parseBank reads each list through Reader. Reader adds a Bulgarian message to the result's error
 * list for every problem and keeps reading, so a single pass reports all of them. checkBank works
 * in stages: first the metadata and the two counts, then list lengths against the count, then
 * per-question contents, the font list, code-page-1251 text and picture files. It stops after
 * either of the first two stages if that stage found faults, so the later stages can index safely.
 * Each fault carries a BankPlace, so the fault list can name the field concerned.
 */
#include "bank/bank_loader.h"

#include "platform/file_problem.h"
#include "text/cp1251.h"
#include "text/numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <functional>

namespace orvanta {

namespace {

// Shares the error list by reference with the load result; it never stops reading on a fault.
class Reader {
public:
    explicit Reader(QStringList& errors) : m_errors(errors) {}

    QStringList rows(const QJsonValue& v, const QString& where) {
        QStringList out;
        // A missing or non-array value gives an empty list plus one message naming where.
        if (!v.isArray()) {
            m_errors << QStringLiteral("%1: липсва или не е списък от редове").arg(where);
            return out;
        }
        const QJsonArray a = v.toArray();
        out.reserve(a.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            // A row that is not a string is reported but still appended, as the empty text
            // toString gives, so the indices of the following rows stay in place.
            if (!a.at(i).isString())
                m_errors << QStringLiteral("%1, ред %2: не е текст").arg(where).arg(i);
            out << a.at(i).toString();
        }
        return out;
    }

    // Each entry is read with rows(), labelled like "Text_wyp(3)", so messages name the entry.
    QVector<QStringList> collection(const QJsonObject& root, const QString& name) {
        QVector<QStringList> out;
        const QJsonValue v = root.value(name);
        if (!v.isArray()) {
            m_errors << QStringLiteral("%1: липсва или не е списък от записи").arg(name);
            return out;
        }
        const QJsonArray a = v.toArray();
        for (qsizetype q = 0; q < a.size(); ++q)
            out << rows(a.at(q), QStringLiteral("%1(%2)").arg(name).arg(q));
        return out;
    }

    QMap<int, BankPicture> pictures(const QJsonObject& root, const QString& name,
                                    const QString& folder) {
        QMap<int, BankPicture> out;
        const QJsonValue v = root.value(name);
        // A missing picture table is not an error: the bank simply has no pictures of that kind.
        if (v.isUndefined())
            return out;
        if (!v.isObject()) {
            m_errors << QStringLiteral("%1: не е таблица от картини").arg(name);
            return out;
        }
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString where = QStringLiteral("%1(%2)").arg(name, it.key());
            bool ok = false;
            // The table's keys are question numbers written as text.
            const int q = it.key().toInt(&ok);
            // A value that is not an object gives an empty object, which then fails the check
            // below.
            const QJsonObject p = it.value().toObject();
            const QJsonArray outer = p.value(QStringLiteral("outer")).toArray();
            const QJsonArray inner = p.value(QStringLiteral("inner")).toArray();
            const QString file = p.value(QStringLiteral("file")).toString();
            // The entry is skipped when the key is not a number, is negative, has no file name, or
            // either size is not a pair. Example: "outer": [100] fails.
            if (!ok || q < 0 || file.isEmpty() || outer.size() != 2 || inner.size() != 2) {
                m_errors << QStringLiteral("%1: нужни са номер на въпрос, \"file\", \"outer\" "
                                           "[ширина, височина] и \"inner\" [ширина, височина]")
                                .arg(where);
                continue;
            }
            BankPicture pic;
            // The path is joined to the bank folder, so pictures resolve to the folder the bank
            // was read from.
            pic.path = folder + QLatin1Char('/') + file;
            pic.box = {outer[0].toInt(), outer[1].toInt(), inner[0].toInt(), inner[1].toInt()};
            // Example: outer [100, 80] with inner [120, 60] is reported because the outer width is
            // smaller. The picture is still inserted below.
            if (pic.box.innerWidth <= 0 || pic.box.innerHeight <= 0 ||
                pic.box.outerWidth < pic.box.innerWidth ||
                pic.box.outerHeight < pic.box.innerHeight)
                m_errors << QStringLiteral("%1: размерите на рамката не са положителни или "
                                           "вътрешните са по-големи от външните")
                                .arg(where);
            out.insert(q, pic);
        }
        return out;
    }

private:
    QStringList& m_errors;
};

// What the JSON reader found, in the teacher's words: its own are English.
QString jsonProblem(QJsonParseError::ParseError e) {
    switch (e) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("незатворен обект (липсва „}“)");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("незатворен списък (липсва „]“)");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("незатворен текст (липсват кавички)");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("липсва „:“ след име");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("липсва запетая между стойности");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("неправилна последователност с „\\“");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("текст, който не е в UTF-8");
    case QJsonParseError::IllegalNumber:
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("неправилно число");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("твърде дълбоко вложени стойности");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("файлът е твърде голям");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("след края на данните има още знаци");
    default:
        return QStringLiteral("неочаквана стойност");
    }
}

} // namespace

// When the file cannot be opened, the result has one error and a default bank.
BankLoadResult loadBank(const QString& folder) {
    BankLoadResult result;
    QFile file(folder + QLatin1Char('/') + QLatin1String(kBankFileName));
    if (!file.open(QIODevice::ReadOnly)) {
        result.errors << QStringLiteral("%1: не може да се отвори (%2)")
                             .arg(QDir::toNativeSeparators(file.fileName()),
                                  platform::fileProblem(file, platform::FileAccess::Read));
        return result;
    }
    // The folder is passed on so picture paths can be built from it.
    return parseBank(file.readAll(), folder);
}

BankLoadResult parseBank(const QByteArray& json, const QString& folder) {
    BankLoadResult result;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // A parse failure leaves doc null and is described by jsonProblem. Valid JSON that is not an
    // object, such as an array, gets the "not a JSON object" text instead.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        result.errors << QStringLiteral("%1: грешка в JSON при знак %2: %3")
                             .arg(QLatin1String(kBankFileName))
                             .arg(parseError.offset)
                             .arg(doc.isNull() ? jsonProblem(parseError.error)
                                               : QStringLiteral("файлът не е JSON обект"));
        return result;
    }
    const QJsonObject root = doc.object();
    Reader r(result.errors);
    TestBank& b = result.bank;

    // A missing key reads as an empty array and is reported. With three lists, the error is given
    // and the first two are still read.
    const QJsonArray awtori = root.value(QStringLiteral("List_awtori")).toArray();
    if (awtori.size() != 2)
        result.errors << QStringLiteral("List_awtori: нужни са два списъка (0 и 1)");
    for (int i = 0; i < 2 && i < awtori.size(); ++i)
        b.List_awtori[i] = r.rows(awtori.at(i), QStringLiteral("List_awtori(%1)").arg(i));

    b.Text_wyp = r.collection(root, QStringLiteral("Text_wyp"));
    b.Distrak = r.collection(root, QStringLiteral("Distrak"));
    b.Text_Opis = r.collection(root, QStringLiteral("Text_Opis"));

    const QJsonArray otg = root.value(QStringLiteral("Otgowori")).toArray();
    if (otg.size() != 2)
        result.errors << QStringLiteral("Otgowori: нужни са два списъка (0 и 1)");
    for (int i = 0; i < 2 && i < otg.size(); ++i)
        b.Otgowori[i] = r.rows(otg.at(i), QStringLiteral("Otgowori(%1)").arg(i));

    b.Grafika_Spi_W =
        r.rows(root.value(QStringLiteral("Grafika_Spi_W")), QStringLiteral("Grafika_Spi_W"));
    b.Grafika_Spi_O =
        r.rows(root.value(QStringLiteral("Grafika_Spi_O")), QStringLiteral("Grafika_Spi_O"));
    // Unlike the lists above, the picture tables may be absent.
    b.Grafika_W = r.pictures(root, QStringLiteral("Grafika_W"), folder);
    b.Grafika_O = r.pictures(root, QStringLiteral("Grafika_O"), folder);
    b.List_font = r.rows(root.value(QStringLiteral("List_font")), QStringLiteral("List_font"));
    return result;
}

// An empty result means the code name is usable; otherwise the first problem found is returned.
// Examples: "a/b" fails on the slash, "Test." fails on the trailing dot, and "con.txt" fails
// because its stem is CON.
QString codeNameProblem(const QString& codeName) {
    if (codeName.isEmpty())
        return QStringLiteral("кодовото име е празно");
    const QString reserved = QStringLiteral("/\\<>:\"|?*");
    for (QChar c : codeName) {
        if (reserved.contains(c))
            return QStringLiteral("кодовото име „%1“ съдържа „%2“, а в име на файл не може да "
                                  "има / \\ < > : \" | ? *")
                .arg(codeName, QString(c));
        // Control characters are refused and reported by their code.
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("кодовото име съдържа управляващ знак (код %1)").arg(c.unicode());
    }
    if (codeName.endsWith(u'.') || codeName.endsWith(u' '))
        return QStringLiteral("кодовото име „%1“ завършва с точка или интервал, които Windows "
                              "маха от името на файла")
            .arg(codeName);
    // Windows takes these for devices whatever follows the first dot: CON.CFG is no file.
    const QString stem = codeName.section(u'.', 0, 0).trimmed().toUpper();
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|(COM|LPT)[0-9\u00B9\u00B2\u00B3])$"));
    if (device.match(stem).hasMatch())
        return QStringLiteral("кодовото име „%1“ е име на устройство в Windows (CON, PRN, AUX, "
                              "NUL, COM0..COM9, LPT0..LPT9) и не може да е име на файл")
            .arg(codeName);
    return QString();
}

namespace {

using Field = BankPlace::Field;

// The field a row of the metadata list is.
BankPlace metadataPlace(int row) {
    // Rows 0..5 map in order. Any other row, such as an extra row reached by the encoding check,
    // falls back to SubjectLine.
    static const Field fields[] = {Field::SubjectLine, Field::TestTitle,     Field::AuthorLine,
                                   Field::CodeName,    Field::QuestionCount, Field::AnswerCount};
    return {row >= 0 && row < 6 ? fields[row] : Field::SubjectLine};
}

// A row of a question's entry in one of the three collections: row 0 is the entry's
// supplementary text, the rows after it its content; entry 0 is a whole text of the test.
// row −1: the entry as a whole.
BankPlace entryPlace(int q, int row, Field whole, Field supplement, Field content) {
    // Entry 0 is a whole text, and its place rows are shifted by one so that 0 means the whole
    // text: Text_wyp(0) row 2 becomes Curriculum row 3, and row −1 becomes row 0.
    if (q == 0)
        return {whole, 0, row >= 0 ? row + 1 : 0};
    if (row == 0)
        return {supplement, q};
    // The question text is a single row, so its place carries no row. For answers and explanations
    // row k stays k, and −1 becomes 0.
    if (content == Field::QuestionText)
        return {content, q};
    return {content, q, std::max(row, 0)};
}

BankPlace textPlace(int q, int row) {
    return entryPlace(q, row, Field::Curriculum, Field::QuestionSupplement, Field::QuestionText);
}
BankPlace answersPlace(int q, int row) {
    return entryPlace(q, row, Field::Textbooks, Field::AnswerSupplement, Field::Answer);
}
BankPlace explanationPlace(int q, int row) {
    return entryPlace(q, row, Field::Reference, Field::HelpSupplement, Field::Explanation);
}

// The checker's faults, each added with its place as it is found.
class Faults {
public:
    BankFaults list;

    void add(const BankPlace& place, const QString& text) { list.append({place, text, true}); }

    // Every row that code page 1251 cannot encode is reported at placeOf(row). Example: a bad
    // character in Text_wyp(3) row 1 is reported at question 3's text.
    void encodable(const QStringList& rows, const QString& where,
                   const std::function<BankPlace(int)>& placeOf) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (!cp1251::canEncode(rows.at(i)))
                add(placeOf(int(i)), QStringLiteral("%1, ред %2: знак извън кодовата таблица 1251")
                                         .arg(where)
                                         .arg(i));
        }
    }
};

} // namespace

BankFaults checkBank(const TestBank& b) {
    Faults e;
    const QStringList& meta = b.List_awtori[0];
    // Rows 3..5 are read next, so with fewer than six rows the check stops here.
    if (meta.size() < 6) {
        e.add(metadataPlace(0),
              QStringLiteral("List_awtori(0): нужни са редове 0..5, има %1").arg(meta.size()));
        return e.list;
    }
    // Each count is read as an optional, empty when the text is not a number from 0 to 255.
    const auto rawN = TestBank::metadataCount(meta.at(4));
    const auto rawA = TestBank::metadataCount(meta.at(5));
    if (!rawN)
        e.add(metadataPlace(4),
              QStringLiteral("List_awtori(0), ред 4: броят въпроси не е число от 0 до 255"));
    if (!rawA)
        e.add(metadataPlace(5),
              QStringLiteral("List_awtori(0), ред 5: броят отговори не е число от 0 до 255"));
    if (const QString why = codeNameProblem(meta.at(3)); !why.isEmpty())
        e.add(metadataPlace(3), QStringLiteral("List_awtori(0), ред 3: ") + why);
    // When a count or the code name is bad, the checks stop: n and a are needed to size every
    // check that follows.
    if (!e.list.isEmpty())
        return e.list;
    const int n = b.questionCount();
    const int a = b.answerCount();

    // Lists out of step with the count: a fault of the bank as a whole.
    auto needEntries = [&](const QVector<QStringList>& c, const char* name) {
        if (c.size() < n + 1)
            e.add({}, QStringLiteral("%1: нужни са записи 0..%2, има %3")
                          .arg(QLatin1String(name))
                          .arg(n)
                          .arg(c.size()));
        else if (c.size() > n + 1)
            e.add({}, QStringLiteral("%1: записите са %2, а въпросите са %3")
                          .arg(QLatin1String(name))
                          .arg(c.size() - 1)
                          .arg(n));
    };
    needEntries(b.Text_wyp, "Text_wyp");
    needEntries(b.Distrak, "Distrak");
    needEntries(b.Text_Opis, "Text_Opis");
    // The row lists need at least n+1 rows; extra rows are not reported.
    auto needRows = [&](const QStringList& l, const char* name) {
        if (l.size() < n + 1)
            e.add({}, QStringLiteral("%1: нужни са редове 0..%2, има %3")
                          .arg(QLatin1String(name))
                          .arg(n)
                          .arg(l.size()));
    };
    needRows(b.Otgowori[0], "Otgowori(0)");
    needRows(b.Otgowori[1], "Otgowori(1)");
    needRows(b.Grafika_Spi_W, "Grafika_Spi_W");
    needRows(b.Grafika_Spi_O, "Grafika_Spi_O");
    // Stopping here ensures every at(q) below, for q up to n, is within range.
    if (!e.list.isEmpty())
        return e.list;

    // Every entry needs row 0, its supplement or the start of its whole text.
    for (int q = 0; q <= n; ++q) {
        if (b.Text_wyp.at(q).isEmpty())
            e.add(textPlace(q, -1), QStringLiteral("Text_wyp(%1): нужен е поне ред 0").arg(q));
        if (b.Distrak.at(q).isEmpty())
            e.add(answersPlace(q, -1), QStringLiteral("Distrak(%1): нужен е поне ред 0").arg(q));
        if (b.Text_Opis.at(q).isEmpty())
            e.add(explanationPlace(q, -1),
                  QStringLiteral("Text_Opis(%1): нужен е поне ред 0").arg(q));
    }
    const BankPlace title{Field::QuestionPicture, 0};
    // A positive flag without a title picture is a fault. A picture whose flag is 0 is not
    // checked.
    if (!strictNumber(b.Grafika_Spi_W.at(0)))
        e.add(title, QStringLiteral("Grafika_Spi_W, ред 0: не е число"));
    else if (b.questionPictureFlag(0) > 0 && !b.questionPicture(0))
        e.add(title, QStringLiteral("Grafika_W(0): заглавната картина липсва, а редът ѝ е над 0"));

    for (int q = 1; q <= n; ++q) {
        if (b.Text_wyp.at(q).size() < 2)
            e.add({Field::QuestionText, q},
                  QStringLiteral("Text_wyp(%1), ред 1: липсва текстът на въпроса").arg(q));
        // Each question needs its supplement plus a answer rows.
        if (b.Distrak.at(q).size() < a + 1)
            e.add({Field::Answer, q}, QStringLiteral("Distrak(%1): нужни са редове 0..%2, има %3")
                                          .arg(q)
                                          .arg(a)
                                          .arg(b.Distrak.at(q).size()));
        const auto correct = strictNumber(b.Otgowori[0].at(q));
        // The correct answer must be a whole number from 1 to a: with a = 4, "2.5", "0" and "5"
        // all fail.
        if (!correct || *correct < 1 || *correct > a || *correct != std::floor(*correct))
            e.add({Field::CorrectAnswer, q},
                  QStringLiteral("Otgowori(0), ред %1: верният отговор трябва да е цяло число "
                                 "от 1 до %2")
                      .arg(q)
                      .arg(a));
        // The weight may be any number.
        if (!strictNumber(b.Otgowori[1].at(q)))
            e.add({Field::Weight, q},
                  QStringLiteral("Otgowori(1), ред %1: тежестта не е число").arg(q));
        const BankPlace questionPicture{Field::QuestionPicture, q};
        if (!strictNumber(b.Grafika_Spi_W.at(q)))
            e.add(questionPicture, QStringLiteral("Grafika_Spi_W, ред %1: не е число").arg(q));
        else if (b.questionPictureFlag(q) > 0 && !b.questionPicture(q))
            e.add(questionPicture,
                  QStringLiteral("Grafika_W(%1): картината липсва, а редът ѝ е над 0").arg(q));
        const BankPlace explanationPicture{Field::ExplanationPicture, q};
        if (!strictNumber(b.Grafika_Spi_O.at(q)))
            e.add(explanationPicture, QStringLiteral("Grafika_Spi_O, ред %1: не е число").arg(q));
        else if (b.explanationPictureFlag(q) > 0 && !b.explanationPicture(q))
            e.add(explanationPicture,
                  QStringLiteral("Grafika_O(%1): картината липсва, а редът ѝ е над 0").arg(q));
    }
    // The appearance list needs rows 0..18.
    if (b.List_font.size() < 19)
        e.add({Field::Appearance},
              QStringLiteral("List_font: нужни са редове 0..18, има %1").arg(b.List_font.size()));

    e.encodable(meta, QStringLiteral("List_awtori(0)"), metadataPlace);
    e.encodable(b.List_awtori[1], QStringLiteral("List_awtori(1)"), [](int row) {
        return BankPlace{Field::StartInstructions, 0, row + 1};
    });
    for (int q = 0; q <= n; ++q) {
        e.encodable(b.Text_wyp.at(q), QStringLiteral("Text_wyp(%1)").arg(q),
                    [q](int row) { return textPlace(q, row); });
        e.encodable(b.Distrak.at(q), QStringLiteral("Distrak(%1)").arg(q),
                    [q](int row) { return answersPlace(q, row); });
        e.encodable(b.Text_Opis.at(q), QStringLiteral("Text_Opis(%1)").arg(q),
                    [q](int row) { return explanationPlace(q, row); });
    }
    // Row 0 of the two answer lists belongs to no question.
    auto questionRow = [](Field field) {
        // Row 0 of Otgowori belongs to no question, so it maps to an empty place.
        return [field](int row) { return row >= 1 ? BankPlace{field, row} : BankPlace{}; };
    };
    e.encodable(b.Otgowori[0], QStringLiteral("Otgowori(0)"), questionRow(Field::CorrectAnswer));
    e.encodable(b.Otgowori[1], QStringLiteral("Otgowori(1)"), questionRow(Field::Weight));
    for (const auto& [name, field, set] :
         {std::tuple{"Grafika_W", Field::QuestionPicture, &b.Grafika_W},
          std::tuple{"Grafika_O", Field::ExplanationPicture, &b.Grafika_O}}) {
        for (auto it = set->begin(); it != set->end(); ++it) {
            // Only whether the file exists is checked here; the message includes the full path.
            if (!QFileInfo::exists(it->path))
                e.add({field, it.key()}, QStringLiteral("%1(%2): файлът %3 липсва")
                                             .arg(QLatin1String(name))
                                             .arg(it.key())
                                             .arg(it->path));
        }
    }
    return e.list;
}

} // namespace orvanta
