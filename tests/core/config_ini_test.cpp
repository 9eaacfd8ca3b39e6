// The teacher's INI form: what it accepts, what it refuses and on which line, and showing a
// configuration file back in that form.

#include "config/config_ini.h"
#include "config/config_reader.h"
#include "config_support.h"

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::configfile;
using namespace orvanta::test;

namespace {

// Starts with a byte order mark, as some editors write.
const QString kFull = QChar(0xFEFF) + QStringLiteral("; бележка\n"
                                                     "code = Korvel\r\n"
                                                     "\n"
                                                     "[settings]\n"
                                                     "# още една бележка\n"
                                                     "  random_order   =   1  \n"
                                                     "Test_Minutes = 546\n"
                                                     "S12 = -32768\n"
                                                     "s69 = 32767\n"
                                                     "Repeat_Window = 255\n"
                                                     "[GRADES]\n"
                                                     "0 = Слаб, но минал\n"
                                                     "30 = Среден (3.00)\n"
                                                     "99 = Отличен = 6\n");

} // namespace

// Parses kFull, which mixes a byte order mark, CRLF and LF line ends, comments opened by ';' and
// '#', padded keys and values, key and section names in any case, and grade wordings that hold
// commas, brackets and a further '='. The checks show that the mark is skipped, that keys match
// whatever their case, and that only the first '=' splits a line. They also show that a file with
// no version line still reads as "1.27". The settings sit on the edges of their ranges: -32768 and
// 32767 for S12 and S69, 546 for Test_Minutes and 255 for Repeat_Window.
TEST(ConfigIni, ReadsAWellFormedFile) {
    const IniParseResult r = parseConfigIni(kFull);
    ASSERT_TRUE(r.source) << r.errors.join(u'\n').toStdString();
    const ConfigSource& s = *r.source;
    EXPECT_EQ(s.codeName, QStringLiteral("Korvel"));
    EXPECT_EQ(s.version, QStringLiteral("1.27"));
    EXPECT_EQ(s.settings[Random_Order], 1);
    EXPECT_EQ(s.settings[Test_Minutes], 546);
    EXPECT_EQ(s.settings[12], -32768);
    EXPECT_EQ(s.settings[69], 32767);
    EXPECT_EQ(s.settings[Repeat_Window], 255);
    ASSERT_EQ(s.grades.size(), 3);
    EXPECT_EQ(s.grades[0].wording, QStringLiteral("Слаб, но минал"));
    EXPECT_EQ(s.grades[2].minPercent, 99);
    EXPECT_EQ(s.grades[2].wording, QStringLiteral("Отличен = 6"));
    EXPECT_TRUE(r.warnings.isEmpty());
}

TEST(ConfigIni, ErrorsNameTheirLine) {
    struct Case {
        const char* body; // after a valid code line (line 1) and "[settings]" (line 2)
        int line;
        const char* fragment;
    } cases[] = {
        {"Random_Ordr = 1", 3, "непозната настройка"},
        {"S70 = 1", 3, "непозната настройка"},
        {"Random_Order = да", 3, "цяло число"},
        {"Random_Order = 1.5", 3, "цяло число"},
        {"Random_Order =", 3, "цяло число"},
        {"S5 = 32768", 3, "от −32768 до 32767"},
        {"Test_Minutes = 547", 3, "до 546"},
        {"Repeat_Window = -1", 3, "от 0 до 255"},
        {"Random_Order = 1\nS0 = 0", 4, "вече е зададена на ред 3"},
        {"Random_Order 1", 3, "ключ = стойност"},
        {"[oценки]\nx = 1", 3, "непознат раздел"},
        {"[grades]\n100 = Много добър", 4, "от 0 до 99"},
        {"[grades]\nпет = Много добър", 4, "от 0 до 99"},
        {"[grades]\n50 = Д4", 4, "твърде кратка"},
        {"[grades]\n50 = Оценката има повече от двадесет и девет знака", 4, "твърде дълга"},
        {"[grades]\n50 = Добър ✓", 4, "1251"},
        {"[grades]\n50 = Добър (4.00)\n50 = Пак добър", 5, "трябва да растат"},
        {"[grades]\n1 = aaa\n2 = aaa\n3 = aaa\n4 = aaa\n5 = aaa\n6 = aaa\n7 = aaa\n8 = aaa\n"
         "9 = aaa\n10 = aaa\n11 = aaa\n12 = aaa\n13 = aaa\n14 = aaa",
         17, "най-много 13"},
    };
    for (const Case& c : cases) {
        const QString text =
            QStringLiteral("code = KORVEL\n[settings]\n") + QString::fromUtf8(c.body);
        const IniParseResult r = parseConfigIni(text);
        EXPECT_FALSE(r.source) << c.body;
        ASSERT_EQ(r.errors.size(), 1) << c.body << "\n" << r.errors.join(u'\n').toStdString();
        // arg(c.line) builds a prefix such as "ред 3:", and startsWith requires the line number to
        // lead the message, not just appear in it.
        EXPECT_TRUE(r.errors[0].startsWith(QStringLiteral("ред %1:").arg(c.line)))
            << r.errors[0].toStdString();
        EXPECT_TRUE(r.errors[0].contains(QString::fromUtf8(c.fragment)))
            << r.errors[0].toStdString();
    }
}

TEST(ConfigIni, TopLevelMistakes) {
    // A file with no code line gives no source, even when its settings are all valid.
    EXPECT_FALSE(parseConfigIni(QStringLiteral("[settings]\nS1 = 1")).source) << "no code";
    IniParseResult r = parseConfigIni(QStringLiteral("code = A\nname = B"));
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_TRUE(r.errors[0].startsWith(QStringLiteral("ред 2:")));
    // A second code line is refused just as a repeated setting is, with a single error.
    r = parseConfigIni(QStringLiteral("code = A\ncode = B"));
    EXPECT_EQ(r.errors.size(), 1);
    // A code value one character longer than kMaxTextPayload is refused.
    r = parseConfigIni(QStringLiteral("code = %1").arg(QString(kMaxTextPayload + 1, u'A')));
    EXPECT_EQ(r.errors.size(), 1);
    // Every mistake is listed, not only the first.
    r = parseConfigIni(QStringLiteral("[settings]\nx = 1\ny = 2"));
    EXPECT_EQ(r.errors.size(), 3);
    // Another version is written, with a warning: the program will refuse it.
    r = parseConfigIni(QStringLiteral("code = A\nversion = 1.26"));
    // A version other than the expected one still gives a source, keeps the value as written, and
    // adds only one warning.
    ASSERT_TRUE(r.source);
    EXPECT_EQ(r.source->version, QStringLiteral("1.26"));
    EXPECT_EQ(r.warnings.size(), 1);
}

// Round trip: kFull is encoded to file bytes, described back as INI text, and parsed again. The
// two sources are compared through formatConfigIni, so layout, comments and case do not count,
// only meaning.
TEST(ConfigIni, ShowingAWrittenFileGivesBackItsMeaning) {
    const IniParseResult in = parseConfigIni(kFull);
    ASSERT_TRUE(in.source);
    const QString shown = describeConfigFile(configBytes(*in.source));
    const IniParseResult back = parseConfigIni(shown);
    ASSERT_TRUE(back.source) << shown.toStdString();
    EXPECT_EQ(formatConfigIni(*back.source), formatConfigIni(*in.source));
    // What the program reads agrees with the INI file.
    const Configuration cfg =
        ConfigReader::parse(configBytes(*in.source), QStringLiteral("KORVEL"));
    EXPECT_EQ(cfg.errorCode, 0);
    EXPECT_EQ(cfg.grades.count, 3);
    EXPECT_EQ(cfg.settings[69], 32767);
}

// A valid file is built and then damaged record by record, plus a broken tail. The expected
// fragments show that describeConfigFile reports every problem and does not stop at the first one.
TEST(ConfigIni, ShowingABrokenFileSaysWhatIsWrong) {
    ConfigSource s = korvelSource();
    s.version = QStringLiteral("1.26");
    s.grades = {GradeEntry{40, QStringLiteral("Среден")}};
    QByteArray file = configBytes(s);
    // Setting k lives in record k + 1, so each patch changes one setting's stored value.
    putValue(file, Penalty_Seconds + 1, 2.5);
    putValue(file, Mandatory_Count + 1, std::nan(""));
    putValue(file, Test_Minutes + 1, 600);
    // Record 72 deciphers to 8 characters and is ignored. The threshold 30 in record 73, after the
    // 40 already written, breaks the rising order.
    putGradeText(file, 72, QStringLiteral("60    ab"));
    putGradeText(file, 73, QStringLiteral("30    По-нисък праг"));
    // Three extra bytes make the length no multiple of 48 and form the broken tail that the
    // describer names.
    file.append("xyz");

    const QString shown = describeConfigFile(file);
    for (const char* expected : {
             "не е кратна на 48",       // length
             "последните 3 байта",      // the broken tail
             "съобщение 58",            // version
             "закръглява до 2",         // 2.5
             "не е число",              // NaN
             "Запис 72 е пренебрегнат", // 8-character grade
             "не расте",                // 30 after 40
             "приема като 546 минути",  // more minutes than the clock holds
         })
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                 << shown.toStdString();
    // The settings and grades that can be read are still shown.
    EXPECT_TRUE(shown.contains(QStringLiteral("\nPenalty_Seconds = 2\n")));
    // Readable content is shown despite the faults: 2.5 appears rounded to 2, and the valid grade
    // 40 stays.
    EXPECT_TRUE(shown.contains(QStringLiteral("\n40 = Среден\n")));

    // With only 53 records, the describer says record 54 is missing and prints no code line at
    // all.
    const QString truncated = describeConfigFile(QByteArrayView(file).first(53 * kRecordSize));
    EXPECT_TRUE(truncated.contains(QStringLiteral("Няма запис 54")));
    EXPECT_FALSE(truncated.contains(QStringLiteral("code =")));
}

// Bytes without a printable character (the control bytes and 0x98, which code page 1251
// leaves empty) are shown as \xHH, never raw, and read back as the same bytes.
TEST(ConfigIni, BytesWithoutACharacterAreShownEscapedAndReadBack) {
    // The wordings hold byte 0x98, a tab, and the literal four characters \x41, which must not be
    // read as an escape.
    ConfigSource s = korvelSource();
    s.grades = {GradeEntry{50, QStringLiteral("Добър") + QChar(0x98) + QStringLiteral(" (4.00)")},
                GradeEntry{60, QStringLiteral("Мн.\tдобър (5.00)")},
                GradeEntry{70, QStringLiteral("Отличен \\x41 (6.00)")}};
    const QByteArray file = configBytes(s);
    const QString shown = describeConfigFile(file);
    // Neither raw 0x98 nor a raw tab may appear in the shown text. They must show as \x98 and
    // \x09.
    EXPECT_FALSE(shown.contains(QChar(0x98))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(u'\t')) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\n50 = Добър\\x98 (4.00)\n")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\n60 = Мн.\\x09добър (5.00)\n")))
        << shown.toStdString();

    // Parsing the escapes back must give byte-identical file content. This also proves that the
    // literal \x41 in the third wording came back as text, not as the byte 0x41.
    const IniParseResult back = parseConfigIni(shown);
    ASSERT_TRUE(back.source) << back.errors.join('\n').toStdString();
    EXPECT_EQ(configBytes(*back.source), file);
}
