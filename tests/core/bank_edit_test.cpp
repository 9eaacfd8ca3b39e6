// Editing a bank as the desk does: questions added, removed and moved with everything that
// belongs to them, the answer count and pictures changed, and the checker's faults taken to
// the fields they concern.

#include "bank/bank_document.h"
#include "bank/bank_edit.h"
#include "bank/bank_faults.h"
#include "bank/bank_loader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// The sample bank's folder comes from a macro set at build time. Every test here loads it afresh,
// and the counts below depend on its 23 questions.
const QString kSample = QStringLiteral(ORVANTA_SAMPLE_BANK_DIR);

// This uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
// returning void. On a failed load the test goes on with whatever bank the result holds, and the
// later checks report the damage.
TestBank sample() {
    BankLoadResult loaded = loadBank(kSample);
    EXPECT_TRUE(loaded.ok());
    return loaded.bank;
}

// Everything that belongs to question q, to follow it through a change.
struct QuestionContent {
    QStringList text, answers, explanation;
    QString correct, weight, questionFlag, explanationFlag, questionPicture, explanationPicture;
    bool operator==(const QuestionContent&) const = default;
};

// The fields follow the struct's order: question text rows, answers, explanation rows, Otgowori[0]
// as the right answer, Otgowori[1] as the weight, then the two picture flags and the two picture
// paths. Qt's value() gives an empty default past the end, so a short list reads as blank instead
// of failing.
QuestionContent contentOf(const TestBank& b, int q) {
    // A missing picture becomes an empty path, so "no picture" compares equal on both sides of a
    // change.
    auto path = [](const BankPicture* p) { return p ? p->path : QString(); };
    return {b.Text_wyp.value(q),      b.Distrak.value(q),         b.Text_Opis.value(q),
            b.Otgowori[0].value(q),   b.Otgowori[1].value(q),     b.Grafika_Spi_W.value(q),
            b.Grafika_Spi_O.value(q), path(b.questionPicture(q)), path(b.explanationPicture(q))};
}

// Entries and rows of every per-question collection and list: N + 1 each.
void expectListsInStep(const TestBank& b) {
    // Row 4 of List_awtori[0] carries the question count as text. Each list holds one more entry
    // than there are questions because index 0 holds the test-wide entries, and the content checks
    // below read that row as contentOf(b, 0).
    const int n = b.questionCount();
    EXPECT_EQ(b.List_awtori[0].value(4), QString::number(n));
    for (const auto* c : {&b.Text_wyp, &b.Distrak, &b.Text_Opis})
        EXPECT_EQ(c->size(), n + 1);
    for (const auto* l : {&b.Otgowori[0], &b.Otgowori[1], &b.Grafika_Spi_W, &b.Grafika_Spi_O})
        EXPECT_EQ(l->size(), n + 1);
    // Every question or explanation picture kept in the maps must have a positive flag in its row.
    // A picture with no flag counts as out of step.
    for (int q : b.Grafika_W.keys())
        EXPECT_GT(b.questionPictureFlag(q), 0) << q;
    for (int q : b.Grafika_O.keys())
        EXPECT_GT(b.explanationPictureFlag(q), 0) << q;
    // This last check is the strongest: the bank's own checker must find nothing at all.
    EXPECT_EQ(faultTexts(checkBank(b)), QStringList());
}

} // namespace

TEST(BankEdit, QuestionsMoveWithEverythingThatBelongsToThem) {
    const TestBank before = sample();
    const int n = before.questionCount();
    // The cases below hard-code 22 and depend on n; a different sample would make their expected
    // maps meaningless.
    ASSERT_EQ(n, 23);
    // Each case: the change, then for every question after it the question it was before
    // (0: the new, empty one).
    struct Case {
        const char* name;
        std::function<bool(TestBank&)> change;
        QVector<int> was;
    };
    // The map is indexed by the new position and holds the old one. Index 0 stays 0 and is
    // skipped. For "insert at 3" with size 24 it gives 1, 2, then 0 for the new question at 3,
    // then 3, …, 23 at positions 4…24.
    auto identityWith = [n](int size, std::function<int(int)> f) {
        QVector<int> was(size + 1);
        for (int q = 1; q <= size; ++q)
            was[q] = f(q);
        return was;
    };
    // "move 2 to 7" gives positions 2…6 the old 3…7 and position 7 the old 2. "move 22 to 1" gives
    // position 1 the old 22 and positions 2…22 the old 1…21, while 23 keeps its place.
    const Case cases[] = {
        {"insert at 3", [](TestBank& b) { return insertQuestion(b, 3); },
         identityWith(n + 1, [](int q) { return q < 3    ? q
                                                : q == 3 ? 0
                                                         : q - 1; })},
        {"insert after the last", [n](TestBank& b) { return insertQuestion(b, n + 1); },
         identityWith(n + 1, [n](int q) { return q <= n ? q : 0; })},
        {"remove 2", [](TestBank& b) { return removeQuestion(b, 2); },
         identityWith(n - 1, [](int q) { return q < 2 ? q : q + 1; })},
        {"move 2 to 7", [](TestBank& b) { return moveQuestion(b, 2, 7); },
         identityWith(n, [](int q) { return q < 2 || q > 7 ? q
                                            : q == 7       ? 2
                                                           : q + 1; })},
        {"move 22 to 1", [](TestBank& b) { return moveQuestion(b, 22, 1); },
         identityWith(n, [](int q) { return q == 1    ? 22
                                            : q <= 22 ? q - 1
                                                      : q; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on its own copy, so one change never feeds into the next.
        TestBank b = before;
        ASSERT_TRUE(c.change(b));
        // The expected count is the map's size less one, because index 0 is not a question.
        ASSERT_EQ(b.questionCount(), c.was.size() - 1);
        for (int q = 1; q < c.was.size(); ++q) {
            if (c.was[q] == 0) {
                // A new question has two empty text rows, four empty answers, one empty
                // explanation row, right answer "1", weight "1", both picture flags "0" and no
                // pictures.
                const QuestionContent blank{
                    {"", ""}, {"", "", "", ""}, {""}, "1", "1", "0", "0", {}, {}};
                EXPECT_EQ(contentOf(b, q), blank) << q;
            } else {
                EXPECT_EQ(contentOf(b, q), contentOf(before, c.was[q])) << q << " was " << c.was[q];
            }
        }
        // The test-wide entries stay where they are.
        EXPECT_EQ(contentOf(b, 0), contentOf(before, 0));
        expectListsInStep(b);
    }
}

TEST(BankEdit, AMoveUndoneAndTheLimitsOfTheCount) {
    TestBank b = sample();
    // The bank is serialised to JSON so that "unchanged" means byte for byte, not just the fields
    // contentOf looks at.
    const QByteArray original = bankJson(b, {});
    ASSERT_TRUE(moveQuestion(b, 4, 9));
    ASSERT_TRUE(moveQuestion(b, 9, 4));
    EXPECT_EQ(bankJson(b, {}), original);
    // Moving to the same place, from row 0, or past the last of the 23 questions is refused.
    EXPECT_FALSE(moveQuestion(b, 4, 4));
    EXPECT_FALSE(moveQuestion(b, 0, 4));
    EXPECT_FALSE(moveQuestion(b, 4, 24));

    // Inserting is allowed up to kMostQuestions; one more is refused.
    while (b.questionCount() < kMostQuestions)
        ASSERT_TRUE(insertQuestion(b, 1));
    EXPECT_FALSE(insertQuestion(b, 1));
    // Removing from the end goes down to kFewestQuestions. Below that, removal is refused and must
    // leave the serialised bank exactly as it was.
    while (b.questionCount() > kFewestQuestions)
        ASSERT_TRUE(removeQuestion(b, b.questionCount()));
    const QByteArray five = bankJson(b, {});
    EXPECT_FALSE(removeQuestion(b, 1));
    EXPECT_EQ(bankJson(b, {}), five);
    expectListsInStep(b);
}

TEST(BankEdit, AFaultyBankIsFilledOutBeforeItsQuestionsAreMoved) {
    // Lists shorter than the count: the change fills them and the checker can say what is
    // missing, rather than the lists going out of step.
    TestBank b = sample();
    // Three lists are cut to 23 entries against 24 expected, one short of the count plus row 0.
    b.Otgowori[1].removeLast();
    b.Grafika_Spi_O.removeLast();
    b.Text_Opis.removeLast();
    // After the insert the count is 24, so every list must reach 25 entries. The filling happens
    // before the shift, so the short rows line up with the right questions.
    ASSERT_TRUE(insertQuestion(b, 1));
    EXPECT_EQ(b.Otgowori[1].size(), 25);
    EXPECT_EQ(b.Text_Opis.size(), 25);
    // The old question 23, now 24, has an explanation picture, so its restored flag row is "1"
    // rather than a blank "0".
    EXPECT_EQ(b.Grafika_Spi_O.value(24), QStringLiteral("1")); // question 23 has its picture
    // Of the three filled lists, only the weight row stays faulty. The checker names exactly that
    // row, 24, and nothing for the explanation or flag lists.
    EXPECT_EQ(faultTexts(checkBank(b)), QStringList{"Otgowori(1), ред 24: тежестта не е число"});
}

TEST(BankEdit, TheAnswerCountAndPicturesKeepTheirRowsInStep) {
    TestBank b = sample();
    // Per question, the answer list holds one more entry than the answer count: five answers give
    // six entries.
    setAnswerCount(b, 5);
    EXPECT_EQ(b.answerCount(), 5);
    EXPECT_EQ(b.Distrak[4].size(), 6);
    // A new fifth answer starts empty, and the existing answers keep their text.
    EXPECT_EQ(b.answerText(4, 5), QString());
    EXPECT_EQ(b.answerText(4, 3), sample().answerText(4, 3));
    EXPECT_EQ(faultTexts(checkBank(b)), QStringList());

    // Two answers: every question whose right answer was the third is now at fault.
    setCorrectAnswer(b, 6, 3);
    setAnswerCount(b, 2);
    EXPECT_EQ(b.Distrak[6].size(), 3);
    QVector<int> wrong;
    // Every fault must be a right-answer fault. The faulty questions must be exactly those whose
    // right answer still reads 3, so shrinking the count does not rewrite the stored right
    // answers.
    for (const BankFault& f : bankFaults(b)) {
        EXPECT_EQ(f.place.field, BankPlace::CorrectAnswer);
        wrong << f.place.question;
    }
    for (int q = 1; q <= b.questionCount(); ++q)
        EXPECT_EQ(wrong.contains(q), b.correctAnswer(q) == 3) << q;

    // A picture and its flag row go together; the title picture is row 0.
    TestBank p = sample();
    // The picture reuses question 1's file. Its box starts at 600, which is read back below as
    // outerWidth.
    const BankPicture picture{p.questionPicture(1)->path, {600, 450, 540, 390}};
    // Setting a picture also sets its flag row, and removing one clears the flag and the stored
    // picture.
    setPicture(p, PictureKind::Explanation, 5, picture);
    EXPECT_EQ(p.Grafika_Spi_O.value(5), QStringLiteral("1"));
    setPicture(p, PictureKind::Question, 1, std::nullopt);
    EXPECT_EQ(p.Grafika_Spi_W.value(1), QStringLiteral("0"));
    EXPECT_EQ(p.questionPicture(1), nullptr);
    // Row 0 is the title picture, and it is removed the same way as a question's.
    setPicture(p, PictureKind::Question, 0, std::nullopt);
    EXPECT_EQ(p.Grafika_Spi_W.value(0), QStringLiteral("0"));
    EXPECT_EQ(faultTexts(checkBank(p)), QStringList());
    // Removing question 3 shifts question 5's explanation picture, box and all, to question 4.
    ASSERT_TRUE(removeQuestion(p, 3));
    EXPECT_EQ(p.explanationPicture(4)->box.outerWidth, 600);
    expectListsInStep(p);
}

TEST(BankEdit, TextFieldsAreRowsOfLines) {
    // An empty string gives no rows unless the second argument asks for one, and then it gives a
    // single empty row. Blank lines in between are kept as empty rows.
    EXPECT_EQ(rowsOfLines(QString(), false), QStringList());
    EXPECT_EQ(rowsOfLines(QString(), true), QStringList{QString()});
    EXPECT_EQ(rowsOfLines(QStringLiteral("а\n\nб"), false), (QStringList{"а", "", "б"}));
    const QStringList rows = {"", "ред", ""};
    // linesOfRows and rowsOfLines are inverses here, including the leading and trailing empty
    // rows.
    EXPECT_EQ(rowsOfLines(linesOfRows(rows), true), rows);

    TestBank b = sample();
    setExplanation(b, 2, {"Първи абзац.", "Втори."});
    // Text_Opis[q] starts with the help supplement, and the explanation rows follow it.
    // setExplanation replaces only the rows after the supplement.
    EXPECT_EQ(b.Text_Opis[2], (QStringList{sample().helpSupplement(2), "Първи абзац.", "Втори."}));
    setSupplement(b, 2, Supplement::Help, QStringLiteral("Виж учебника."));
    // explanationRows leaves out the supplement row, so changing the help does not touch the
    // explanation.
    EXPECT_EQ(b.explanationRows(2), (QStringList{"Първи абзац.", "Втори."}));
    setWholeText(b, WholeText::Textbooks, {"Учебник 1"});
    EXPECT_EQ(b.textbookList(), QStringList{"Учебник 1"});
}

// Each case spoils one thing in a fresh sample bank. The fault list must then hold exactly one
// blocking fault, at the named field, question and row.
TEST(BankFaults, EachFaultLeadsToItsField) {
    using F = BankPlace::Field;
    struct Case {
        const char* name;
        std::function<void(TestBank&)> spoil;
        BankPlace place;
        bool blocking;
    };
    // π has no place in code page 1251, so any field the bank keeps in that code page rejects it.
    const QString noCp1251 = QStringLiteral("2π");
    // The decoding is the display library's; here a picture decodes unless it is this file.
    QTemporaryDir dir;
    const QString undecodable = dir.filePath("broken.gif");
    // Opening for writing creates the empty file. The temporary QFile closes when the statement
    // ends.
    QFile(undecodable).open(QIODevice::WriteOnly);
    const PictureDecodes decodes = [&](const QString& path) { return path != undecodable; };
    const Case cases[] = {
        {"right answer", [](TestBank& b) { b.Otgowori[0][4] = "x"; }, {F::CorrectAnswer, 4}, true},
        {"weight", [](TestBank& b) { setWeight(b, 2, "тежко"); }, {F::Weight, 2}, true},
        {"answer", [&](TestBank& b) { setAnswerText(b, 5, 2, noCp1251); }, {F::Answer, 5, 2}, true},
        {"question",
         [&](TestBank& b) { setQuestionText(b, 7, noCp1251); },
         {F::QuestionText, 7},
         true},
        {"explanation",
         [&](TestBank& b) {
             // An empty first row shifts the bad text to row 2 of the explanation, and the
             // expected place reports that row.
             setExplanation(b, 8, {"", noCp1251});
         },
         {F::Explanation, 8, 2},
         true},
        {"answers' help",
         [&](TestBank& b) { setSupplement(b, 9, Supplement::Answers, noCp1251); },
         {F::AnswerSupplement, 9},
         true},
        {"help",
         [&](TestBank& b) { setSupplement(b, 9, Supplement::Help, noCp1251); },
         {F::HelpSupplement, 9},
         true},
        {"code name", [](TestBank& b) { setMetadata(b, CodeNameRow, "CON"); }, {F::CodeName}, true},
        {"subject",
         [&](TestBank& b) { setMetadata(b, SubjectRow, noCp1251); },
         {F::SubjectLine},
         true},
        {"start",
         [&](TestBank& b) {
             // The whole-text place uses question 0 and carries a row, here 2, for the same
             // reason.
             setWholeText(b, WholeText::StartInstructions, {"", noCp1251});
         },
         {F::StartInstructions, 0, 2},
         true},
        {"curriculum",
         [&](TestBank& b) { setWholeText(b, WholeText::Curriculum, {noCp1251}); },
         {F::Curriculum, 0, 1},
         true},
        {"explanation picture flag",
         [](TestBank& b) { b.Grafika_Spi_O[4] = "1"; },
         {F::ExplanationPicture, 4},
         true},
        {"title flag",
         [](TestBank& b) { b.Grafika_Spi_W[0] = "да"; },
         {F::QuestionPicture, 0},
         true},
        {"missing picture file",
         [](TestBank& b) { b.Grafika_W[2].path = "/nowhere/q02.jpg"; },
         {F::QuestionPicture, 2},
         true},
        {"picture that does not decode",
         [&](TestBank& b) { b.Grafika_O[2].path = undecodable; },
         {F::ExplanationPicture, 2},
         true},
        {"lists out of step", [](TestBank& b) { b.Text_wyp.removeLast(); }, {}, true},
        {"empty answer", [](TestBank& b) { setAnswerText(b, 3, 1, " "); }, {F::Answer, 3, 1}, true},
        {"empty question",
         [](TestBank& b) { setQuestionText(b, 11, ""); },
         {F::QuestionText, 11},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBank b = sample();
        c.spoil(b);
        // The decodes predicate is passed here, so a real file that the predicate rejects counts
        // as an undecodable picture.
        const BankFaults faults = bankFaults(b, decodes);
        // When more than one fault appears, value(1) prints the second one's text to show what
        // else was found. With fewer, it prints an empty string.
        ASSERT_EQ(faults.size(), 1) << faults.value(1).text.toStdString();
        EXPECT_EQ(faults[0].place, c.place) << faults[0].text.toStdString();
        EXPECT_EQ(faults[0].blocking, c.blocking);
    }
    // Place names use one-based question and answer numbers, as the form shows them.
    EXPECT_EQ(placeName({F::Answer, 5, 2}), QStringLiteral("Въпрос 5, отговор 2"));
    // The faults a teacher completes by hand are said in the teacher's words alone.
    TestBank b = sample();
    setAnswerText(b, 3, 1, "");
    const BankFault empty = bankFaults(b).value(0);
    // An empty answer's text is only the place name and one word, and faultLine adds nothing to
    // it.
    EXPECT_EQ(empty.text, QStringLiteral("Въпрос 3, отговор 1: празен"));
    EXPECT_EQ(faultLine(empty), empty.text);
    // Question picture row 0 gets the title picture's own name instead of a question number.
    EXPECT_EQ(placeName({F::QuestionPicture, 0}), QStringLiteral("Заглавна картина"));
}

TEST(BankDocument, SavedAndOpenedAgainItIsTheSameBankWithoutStalePictures) {
    QTemporaryDir work, target;
    PictureStore store(work.filePath("pictures"));
    // The document copies pictures into the store as it opens a bank, and later edits and saves
    // work from those copies.
    BankDocument doc(store);
    ASSERT_EQ(doc.open(kSample), QStringList());
    // The pictures now live in the store, named by their content.
    const QString title = doc.bank().questionPicture(0)->path;
    EXPECT_TRUE(title.startsWith(store.folder()));
    QFile titleFile(title);
    ASSERT_TRUE(titleFile.open(QIODevice::ReadOnly));
    // Adding the same bytes again returns the same path, which shows the store names files by
    // their content.
    EXPECT_EQ(store.add(titleFile.readAll()), title);

    ASSERT_EQ(doc.save(target.path()), QStringList());
    // Saving an unedited bank reproduces a bank.json of the sample's size.
    EXPECT_EQ(QFile(target.filePath("bank.json")).size(), QFile(kSample + "/bank.json").size());

    // Question 1 has a question picture, question 2 an explanation picture: removing 1 moves
    // the picture of 2 to e01 and leaves q01 and e02 named by no question.
    BankChange change{BankChange::Kind::Remove, {BankPlace::None, 1}, 0, doc.bank(), doc.bank()};
    ASSERT_TRUE(removeQuestion(change.after, 1));
    doc.apply(change, BankDocument::Step::Do);
    const TestBank edited = doc.bank();
    ASSERT_EQ(doc.save(target.path()), QStringList());
    EXPECT_EQ(doc.folder(), target.path());
    const QStringList files = QDir(target.filePath("pictures")).entryList(QDir::Files);
    // Saving renames pictures after their new question. The file of an unused row is dropped, so
    // no picture file is left that no question names.
    EXPECT_FALSE(files.contains("e02.gif"));
    EXPECT_TRUE(files.contains("e01.gif"));
    EXPECT_EQ(stalePictureFiles(target.path()), QStringList());

    BankDocument again(store);
    ASSERT_EQ(again.open(target.path()), QStringList());
    // Reopening from the saved folder must give the same JSON and point at the same store file,
    // because identical content has an identical name.
    EXPECT_EQ(bankJson(again.bank(), {}), bankJson(edited, {}));
    EXPECT_EQ(again.bank().explanationPicture(1)->path, edited.explanationPicture(1)->path);

    // A folder without a bank leaves the document as it was.
    EXPECT_FALSE(again.open(work.path()).isEmpty());
    EXPECT_EQ(again.folder(), target.path());
}
