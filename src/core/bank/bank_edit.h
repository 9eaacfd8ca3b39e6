#pragma once
// Changing a test bank in memory, as the teacher's desk does: every change keeps the
// per-question collections and lists in step with each other and with the question count,
// pictures and their flags included.

#include "bank/bank_place.h"
#include "bank/test_bank.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orvanta {

// The bounds the program clamps the two counts of the metadata to.
inline constexpr int kFewestQuestions = 5;
inline constexpr int kMostQuestions = 70;
inline constexpr int kFewestAnswers = 2;
inline constexpr int kMostAnswers = 6;

// Rows of the metadata list List_awtori(0) a teacher writes.
enum MetadataRow : int {
    SubjectRow = 0,
    TitleRow = 1,
    AuthorRow = 2,
    CodeNameRow = 3,
};

// The test-wide texts shown whole by the menu "Помощ".
enum class WholeText {
    StartInstructions, // List_awtori(1): "За теста"
    Textbooks,         // Distrak(0): "Одобрени учебници"
    Curriculum,        // Text_wyp(0): "Очаквани резултати"
    Reference, // Text_Opis(0): "Информация за материала на теста"
};

// Row 0 of a question's entries: the three supplementary texts.
enum class Supplement {
    Question, // Text_wyp(q)
    Answers,  // Distrak(q)
    Help,     // Text_Opis(q)
};

enum class PictureKind {
    Question,    // Grafika(q) of Test_GraW; q = 0 is the title picture
    Explanation, // Grafika(q) of Test_GraO
};

// Every per-question collection and list brought to entries (rows) 0..N and every entry to
// the rows its question needs, the missing ones empty; nothing is removed. The structural
// changes below start from this, so that a faulty bank cannot put them out of step.
void fillQuestionLists(TestBank& bank);

// A new, empty question at bank number `at` (1..N+1), the questions from `at` on moving one
// up with everything that belongs to them. Its texts are empty, answer 1 is marked right,
// its weight is 1 and it has no pictures. False, and nothing changed, when the bank already
// has the most questions or `at` is out of range.
bool insertQuestion(TestBank& bank, int at);
// Question q removed, the following ones moving one down. False, and nothing changed, when the
// bank has the fewest questions the program accepts or q is out of range.
bool removeQuestion(TestBank& bank, int q);
// Question `from` put at bank number `to`, the ones between shifting to make room.
bool moveQuestion(TestBank& bank, int from, int to);

// The number of answers of every question (2..6): answer rows beyond it are dropped, missing
// ones added empty.
void setAnswerCount(TestBank& bank, int answers);

void setMetadata(TestBank& bank, MetadataRow row, const QString& text);
QStringList wholeText(const TestBank& bank, WholeText which);
void setWholeText(TestBank& bank, WholeText which, const QStringList& rows);

void setQuestionText(TestBank& bank, int q, const QString& text);
void setAnswerText(TestBank& bank, int q, int k, const QString& text);
void setCorrectAnswer(TestBank& bank, int q, int k);
void setWeight(TestBank& bank, int q, const QString& text);
// Rows 1.. of Text_Opis(q); row 0, the supplementary help text, stays.
void setExplanation(TestBank& bank, int q, const QStringList& rows);
QString supplement(const TestBank& bank, int q, Supplement which);
void setSupplement(TestBank& bank, int q, Supplement which, const QString& text);

// The picture and its flag row together: "1" with a picture, "0" without one.
const BankPicture* picture(const TestBank& bank, PictureKind kind, int q);
void setPicture(TestBank& bank, PictureKind kind, int q, const std::optional<BankPicture>& p);

// The text of a field as the desk's form holds it: a whole text or an explanation with its
// rows joined by line breaks, an answer by its row, the right answer and the weight as their
// rows are written. Empty for a place that is no text (a picture, a count).
QString fieldText(const TestBank& bank, const BankPlace& place);
// The field set from such a text; a whole text keeps at least its row 0.
void setFieldText(TestBank& bank, const BankPlace& place, const QString& text);

// The lines of a text field as rows, and back. An explanation without lines has no rows;
// a whole text keeps at least its row 0.
QStringList rowsOfLines(const QString& text, bool keepOneRow);
QString linesOfRows(const QStringList& rows);

} // namespace orvanta
