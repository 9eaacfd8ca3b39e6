/*
 * Edits a TestBank in place. The helpers rowOf and entryOf grow a list on demand, so a setter for
 * a row or entry beyond the list's end writes it instead of failing. The structural edits (insert,
 * remove, move) first call fillQuestionLists, so that every per-question collection and row list
 * has entries 0..N. They then shift each of them by the same index and renumber both picture maps
 * with the same mapping, so a question keeps its texts, answers, flags and pictures together.
 * fieldText and setFieldText route a BankPlace to a metadata row, a whole text, a supplement or a
 * per-question field, in that order.
 */
#include "bank/bank_edit.h"

#include <algorithm>
#include <functional>

namespace orvanta {

namespace {

// Rows of List_awtori(0) that hold the two counts, and how many metadata rows exist (0..5);
// setQuestionCount writes row 4 and setAnswerCount writes row 5.
constexpr int kCountRow = 4;
constexpr int kAnswerCountRow = 5;
constexpr int kMetadataRows = 6;

// The values written to the flag lists: "0" without a picture, "1" with one.
const QString kNoPicture = QStringLiteral("0");
const QString kPicture = QStringLiteral("1");

// Row k of list, appending empty rows until it exists: a list of 2 rows asked for k = 4 grows to 5
// rows, and row 4 is returned for writing.
QString& rowOf(QStringList& list, int k) {
    while (list.size() <= k)
        list.append(QString());
    return list[k];
}

// Entry q of a collection, grown with empty entries the same way as rowOf grows rows.
QStringList& entryOf(QVector<QStringList>& collection, int q) {
    while (collection.size() <= q)
        collection.append(QStringList());
    return collection[q];
}

// Pads the list to at least `rows` rows and never shortens it.
void fillRows(QStringList& list, int rows) {
    while (list.size() < rows)
        list.append(QString());
}

// The Question kind selects the W lists (Grafika_W, Grafika_Spi_W); the Explanation kind selects
// the O lists.
QMap<int, BankPicture>& pictureSet(TestBank& bank, PictureKind kind) {
    return kind == PictureKind::Question ? bank.Grafika_W : bank.Grafika_O;
}

QStringList& flagList(TestBank& bank, PictureKind kind) {
    return kind == PictureKind::Question ? bank.Grafika_Spi_W : bank.Grafika_Spi_O;
}

// The pictures under their new question numbers; a number mapped to 0 or below goes.
void renumberPictures(QMap<int, BankPicture>& set, const std::function<int(int)>& newNumber) {
    // A fresh map is built instead of re-keying in place, so shifting key 3 to 4 cannot overwrite
    // the picture still at 4 before that one has moved.
    QMap<int, BankPicture> renumbered;
    for (auto it = set.cbegin(); it != set.cend(); ++it) {
        // The title picture is no question's.
        const int q = it.key() == 0 ? 0 : newNumber(it.key());
        // Key 0 is always kept at 0. A question picture is kept only when its new number is
        // positive; removeQuestion maps the removed question to 0, which drops it.
        if (it.key() == 0 || q > 0)
            renumbered.insert(q, it.value());
    }
    set = renumbered;
}

// Both sets take the same mapping, so a question's own picture and its explanation picture move
// together.
void renumberAllPictures(TestBank& bank, const std::function<int(int)>& newNumber) {
    renumberPictures(bank.Grafika_W, newNumber);
    renumberPictures(bank.Grafika_O, newNumber);
}

// The per-question single-row lists, each indexed by question number.
QVector<QStringList*> rowLists(TestBank& bank) {
    return {&bank.Otgowori[0], &bank.Otgowori[1], &bank.Grafika_Spi_W, &bank.Grafika_Spi_O};
}

// Collections whose entries are whole lists of rows, one entry per question; structural edits move
// or remove a whole entry.
QVector<QVector<QStringList>*> collections(TestBank& bank) {
    return {&bank.Text_wyp, &bank.Distrak, &bank.Text_Opis};
}

void setQuestionCount(TestBank& bank, int n) {
    rowOf(bank.List_awtori[0], kCountRow) = QString::number(n);
}

} // namespace

// Entry 0 of each collection gets one row. A question entry gets 2 rows in Text_wyp (supplement,
// question text), a+1 in Distrak (supplement, answers 1..a) and 1 in Text_Opis. Example: with n =
// 5 and a = 4, Distrak gets entries 0..5, entry 0 with 1 row and the others with 5 rows each.
void fillQuestionLists(TestBank& bank) {
    fillRows(bank.List_awtori[0], kMetadataRows);
    fillRows(bank.List_awtori[1], 1);
    const int n = bank.questionCount();
    const int a = bank.answerCount();
    for (int q = 0; q <= n; ++q) {
        fillRows(entryOf(bank.Text_wyp, q), q == 0 ? 1 : 2);
        fillRows(entryOf(bank.Distrak, q), q == 0 ? 1 : a + 1);
        fillRows(entryOf(bank.Text_Opis, q), 1);
    }
    fillRows(bank.Otgowori[0], n + 1);
    fillRows(bank.Otgowori[1], n + 1);
    // A missing flag row follows the picture set: the pictures are what the teacher sees.
    for (PictureKind kind : {PictureKind::Question, PictureKind::Explanation}) {
        QStringList& flags = flagList(bank, kind);
        // Existing flag rows are kept even when they disagree with the picture set; only the rows
        // added here are taken from it.
        for (int q = int(flags.size()); q <= n; ++q)
            flags.append(pictureSet(bank, kind).contains(q) ? kPicture : kNoPicture);
    }
}

// Example: with n = 6 and at = 3, old questions 3..6 become 4..7, their pictures are re-keyed from
// 3 to 4 and so on, the new empty question sits at 3, and the count becomes 7. at = n+1 appends
// the question.
bool insertQuestion(TestBank& bank, int at) {
    const int n = bank.questionCount();
    if (n >= kMostQuestions || at < 1 || at > n + 1)
        return false;
    // The lists are filled before the insert, so inserting at index `at` lands at the same
    // question in every list.
    fillQuestionLists(bank);
    const int a = bank.answerCount();
    // Two rows: the supplement (row 0) and the question text (row 1).
    bank.Text_wyp.insert(at, QStringList(2, QString()));
    bank.Distrak.insert(at, QStringList(a + 1, QString()));
    bank.Text_Opis.insert(at, QStringList(1, QString()));
    // Correct answer "1" and weight "1" for the new question.
    bank.Otgowori[0].insert(at, QStringLiteral("1"));
    bank.Otgowori[1].insert(at, QStringLiteral("1"));
    bank.Grafika_Spi_W.insert(at, kNoPicture);
    bank.Grafika_Spi_O.insert(at, kNoPicture);
    renumberAllPictures(bank, [at](int q) { return q >= at ? q + 1 : q; });
    setQuestionCount(bank, n + 1);
    return true;
}

// Example: with n = 7 and q = 2, the pictures of question 2 are dropped and those of 3..7 become
// 2..6; the count becomes 6.
bool removeQuestion(TestBank& bank, int q) {
    const int n = bank.questionCount();
    // A bank at kFewestQuestions or below is refused, so this never takes the count under that
    // bound.
    if (n <= kFewestQuestions || q < 1 || q > n)
        return false;
    fillQuestionLists(bank);
    for (QVector<QStringList>* c : collections(bank))
        c->removeAt(q);
    for (QStringList* list : rowLists(bank))
        list->removeAt(q);
    renumberAllPictures(bank, [q](int k) { return k == q ? 0 : k > q ? k - 1 : k; });
    setQuestionCount(bank, n - 1);
    return true;
}

// The question count is unchanged. Example: moving from 2 to 5 puts old 2 at 5 and shifts old 3, 4
// and 5 down to 2, 3 and 4. The picture mapping below matches how the lists' move places the
// entries.
bool moveQuestion(TestBank& bank, int from, int to) {
    const int n = bank.questionCount();
    if (from < 1 || from > n || to < 1 || to > n || from == to)
        return false;
    fillQuestionLists(bank);
    for (QVector<QStringList>* c : collections(bank))
        c->move(from, to);
    for (QStringList* list : rowLists(bank))
        list->move(from, to);
    renumberAllPictures(bank, [from, to](int k) {
        if (k == from)
            return to;
        if (from < to && k > from && k <= to)
            return k - 1;
        if (from > to && k >= to && k < from)
            return k + 1;
        return k;
    });
    return true;
}

void setAnswerCount(TestBank& bank, int answers) {
    // Out-of-range requests are clamped: 9 becomes 6 and 1 becomes 2.
    const int a = std::clamp(answers, kFewestAnswers, kMostAnswers);
    // The fill runs before the new count is written, so it pads answers to the old count; the loop
    // below then pads or trims to the new one.
    fillQuestionLists(bank);
    rowOf(bank.List_awtori[0], kAnswerCountRow) = QString::number(a);
    const int n = bank.questionCount();
    // Entry 0 (the textbooks text) is left alone, because the loop starts at question 1.
    for (int q = 1; q <= n; ++q) {
        QStringList& rows = bank.Distrak[q];
        fillRows(rows, a + 1);
        // Each entry is kept at row 0 plus a answer rows; answers beyond a are lost.
        rows = rows.mid(0, a + 1);
    }
}

void setMetadata(TestBank& bank, MetadataRow row, const QString& text) {
    rowOf(bank.List_awtori[0], row) = text;
}

QStringList wholeText(const TestBank& bank, WholeText which) {
    switch (which) {
    case WholeText::StartInstructions:
        return bank.startInstructions();
    case WholeText::Textbooks:
        return bank.textbookList();
    case WholeText::Curriculum:
        return bank.curriculumText();
    case WholeText::Reference:
        return bank.referenceText();
    }
    // Reached only for a value outside the enum.
    return {};
}

// Three of the whole texts are entry 0 of a per-question collection, and they are replaced whole.
void setWholeText(TestBank& bank, WholeText which, const QStringList& rows) {
    switch (which) {
    case WholeText::StartInstructions:
        bank.List_awtori[1] = rows;
        break;
    case WholeText::Textbooks:
        entryOf(bank.Distrak, 0) = rows;
        break;
    case WholeText::Curriculum:
        entryOf(bank.Text_wyp, 0) = rows;
        break;
    case WholeText::Reference:
        entryOf(bank.Text_Opis, 0) = rows;
        break;
    }
}

// Row 1 holds the question text, because row 0 is the question's supplement.
void setQuestionText(TestBank& bank, int q, const QString& text) {
    rowOf(entryOf(bank.Text_wyp, q), 1) = text;
}

void setAnswerText(TestBank& bank, int q, int k, const QString& text) {
    rowOf(entryOf(bank.Distrak, q), k) = text;
}

// The answer's number is stored as text in the correct-answer list.
void setCorrectAnswer(TestBank& bank, int q, int k) {
    rowOf(bank.Otgowori[0], q) = QString::number(k);
}

void setWeight(TestBank& bank, int q, const QString& text) {
    rowOf(bank.Otgowori[1], q) = text;
}

void setExplanation(TestBank& bank, int q, const QStringList& rows) {
    QStringList& entry = entryOf(bank.Text_Opis, q);
    // Row 0 (the help supplement) is kept, or an empty one is made if it is missing. Example:
    // ["help","a","b"] with rows ["c"] becomes ["help","c"].
    entry = QStringList{entry.value(0)} + rows;
}

QString supplement(const TestBank& bank, int q, Supplement which) {
    switch (which) {
    case Supplement::Question:
        return bank.questionSupplement(q);
    case Supplement::Answers:
        return bank.answerSupplement(q);
    case Supplement::Help:
        return bank.helpSupplement(q);
    }
    return {};
}

void setSupplement(TestBank& bank, int q, Supplement which, const QString& text) {
    QVector<QStringList>& c = which == Supplement::Question  ? bank.Text_wyp
                              : which == Supplement::Answers ? bank.Distrak
                                                             : bank.Text_Opis;
    // Row 0 of the question's entry in the chosen collection, the entry grown if needed.
    rowOf(entryOf(c, q), 0) = text;
}

const BankPicture* picture(const TestBank& bank, PictureKind kind, int q) {
    return kind == PictureKind::Question ? bank.questionPicture(q) : bank.explanationPicture(q);
}

void setPicture(TestBank& bank, PictureKind kind, int q, const std::optional<BankPicture>& p) {
    // Entry 0 of the explanation pictures is the viewer's box, never a bank picture.
    if (q < 0 || (kind == PictureKind::Explanation && q == 0))
        return;
    // Setting p replaces any picture already at q; an empty optional removes it.
    if (p)
        pictureSet(bank, kind).insert(q, *p);
    else
        pictureSet(bank, kind).remove(q);
    // The flag row is written through rowOf, so the flag list grows when q lies beyond it.
    rowOf(flagList(bank, kind), q) = p ? kPicture : kNoPicture;
}

namespace {

using Field = BankPlace::Field;

// Only the four text rows a teacher writes are mapped; the count fields map to nothing, and
// fieldText gives an empty text for them.
std::optional<MetadataRow> metadataRowOf(Field field) {
    switch (field) {
    case Field::SubjectLine:
        return SubjectRow;
    case Field::TestTitle:
        return TitleRow;
    case Field::AuthorLine:
        return AuthorRow;
    case Field::CodeName:
        return CodeNameRow;
    default:
        return std::nullopt;
    }
}

std::optional<WholeText> wholeTextOf(Field field) {
    switch (field) {
    case Field::StartInstructions:
        return WholeText::StartInstructions;
    case Field::Curriculum:
        return WholeText::Curriculum;
    case Field::Textbooks:
        return WholeText::Textbooks;
    case Field::Reference:
        return WholeText::Reference;
    default:
        return std::nullopt;
    }
}

std::optional<Supplement> supplementOf(Field field) {
    switch (field) {
    case Field::QuestionSupplement:
        return Supplement::Question;
    case Field::AnswerSupplement:
        return Supplement::Answers;
    case Field::HelpSupplement:
        return Supplement::Help;
    default:
        return std::nullopt;
    }
}

} // namespace

QString fieldText(const TestBank& bank, const BankPlace& place) {
    const int q = place.question;
    // A metadata row missing from a short list reads as empty.
    if (const auto row = metadataRowOf(place.field))
        return bank.List_awtori[0].value(*row);
    if (const auto which = wholeTextOf(place.field))
        return linesOfRows(wholeText(bank, *which));
    if (const auto which = supplementOf(place.field))
        return supplement(bank, q, *which);
    switch (place.field) {
    case Field::QuestionText:
        return bank.questionText(q);
    case Field::Answer:
        return bank.answerText(q, place.row);
    case Field::CorrectAnswer:
        return bank.Otgowori[0].value(q);
    case Field::Weight:
        return bank.weightRow(q);
    case Field::Explanation:
        return linesOfRows(bank.explanationRows(q));
    default:
        return {};
    }
}

// The mapping order matches fieldText. The correct answer is stored exactly as typed, not through
// setCorrectAnswer, so a value that is not a number remains for checkBank to report.
void setFieldText(TestBank& bank, const BankPlace& place, const QString& text) {
    const int q = place.question;
    if (const auto row = metadataRowOf(place.field))
        setMetadata(bank, *row, text);
    else if (const auto which = wholeTextOf(place.field))
        setWholeText(bank, *which, rowsOfLines(text, true));
    else if (const auto which = supplementOf(place.field))
        setSupplement(bank, q, *which, text);
    else if (place.field == Field::QuestionText)
        setQuestionText(bank, q, text);
    else if (place.field == Field::Answer)
        setAnswerText(bank, q, place.row, text);
    else if (place.field == Field::CorrectAnswer)
        rowOf(bank.Otgowori[0], q) = text;
    else if (place.field == Field::Weight)
        setWeight(bank, q, text);
    else if (place.field == Field::Explanation)
        setExplanation(bank, q, rowsOfLines(text, false));
}

QStringList rowsOfLines(const QString& text, bool keepOneRow) {
    // Without this case, splitting an empty text would give one empty row, and an empty
    // explanation would keep a blank row. Example: "a\nb" gives ["a","b"].
    if (text.isEmpty())
        return keepOneRow ? QStringList{QString()} : QStringList();
    return text.split(QLatin1Char('\n'));
}

QString linesOfRows(const QStringList& rows) {
    return rows.join(QLatin1Char('\n'));
}

} // namespace orvanta
