// Files as Moodle exports them, with everything around the questions that an export carries.

#include "bank/bank_loader.h"
#include "import/bank_import.h"
#include "import_support.h"
#include "picture_convert.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::importtest;

namespace {

// The folder comes from the build's ORVANTA_FIXTURES_DIR macro, so the tests find their files
// wherever the build tree lies.
const QString kFixtures = QStringLiteral(ORVANTA_FIXTURES_DIR "/import");

// Joining all left-out texts lets a single contains() find a phrase in any item, and the failure
// message prints the whole list.
QString leftOut(const ImportResult& r) {
    QStringList out;
    for (const ImportItem& i : r.report.leftOut)
        out << i.text;
    return out.join('\n');
}

} // namespace

// A picture converter must be set in the options for the embedded picture of question 2 to be
// taken and sized.
TEST(ImportExports, AMoodleXmlExport) {
    const gui::QtPictureConverter converter;
    ImportOptions options;
    options.pictures = &converter;
    const ImportResult r = importQuestionFile(kFixtures + "/sabirane.xml", options);
    ASSERT_TRUE(r.ok()) << r.report.refused.toStdString();
    const TestBank& b = r.bank;
    EXPECT_EQ(b.List_awtori[0], QStringList({"Събиране до 20 ", "Събиране до 20",
                                             "Автор: не е посочен", "SABIRANE", "6", "3"}));
    EXPECT_EQ(b.Text_wyp[1], QStringList({"", "Колко е 3 + 6?"}));
    EXPECT_EQ(b.Distrak[1], QStringList({"", "8", "9", "10"}));
    EXPECT_EQ(b.Text_Opis[1],
              QStringList({"", "Събираме: 3 + 6 = 9.", "Отговор „8“: Грешка с единица."}));
    // The first entry is compared with itself, so only rows 1–6 are checked. Every question has
    // its right answer in second place.
    EXPECT_EQ(b.Otgowori[0], QStringList({b.Otgowori[0].first(), "2", "2", "2", "2", "2", "2"}));
    // These are the weights: question 3 keeps a grade of 2 and the rest have 1.
    EXPECT_EQ(b.Otgowori[1], QStringList({b.Otgowori[1].first(), "1", "1", "2", "1", "1", "1"}));
    // Only row 2 is "1", which matches the single question that has a picture.
    EXPECT_EQ(b.Grafika_Spi_W, QStringList({"0", "0", "1", "0", "0", "0", "0"}));
    ASSERT_TRUE(b.questionPicture(2));
    EXPECT_EQ(b.questionPicture(2)->box.innerWidth, 1800);
    EXPECT_EQ(b.questionPicture(2)->box.outerHeight, 1260);
    // Six multichoice questions are taken. The category, the true/false question and the two kinds
    // of feedback shared across questions make up the four left-out items.
    EXPECT_EQ(r.report.taken.size(), 6);

    const QString out = leftOut(r);
    EXPECT_TRUE(out.contains("категорията „$course$/top/По подразбиране за 2 клас/Събиране до "
                             "20“ (ред 4) не е въпрос"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("въпрос 7 (ред 345, „Вярно ли е“): вид „вярно/невярно“"))
        << out.toStdString();
    // Shared feedback is reported once, listing every question it came from, rather than once per
    // question.
    EXPECT_TRUE(out.contains("общите отзиви за верен, частично верен и грешен отговор (във "
                             "въпроси 1, 2, 3, 4, 5, 6 от файла)"));
    EXPECT_TRUE(out.contains("подсказките за повторните опити (във въпроси 1, 2, 3, 4, 5, 6"));
    EXPECT_EQ(r.report.leftOut.total(), 4) << out.toStdString();

    // The imported bank is written out with its converted pictures, loaded back and checked. An
    // empty result from writeBank and from checkBank means no faults.
    QTemporaryDir dir;
    ASSERT_TRUE(writeBank(b, dir.path(), r.pictures).isEmpty());
    const BankLoadResult loaded = loadBank(dir.path());
    ASSERT_TRUE(loaded.ok());
    EXPECT_TRUE(checkBank(loaded.bank).isEmpty());
}

// No options are given here, so question 2, which has "−" (U+2212), is left out and only five
// questions remain.
TEST(ImportExports, AGiftExport) {
    ImportResult r = importQuestionFile(kFixtures + "/sabirane.gift", {});
    ASSERT_TRUE(r.ok()) << r.report.refused.toStdString();
    const TestBank& b = r.bank;
    EXPECT_EQ(b.testTitle(), "Събиране и изваждане");
    EXPECT_EQ(b.questionCount(), 5);
    EXPECT_EQ(b.Text_wyp[1], QStringList({"", "Колко е 7 + 5?"}));
    EXPECT_EQ(b.Distrak[1], QStringList({"", "11", "12", "13"}));
    EXPECT_EQ(b.Text_Opis[1], QStringList({"", "7 + 5 = 12.", "Отговор „11“: Грешка с единица."}));
    // In GIFT, text after the closing "}" turns the answers into a gap marked "_____".
    EXPECT_EQ(b.Text_wyp[2], QStringList({"", "Числото _____ е с 3 по-голямо от 6."}));
    EXPECT_EQ(b.Distrak[3], QStringList({"", "4 < 9", "4 > 9", "4 = 9"}));
    EXPECT_EQ(b.Text_wyp[4], QStringList({"", "Кое число е четно?\nИзберете едно."}));
    EXPECT_EQ(b.Text_Opis[4], QStringList({"", "Отговор „8“: Да: 8 се дели на 2."}));
    // mid(1) skips row 0 and keeps only each question's right-answer position.
    EXPECT_EQ(b.Otgowori[0].mid(1), QStringList({"2", "2", "1", "3", "2"}));
    const QString out = leftOut(r);
    EXPECT_TRUE(out.contains("въпрос 2 (ред 16, „Изваждане“): текстът на въпроса, знак 12: „−“ "
                             "(U+2212) не може да се запише"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("въпрос 5 (ред 32, „Вярно ли е“): вид „вярно/невярно“"))
        << out.toStdString();
    // The only character that blocked a question has a replacement, so the report says replacing
    // symbols would help.
    EXPECT_TRUE(r.report.replacementWouldHelp);

    ImportOptions replacing;
    replacing.replaceSymbols = true;
    // The same file imported with replacement takes question 2 as well, with "−" written as "-",
    // so the count rises from 5 to 6.
    r = importQuestionFile(kFixtures + "/sabirane.gift", replacing);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.bank.questionCount(), 6);
    EXPECT_EQ(r.bank.questionText(2), "Колко е 15 - 8?");
}
