// orvanta-bank import as a teacher runs it, and the bank it writes checked by orvanta-bank.

#include "import_support.h"
#include "support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvanta::importtest;

namespace {

// Runs the built orvanta-bank binary from ORVANTA_BIN_DIR with the given arguments. The exit code,
// stdout and stderr come back in ToolRun.
ToolRun bankTool(const QStringList& args) {
    return runTool(QStringLiteral(ORVANTA_BIN_DIR "/orvanta-bank"), args);
}

// A failed ASSERT here ends only this helper; the calling test goes on and fails later when the
// file is missing.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// The source holds a category, a question with an embedded picture, an essay and four fillers.
// That gives five taken questions and two left out.
TEST(ImportTool, AMoodleFileBecomesABankThatPassesTheCheck) {
    QTemporaryDir dir;
    const QString source = dir.filePath("Дроби и проценти.xml");
    const QString picture = QString::fromLatin1(photo(700, 300, "png").toBase64());
    writeFile(source,
              xmlQuiz("<question type=\"category\"><category><text>$course$/top/Дроби</text>"
                      "</category></question>\n"
                      "<question type=\"multichoice\"><name><text>Лице</text></name>"
                      "<questiontext format=\"html\"><text><![CDATA[<p>Кое е ≥ 1/2?<img "
                      "src=\"@@PLUGINFILE@@/p.png\"></p>]]></text><file name=\"p.png\" path=\"/\" "
                      "encoding=\"base64\">" +
                      picture +
                      "</file></questiontext><single>true</single>"
                      "<answer fraction=\"0\"><text>1/3</text></answer>"
                      "<answer fraction=\"100\"><text>2/3</text></answer>"
                      "<answer fraction=\"0\"><text>1/4</text></answer></question>\n"
                      "<question type=\"essay\"><questiontext><text>Опишете.</text>"
                      "</questiontext></question>\n" +
                      xmlFiller(4, 3))
                  .toUtf8());
    const QString bank = dir.filePath("bank");
    // --replace-symbols is needed because the text contains "≥", which would otherwise leave the
    // question out.
    const ToolRun r =
        bankTool({"import", source, bank, "--replace-symbols", "--author", "Автор: М. Иванова"});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Взети въпроси (5):")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("въпрос 1 (ред 4, „Лице“): взет като въпрос 1"));
    EXPECT_TRUE(r.out.contains("Пропуснато (2):"));
    EXPECT_TRUE(r.out.contains("въпрос 2 (ред 5): вид „есе“ (essay)"));
    EXPECT_TRUE(r.out.contains("„≥“ (U+2265) е заменен с „>=“"));
    // The picture is shrunk from 700 × 300 to 445 × 190, which keeps the ratio (2.33 and 2.34).
    EXPECT_TRUE(r.out.contains("картината p.png е превърната в JPEG и е намалена от 700 × 300 на "
                               "445 × 190 точки"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("код DROBIIPR, 5 въпроса по 3 отговора")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(": банката е наред (5 въпроса, 3 отговора на въпрос)"));
    // The picture of bank question 1 is written as q01.jpg under pictures/.
    EXPECT_TRUE(QFile::exists(bank + "/pictures/q01.jpg"));

    const ToolRun check = bankTool({"check", bank});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();

    // A second import into the same folder would replace a bank: refused, nothing changed.
    const QByteArray before = [&] {
        // The bytes of bank.json are read before the second import, or left empty if it cannot be
        // opened, so any rewrite can be detected.
        QFile f(bank + "/bank.json");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Without --replace-symbols the second import differs from the first, but it must be refused
    // before the source matters.
    const ToolRun again = bankTool({"import", source, bank});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("папката вече съдържа банка")) << again.err.toStdString();
    QFile f(bank + "/bank.json");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// Of the sources, only the first question and the two fillers are taken. The bank is still written
// as a draft, with exit code 1, and the check reports the empty questions 4 and 5.
TEST(ImportTool, AFileWithTooFewQuestionsWritesADraftToComplete) {
    QTemporaryDir dir;
    const QString source = dir.filePath("malko.gift");
    writeFile(
        source,
        ("Кое? {=а ~б ~в}\n\nЗемята е кръгла. {T}\n\nКое? {=а ~б" + giftFiller(2, 3)).toUtf8());
    const QString bank = dir.filePath("bank");
    const ToolRun r = bankTool({"import", source, bank});
    // Written, so that the teacher completes it in "Въпроси"; the check says what is missing.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("Чернова: във файла има само 3 въпроса")) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains("Въпрос 4, текст на въпроса: празен")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Въпрос 5, отговор 3: празен")) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("въпрос 3 (ред 5): не може да се прочете: отговорите, отворени с "
                               "„{“, нямат затварящо „}“ (ред 5)"))
        << r.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(bank + "/bank.json"));

    const QString other = dir.filePath("other");
    // A missing source fails with 1 and must not create the target folder.
    EXPECT_EQ(bankTool({"import", dir.filePath("none.gift"), other}).exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(other));
    // A missing bank folder, or --code without its value, ends with 2, which keeps usage errors
    // apart from failed imports.
    EXPECT_EQ(bankTool({"import", source}).exitCode, 2);
    EXPECT_EQ(bankTool({"import", source, bank, "--code"}).exitCode, 2);
}
