// A bank written as a folder and loaded again is the bank that was written.

#include "bank/bank_loader.h"
#include "bank/bank_writer.h"
#include "import_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::importtest;

namespace {

// Both folders come from paths fixed when the tests are built; every test reads them and never
// writes into them, so writing always goes to a QTemporaryDir.
const QString kSample = QStringLiteral(ORVANTA_SAMPLE_BANK_DIR);
const QString kSmall = QStringLiteral(ORVANTA_FIXTURES_DIR "/small");

// Gives an empty array when the file cannot be opened, so a picture missing on both sides compares
// equal here, and the loader's own result decides the test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every list of the two banks, row by row, and every picture's box and bytes.
void expectSameBank(const TestBank& a, const TestBank& b) {
    // Each bank field compared here is indexed as a pair, so both entries 0 and 1 are compared.
    EXPECT_EQ(a.List_awtori[0], b.List_awtori[0]);
    EXPECT_EQ(a.List_awtori[1], b.List_awtori[1]);
    EXPECT_EQ(a.Text_wyp, b.Text_wyp);
    EXPECT_EQ(a.Distrak, b.Distrak);
    EXPECT_EQ(a.Text_Opis, b.Text_Opis);
    EXPECT_EQ(a.Otgowori[0], b.Otgowori[0]);
    EXPECT_EQ(a.Otgowori[1], b.Otgowori[1]);
    EXPECT_EQ(a.Grafika_Spi_W, b.Grafika_Spi_W);
    EXPECT_EQ(a.Grafika_Spi_O, b.Grafika_Spi_O);
    EXPECT_EQ(a.List_font, b.List_font);
    // Picture maps are compared by key first, so a picture that exists on only one side fails the
    // key check before the loop looks at the boxes.
    for (const auto& [sa, sb] :
         {std::pair{&a.Grafika_W, &b.Grafika_W}, std::pair{&a.Grafika_O, &b.Grafika_O}}) {
        EXPECT_EQ(sa->keys(), sb->keys());
        for (int q : sa->keys()) {
            const BankPicture pa = sa->value(q), pb = sb->value(q);
            EXPECT_EQ(pa.box.outerWidth, pb.box.outerWidth) << q;
            EXPECT_EQ(pa.box.outerHeight, pb.box.outerHeight) << q;
            EXPECT_EQ(pa.box.innerWidth, pb.box.innerWidth) << q;
            EXPECT_EQ(pa.box.innerHeight, pb.box.innerHeight) << q;
            // Compares file contents, not paths: the reloaded bank points into another folder, so
            // its paths never match the original's.
            EXPECT_EQ(readAll(pa.path), readAll(pb.path)) << q;
        }
    }
}

} // namespace

TEST(BankWriter, TheSampleBankWrittenAgainIsTheSameFolder) {
    const BankLoadResult sample = loadBank(kSample);
    ASSERT_TRUE(sample.ok());
    QTemporaryDir dir;
    // writeBank returns the list of problems it met. An empty list means the folder was written.
    ASSERT_TRUE(writeBank(sample.bank, dir.path()).isEmpty());
    // The writer names pictures and lays out bank.json as the sample's generator does.
    EXPECT_EQ(readAll(dir.filePath("bank.json")), readAll(kSample + "/bank.json"));
    // Both listings come from a QDir built the same way, so the names are sorted the same way and
    // the comparison checks both the picture set and its naming.
    const QStringList pictures = QDir(kSample + "/pictures").entryList(QDir::Files);
    EXPECT_EQ(QDir(dir.filePath("pictures")).entryList(QDir::Files), pictures);

    // Loading the folder again checks that the writer's output passes the loader. Errors are
    // joined one per line so that a failure shows all of them.
    const BankLoadResult again = loadBank(dir.path());
    ASSERT_TRUE(again.ok()) << again.errors.join('\n').toStdString();
    expectSameBank(sample.bank, again.bank);
}

TEST(BankWriter, ABankWithOddRowsComesBackRowForRow) {
    BankLoadResult small = loadBank(kSmall);
    ASSERT_TRUE(small.ok());
    TestBank& b = small.bank;
    // Texts JSON must escape, rows of blanks, an empty entry and a row with a line break.
    b.Text_wyp[1] = {" ", "Кавички \" и \\ и\tтаб\nнов ред \x01 край"};
    // An entry with no rows at all must still be there after the round trip.
    b.Text_Opis[2] = {};
    // An empty row and a row of three spaces are appended. Dropping or trimming blank rows would
    // change the row count.
    b.List_awtori[1] << ""
                     << "   ";
    QTemporaryDir dir;
    ASSERT_TRUE(writeBank(b, dir.path()).isEmpty());
    const BankLoadResult again = loadBank(dir.path());
    ASSERT_TRUE(again.ok()) << again.errors.join('\n').toStdString();
    // The comparison is against the edited bank b, not the fixture on disk.
    expectSameBank(b, again.bank);
}

// The bank is written over the folder it was loaded from, so its picture paths point at files that
// the same write replaces.
TEST(BankWriter, ABankWrittenOverItsOwnFolderKeepsEachPictureWithItsQuestion) {
    const BankLoadResult sample = loadBank(kSample);
    ASSERT_TRUE(sample.ok());
    QTemporaryDir dir;
    ASSERT_TRUE(writeBank(sample.bank, dir.path()).isEmpty());
    BankLoadResult loaded = loadBank(dir.path());
    ASSERT_TRUE(loaded.ok());
    // Questions 1 (a GIF) and 2 (a JPEG) trade places, pictures and all.
    TestBank& b = loaded.bank;
    std::swap(b.Text_wyp[1], b.Text_wyp[2]);
    // These copies keep the old paths after the two map entries are reassigned.
    const BankPicture q1 = b.Grafika_W.value(1), q2 = b.Grafika_W.value(2);
    b.Grafika_W[1] = q2;
    b.Grafika_W[2] = q1;
    // The bytes are read before the rewrite, because afterwards the old file names are reused for
    // other questions.
    const QByteArray bytes1 = readAll(q1.path), bytes2 = readAll(q2.path);
    ASSERT_TRUE(writeBank(b, dir.path()).isEmpty());

    const BankLoadResult again = loadBank(dir.path());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.bank.Text_wyp[1], sample.bank.Text_wyp[2]);
    EXPECT_EQ(readAll(again.bank.Grafika_W.value(1).path), bytes2);
    EXPECT_EQ(readAll(again.bank.Grafika_W.value(2).path), bytes1);
    // A picture file's name follows its question number, and its extension follows its format.
    // Question 1 was q01.gif and now holds the JPEG as q01.jpg. Question 2 gets q02.gif.
    EXPECT_TRUE(again.bank.Grafika_W.value(1).path.endsWith("pictures/q01.jpg"));
    EXPECT_TRUE(again.bank.Grafika_W.value(2).path.endsWith("pictures/q02.gif"));
}

TEST(BankWriter, PicturesInMemoryAreWrittenAndOthersRefused) {
    BankLoadResult small = loadBank(kSmall);
    ASSERT_TRUE(small.ok());
    TestBank b = small.bank;
    const QByteArray gif = readAll(b.Grafika_W.value(0).path);
    // The path becomes a key that names no file, so the writer has to take the bytes from the map
    // given as its third argument.
    b.Grafika_W[0].path = "in-memory title";
    QTemporaryDir dir;
    ASSERT_TRUE(writeBank(b, dir.path(), {{"in-memory title", gif}}).isEmpty());
    const BankLoadResult again = loadBank(dir.path());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(readAll(again.bank.Grafika_W.value(0).path), gif);

    // A PNG is not a bank picture, and a missing file cannot be copied: nothing is written.
    QTemporaryDir empty;
    // The target does not exist yet, so the final check can tell that a refused write created no
    // folder at all.
    const QString target = empty.filePath("bank");
    // The in-memory bytes are now a PNG, and exactly one error is expected, naming the field and
    // index Grafika_W(0).
    const QStringList errors = writeBank(b, target, {{"in-memory title", drawing(4, 4, "png")}});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("Grafika_W(0)")) << errors.first().toStdString();
    TestBank missing = small.bank;
    // A file that does not exist inside the fresh temporary folder.
    missing.Grafika_O[2].path = empty.filePath("nowhere.gif");
    EXPECT_FALSE(writeBank(missing, target).isEmpty());
    // Neither failed write leaves a folder behind.
    EXPECT_FALSE(QFileInfo::exists(target));
}
