/*
 * Tests TestBank, using the small fixture bank or banks built by hand. They cover how leading
 * numbers in metadata rows become clamped counts, how the accessors map list rows, how the
 * appearance list grows, and how codeNameProblem, checkBank and loadBank report faults. Each
 * broken bank is made by copying the fixture's bank.json into a temporary folder, applying one
 * edit, copying the pictures and loading it. Load errors are used when there are any; otherwise
 * the fault texts of checkBank are used.
 */
#include "bank/bank_loader.h"
#include "text/numbers.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// ORVANTA_FIXTURES_DIR is joined to "/small" by adjacent-literal concatenation, so the build must
// define it as a string literal.
const QString kSmall = QStringLiteral(ORVANTA_FIXTURES_DIR "/small");

// Only List_awtori[0] is filled. By the tests below, index 3 is read as the code name, index 4 as
// the question count and index 5 as the answer count.
TestBank bankWithMeta(const QString& n, const QString& a, const QString& code = "korvel") {
    TestBank b;
    b.List_awtori[0] = {"S ", "T", "A", code, n, a};
    return b;
}

} // namespace

// Questions are clamped to 5..70 and answers to 2..6: "3" gives 5, "80" gives 70, "1" gives 2 and
// "9" gives 6. Empty or non-numeric rows give the lower bound. Fractions are rounded, and here the
// halves go to the even neighbour: 22.5 gives 22 and 23.5 gives 24.
TEST(TestBankMetadata, CountsAreClampedLeadingNumbers) {
    struct Case {
        const char* row;
        int questions;
    } cases[] = {
        {"3", 5},     {"80", 70},   {"23 въпроса", 23}, {"", 5},    {"  12", 12},
        {"22.5", 22}, {"23.5", 24}, {"abc", 5},         {"70", 70},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bankWithMeta(QString::fromUtf8(c.row), "3").questionCount(), c.questions)
            << c.row;

    struct AnswerCase {
        const char* row;
        int answers;
    } answerCases[] = {{"1", 2}, {"9", 6}, {"4", 4}, {"", 2}, {"6 отговора", 6}};
    for (const AnswerCase& c : answerCases)
        EXPECT_EQ(bankWithMeta("10", QString::fromUtf8(c.row)).answerCount(), c.answers) << c.row;
}

TEST(TestBankMetadata, LeadingNumbersReadWholeAndFractionalRowsAlike) {
    // Whole numbers take a shorter road than fractions and very long numbers; both must give
    // what the general conversion gives, the sign of a zero included.
    struct Case {
        const char* row;
        double value;
    } cases[] = {
        {"12", 12},
        {"  7 клетки", 7},
        {"+5", 5},
        {"-42x", -42},
        {"007", 7},
        {"3.5", 3.5},
        {"12.", 12},
        {"-.5", -0.5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"\u0663", 0},
        {"999999999999999", 999999999999999.0},
        {"12345678901234567890", 12345678901234567890.0},
    };
    // Empty text, letters and a lone "-" give 0. "12." gives 12, and "-.5" is read even without a
    // whole part. The 20-digit row lies beyond any 64-bit integer, so it must come out as the
    // nearest double.
    for (const Case& c : cases)
        EXPECT_EQ(leadingNumber(QString::fromUtf8(c.row)), c.value) << c.row;
    // EXPECT_EQ treats -0 and 0 as equal, so signbit is the only way to see that the sign
    // survives.
    EXPECT_TRUE(std::signbit(leadingNumber(QStringLiteral("-0"))));
    EXPECT_FALSE(std::signbit(leadingNumber(QStringLiteral("0"))));
}

// codeName upper-cases the row, so any mix of cases gives the same name.
TEST(TestBankMetadata, CodeNameIsUpperCaseWhateverTheCase) {
    EXPECT_EQ(bankWithMeta("5", "3", "korvel").codeName(), "KORVEL");
    EXPECT_EQ(bankWithMeta("5", "3", "KorVel").codeName(),
              bankWithMeta("5", "3", "KORVEL").codeName());
}

// A bank being edited may hold any text as a correct answer: a number is read as it stands,
// anything beyond every whole number or not a number as no answer.
TEST(TestBankContent, ACorrectAnswerIsReadAsItStandsOrAsNone) {
    // The bank must load before its row is overwritten. After that, each text in turn replaces
    // Otgowori[0][3] and correctAnswer(3) is read back. Values too large for any whole number, and
    // words, read as 0.
    BankLoadResult r = loadBank(kSmall);
    ASSERT_TRUE(r.ok()) << r.errors.join('\n').toStdString();
    const std::pair<const char*, int> rows[] = {
        {"4", 4}, {"0", 0}, {"1e300", 0}, {"-1e300", 0}, {"две", 0}};
    for (const auto& [row, read] : rows) {
        r.bank.Otgowori[0][3] = QString::fromUtf8(row);
        EXPECT_EQ(r.bank.correctAnswer(3), read) << row;
    }
}

// Only values that fit in an unsigned byte give a value: 255 passes, while 300 and -1 give none.
TEST(TestBankMetadata, CountOutsideAByteIsUnusable) {
    EXPECT_FALSE(TestBank::metadataCount("300").has_value());
    EXPECT_FALSE(TestBank::metadataCount("-1").has_value());
    EXPECT_EQ(TestBank::metadataCount("255").value(), 255);
}

// Every expected value here comes from the small fixture folder. Editing that bank means updating
// these numbers too.
TEST(TestBankContent, AccessorsFollowTheRowsOfEachList) {
    const BankLoadResult r = loadBank(kSmall);
    ASSERT_TRUE(r.ok()) << r.errors.join('\n').toStdString();
    const TestBank& b = r.bank;
    EXPECT_EQ(b.codeName(), "SMALL");
    EXPECT_EQ(b.questionCount(), 5);
    EXPECT_EQ(b.answerCount(), 3);
    EXPECT_EQ(b.questionText(2), "Въпрос 2?");
    EXPECT_EQ(b.answerText(3, 2), "Отговор 3.2");
    EXPECT_EQ(b.correctAnswer(3), 3);
    EXPECT_EQ(b.weight(3), 3);
    EXPECT_EQ(b.explanationRows(1).size(), 2);
    EXPECT_EQ(b.answerSupplement(2), "Помощ за отговорите 2");
    EXPECT_TRUE(b.answerSupplement(1).isEmpty());
    EXPECT_EQ(b.questionSupplement(4), " "); // a blank counts as present
    EXPECT_EQ(b.curriculumText(), QStringList({"", "Очаквани 1"}));
    EXPECT_EQ(b.startInstructions().first(), ""); // an empty row 0 is kept
    EXPECT_GT(b.questionPictureFlag(0), 0);
    ASSERT_NE(b.questionPicture(1), nullptr);
    EXPECT_EQ(b.questionPicture(1)->box.innerWidth, 4500);
    EXPECT_EQ(b.questionPicture(2), nullptr);
    EXPECT_GT(b.explanationPictureFlag(2), 0);
    EXPECT_EQ(b.explanationPictureFlag(1), 0);
}

// The fixture has 19 appearance rows. Appending one makes index 19 the last, so the rows count
// from 0 and the first append lands right after them.
TEST(TestBankContent, AppearanceListIsWritableAndAppendable) {
    TestBank b = loadBank(kSmall).bank;
    ASSERT_EQ(b.appearanceRowCount(), 19);
    b.setAppearanceRow(1, "Liberation Serif");
    b.appendAppearanceRow("Courier");
    EXPECT_EQ(b.appearanceRow(1), "Liberation Serif");
    EXPECT_EQ(b.appearanceRow(19), "Courier");
    EXPECT_EQ(b.appearanceRowCount(), 20);
}

// Comparing with an empty QStringList, not just testing for emptiness, prints every fault text
// when the check fails.
TEST(TestBankCheck, SmallAndSampleBanksPass) {
    for (const QString& dir : {kSmall, QStringLiteral(ORVANTA_SAMPLE_BANK_DIR)}) {
        const BankLoadResult r = loadBank(dir);
        ASSERT_TRUE(r.ok()) << r.errors.join('\n').toStdString();
        EXPECT_EQ(faultTexts(checkBank(r.bank)), QStringList()) << dir.toStdString();
    }
}

// The code name names the test's files on Windows and Linux; only a plain file name will do.
TEST(TestBankCheck, CodeNameMustBeAPlainFileName) {
    // The accepted names include names that only resemble reserved device names (CONSOLE, COM10,
    // LPTX, NULL) and a leading dot. The refused ones cover empty text, path separators,
    // characters Windows reserves, control characters, a trailing dot or blank, "." and "..", and
    // reserved device names in any case, with or without an extension.
    for (const char* fine : {"KORVEL", "geom10", "Тест_1", "CONSOLE", "COM10", "LPTX", "NULL",
                             "A.B", "Тест-2 (10 клас)", ".hidden"})
        EXPECT_EQ(codeNameProblem(QString::fromUtf8(fine)), "") << fine;
    for (const char* refused :
         {"",     "TEST/X",   "A\\B",  "A<B",        "A>B",      "C:X",     "A\"B",
          "A|B",  "WHAT?",    "GEOM*", "GE\tOM",     "GE\x7FOM", "GEOM.",   "GEOM ",
          ".",    "..",       "CON",   "con",        "Prn",      "AUX.txt", "NUL.tar.gz",
          "COM1", "com9.cfg", "LPT0",  "COM\xC2\xB9"})
        EXPECT_NE(codeNameProblem(QString::fromUtf8(refused)), "") << refused;
    QString control = QStringLiteral("GEOM");
    control[1] = QChar(0x98); // code page 1251's empty place reads as a control character
    EXPECT_NE(codeNameProblem(control), "");
}

// Each broken bank is the small one with one fault; the message must name where it is.
TEST(TestBankCheck, BrokenBanksNameTheirFault) {
    using Edit = std::function<void(QJsonObject&)>;
    // toArray returns a copy, so after the row is replaced the inner array must be written back
    // into the outer one and the outer into the object. Without this the edit would be lost.
    auto setRow = [](const char* list, int index, int row, const char* value) {
        return Edit([=](QJsonObject& o) {
            QJsonArray outer = o[list].toArray();
            QJsonArray rows = outer[index].toArray();
            rows[row] = QString::fromUtf8(value);
            outer[index] = rows;
            o[list] = outer;
        });
    };
    // message is a substring that must appear somewhere among the errors. The test checks where
    // the fault is reported, not the full wording.
    struct Case {
        const char* name;
        Edit edit;
        const char* message;
    } cases[] = {
        {"correct answer above A", setRow("Otgowori", 0, 2, "4"), "Otgowori(0), ред 2"},
        {"correct answer not a number", setRow("Otgowori", 0, 1, "две"), "Otgowori(0), ред 1"},
        // Beyond any whole number the program holds: named, not converted.
        {"correct answer beyond every count", setRow("Otgowori", 0, 3, "1e300"),
         "Otgowori(0), ред 3"},
        {"weight not a number", setRow("Otgowori", 1, 5, "x"), "Otgowori(1), ред 5"},
        {"count not a number in a byte", setRow("List_awtori", 0, 4, "300"), "ред 4"},
        {"more questions than entries", setRow("List_awtori", 0, 4, "6"), "Text_wyp"},
        {"answer row missing",
         [](QJsonObject& o) {
             // Removes the last row of Distrak[3], so question 3 is one row short.
             QJsonArray d = o["Distrak"].toArray();
             QJsonArray q3 = d[3].toArray();
             q3.removeLast();
             d[3] = q3;
             o["Distrak"] = d;
         },
         "Distrak(3)"},
        {"question text missing",
         [](QJsonObject& o) {
             QJsonArray t = o["Text_wyp"].toArray();
             // Text_wyp[2] becomes a single empty row, which is reported as "Text_wyp(2), ред 1".
             t[2] = QJsonArray{""};
             o["Text_wyp"] = t;
         },
         "Text_wyp(2), ред 1"},
        {"flag without picture",
         [](QJsonObject& o) {
             QJsonArray f = o["Grafika_Spi_O"].toArray();
             // Grafika_Spi_O[4] is set to "1", but Grafika_O has no entry for 4, so the flag
             // points at nothing.
             f[4] = "1";
             o["Grafika_Spi_O"] = f;
         },
         "Grafika_O(4)"},
        {"flag not a number",
         [](QJsonObject& o) {
             QJsonArray f = o["Grafika_Spi_W"].toArray();
             f[3] = "да";
             o["Grafika_Spi_W"] = f;
         },
         "Grafika_Spi_W, ред 3"},
        {"picture file missing",
         [](QJsonObject& o) {
             QJsonObject w = o["Grafika_W"].toObject();
             // The outer and inner sizes are given, so the only fault in this entry is a file that
             // is never copied into the folder.
             w["1"] = QJsonObject{{"file", "pictures/none.jpg"},
                                  {"outer", QJsonArray{100, 100}},
                                  {"inner", QJsonArray{40, 40}}};
             o["Grafika_W"] = w;
         },
         "none.jpg"},
        {"text outside code page 1251", setRow("Text_Opis", 3, 1, "π е около 3,14"),
         "Text_Opis(3), ред 1"},
        {"appearance rows missing", [](QJsonObject& o) { o["List_font"] = QJsonArray{"x"}; },
         "List_font"},
        // The code name names the files of the test, on Windows and Linux alike.
        {"code name empty", setRow("List_awtori", 0, 3, ""), "List_awtori(0), ред 3"},
        {"code name with a slash", setRow("List_awtori", 0, 3, "TEST/X"), "List_awtori(0), ред 3"},
        {"code name with a backslash", setRow("List_awtori", 0, 3, "A\\B"),
         "List_awtori(0), ред 3"},
        {"code name with a colon", setRow("List_awtori", 0, 3, "C:X"), "List_awtori(0), ред 3"},
        {"code name with a star", setRow("List_awtori", 0, 3, "GEOM*"), "List_awtori(0), ред 3"},
        {"code name with a tab", setRow("List_awtori", 0, 3, "GE\tOM"), "List_awtori(0), ред 3"},
        {"code name ending in a dot", setRow("List_awtori", 0, 3, "GEOM."),
         "List_awtori(0), ред 3"},
        {"code name ending in a blank", setRow("List_awtori", 0, 3, "GEOM "),
         "List_awtori(0), ред 3"},
        {"code name a device", setRow("List_awtori", 0, 3, "con"), "List_awtori(0), ред 3"},
        {"code name a device with an extension", setRow("List_awtori", 0, 3, "LPT1.test"),
         "List_awtori(0), ред 3"},
    };

    QFile src(kSmall + "/bank.json");
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    // The fixture is parsed once. Each case edits its own copy, since assigning a QJsonObject
    // copies it.
    const QJsonObject original = QJsonDocument::fromJson(src.readAll()).object();
    for (const Case& c : cases) {
        QTemporaryDir dir;
        QJsonObject o = original;
        c.edit(o);
        QFile out(dir.path() + "/bank.json");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(o).toJson());
        out.close();
        // Copying these pictures next to the edited bank means a missing picture is reported only
        // in the case that asks for one.
        QDir().mkpath(dir.path() + "/pictures");
        for (const char* p : {"title.gif", "q1.jpg", "e2.gif"})
            QFile::copy(kSmall + "/pictures/" + p, dir.path() + "/pictures/" + p);

        const BankLoadResult r = loadBank(dir.path());
        QStringList errors = r.errors;
        // checkBank is consulted only when loadBank reported nothing, so each case is met by
        // whichever stage finds its fault first.
        if (errors.isEmpty())
            errors = faultTexts(checkBank(r.bank));
        ASSERT_FALSE(errors.isEmpty()) << c.name;
        EXPECT_TRUE(errors.join('\n').contains(QString::fromUtf8(c.message)))
            << c.name << ": " << errors.join('\n').toStdString();
    }
}

// The inputs are empty, truncated, of the wrong top-level type, or hold fields of the wrong JSON
// type. Reaching the expectation at all shows that nothing crashed, and then either the load or
// the check must fail.
TEST(TestBankLoad, DamagedFilesAreReportedNotCrashed) {
    const QByteArray inputs[] = {"", "{", "[]", "{\"List_awtori\": 5}",
                                 "{\"Text_wyp\": [[1, 2]], \"Grafika_W\": {\"x\": 3}}"};
    for (const QByteArray& input : inputs) {
        QTemporaryDir dir;
        QFile out(dir.path() + "/bank.json");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(input);
        out.close();
        const BankLoadResult r = loadBank(dir.path());
        EXPECT_FALSE(r.ok() && checkBank(r.bank).isEmpty()) << input.toStdString();
    }
    // A folder that does not exist must give a failed load, not an empty bank that counts as
    // loaded.
    EXPECT_FALSE(loadBank("/nonexistent/folder").ok());
}
