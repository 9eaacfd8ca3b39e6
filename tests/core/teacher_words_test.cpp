// What the desk and the tools say is Bulgarian: why a file cannot be used, found from the disk
// rather than copied from Qt's English, a damaged bank file, and counts that agree with their
// nouns.

#include "bank/bank_loader.h"
#include "platform/file_problem.h"
#include "text/count_words.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Words of Qt's and the system's English messages.
bool english(const QString& text) {
    // The pattern is built once and reused on every call. The \b boundaries keep short words such
    // as "is" from matching inside longer ones, and the match ignores case, so a message passes
    // only if none of these English words appears anywhere in it.
    static const QRegularExpression words(
        QStringLiteral("\\b(no|such|file|directory|permission|denied|is|not|unexpected|"
                       "unterminated|illegal|value|object|array|string)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return words.match(text).hasMatch();
}

} // namespace

// Each case first fails to open a path in the given mode, then asks fileProblem why. The answer
// comes from the disk. For "stick/TEST/GEOM10.CFG" it names "stick", the first folder that is
// missing, not TEST. A folder standing at the path gets its own wording.
TEST(TeacherWords, AFileThatCannotBeOpenedSaysWhyFromTheDisk) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("folder"));
    const struct {
        QString path;
        platform::FileAccess access;
        QString says;
    } cases[] = {
        {dir.filePath("none.cfg"), platform::FileAccess::Read, "файлът липсва"},
        {dir.filePath("TEST/GEOM10.CFG"), platform::FileAccess::Write,
         QStringLiteral("папката „%1“ липсва").arg(QDir::toNativeSeparators(dir.filePath("TEST")))},
        {dir.filePath("stick/TEST/GEOM10.CFG"), platform::FileAccess::Read,
         QStringLiteral("папката „%1“ липсва")
             .arg(QDir::toNativeSeparators(dir.filePath("stick")))},
        {dir.filePath("folder"), platform::FileAccess::Read, "това е папка, а не файл"},
    };
    for (const auto& c : cases) {
        QFile f(c.path);
        // fileProblem is given the QFile after the failed open, so the open must really fail for
        // the case to mean anything.
        EXPECT_FALSE(f.open(c.access == platform::FileAccess::Read ? QIODevice::ReadOnly
                                                                   : QIODevice::WriteOnly));
        const QString said = platform::fileProblem(f, c.access);
        EXPECT_EQ(said, c.says) << c.path.toStdString();
        EXPECT_FALSE(english(said)) << said.toStdString();
    }
    // readProblem takes only a path, and for a missing file it gives the same words as
    // fileProblem.
    EXPECT_EQ(platform::readProblem(dir.filePath("none.cfg")), "файлът липсва");
}

// Each input is broken differently: an unclosed array, a missing colon, a top-level array instead
// of an object, and trailing text. Each must give exactly one error that names bank.json and the
// character position.
TEST(TeacherWords, ADamagedBankFileIsNamedInBulgarian) {
    for (const QByteArray& json : {QByteArray("{ \"List_awtori\": ["), QByteArray("{ \"a\" 1 }"),
                                   QByteArray("[1, 2]"), QByteArray("{} x")}) {
        const BankLoadResult r = parseBank(json, QStringLiteral("/x"));
        ASSERT_EQ(r.errors.size(), 1) << json.constData();
        EXPECT_TRUE(r.errors[0].startsWith("bank.json: грешка в JSON при знак "));
        EXPECT_FALSE(english(r.errors[0])) << r.errors[0].toStdString();
    }
}

// In these cases only the count 1 takes the first noun. A count of 0, 2 or 21 takes the second, so
// 21 gives "21 картини".
TEST(TeacherWords, CountsAgreeWithTheirNouns) {
    EXPECT_EQ(countWords(1, "въпрос", "въпроса"), "1 въпрос");
    EXPECT_EQ(countWords(2, "въпроса", "въпроса"), "2 въпроса");
    EXPECT_EQ(countWords(21, "картина", "картини"), "21 картини");
    EXPECT_EQ(countWords(0, "файл", "файла"), "0 файла");
    EXPECT_EQ(countWords(1, "заключен тест", "заключени теста"), "1 заключен тест");
}
