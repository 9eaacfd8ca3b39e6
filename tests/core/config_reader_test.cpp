// Reading a configuration file: settings, grades, the two checks, the presence check and the
// repeat lock.

#include "config/config_reader.h"
#include "config_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::configfile;
using namespace orvanta::test;

namespace {

// The code name every reader in this file expects. Files are compared with it when they carry a
// code record.
const QString kCode = QStringLiteral("KORVEL");

// Cuts the file to exactly the given number of records, so the records past that count are gone.
// Checks that depend on how many records a file has are tested this way.
QByteArray withRecords(QByteArray file, int records) {
    file.resize(qsizetype(records) * kRecordSize);
    return file;
}

} // namespace

// Each case pairs a file shape with the error code parse must report: 54 for a foreign code name,
// 58 for a wrong version. The code name is compared without regard to case, but the version must
// match exactly, trailing blank included. When both are wrong, 58 wins. A file of 53 records is
// not checked, one of 57 records has only its code name checked, and one of 58 has its version
// checked too. Records past 83 are ignored.
TEST(ConfigReader, FileCases) {
    struct Case {
        const char* name;
        std::function<QByteArray()> file;
        quint8 error;
    };
    // Encodes a source with only the code and version set and every other field left at its
    // default.
    auto source = [](const char* code, const char* version) {
        ConfigSource s;
        s.codeName = QString::fromUtf8(code);
        s.version = QString::fromUtf8(version);
        return configBytes(s);
    };
    const Case cases[] = {
        {"empty file: no checks", [] { return QByteArray(); }, 0},
        {"valid", [&] { return source("KORVEL", "1.27"); }, 0},
        {"code name in lower case", [&] { return source("korvel", "1.27"); }, 0},
        {"code name of another test", [&] { return source("KORVEL2", "1.27"); }, 54},
        {"version with a trailing blank", [&] { return source("KORVEL", "1.27 "); }, 58},
        {"another version", [&] { return source("KORVEL", "1.28"); }, 58},
        {"both wrong: the later record wins", [&] { return source("OTHER", "1.0"); }, 58},
        {"57 records: only the code name is checked",
         [&] { return withRecords(source("KORVEL", "1.0"), 57); }, 0},
        {"57 records with a wrong code name",
         [&] { return withRecords(source("OTHER", "1.0"), 57); }, 54},
        {"53 records: nothing is checked", [&] { return withRecords(source("OTHER", "1.0"), 53); },
         0},
        {"58 records with a wrong version", [&] { return withRecords(source("KORVEL", "2"), 58); },
         58},
        {"records after 83 are ignored",
         [&] { return source("KORVEL", "1.27") + QByteArray(5 * kRecordSize, '\xFF'); }, 0},
    };
    for (const Case& c : cases) {
        const Configuration cfg = ConfigReader::parse(c.file(), kCode);
        EXPECT_EQ(cfg.errorCode, c.error) << c.name;
    }
}

// An empty file checks nothing and sets nothing. The one exception is Start_Question, which reads
// 1.
TEST(ConfigReader, EmptyFileLeavesEverythingZeroButTheStartQuestion) {
    const Configuration cfg = ConfigReader::parse(QByteArray(), kCode);
    for (int k = 0; k < Settings::kCount; ++k)
        EXPECT_EQ(cfg.settings[k], k == Start_Question ? 1 : 0) << k;
    EXPECT_EQ(cfg.grades.count, 0);
    EXPECT_EQ(cfg.codeNameText(), QString());
}

// Settings come from record values rounded to the nearest integer, with halves going to the even
// neighbour. So 2.5 becomes 2 and 3.5 becomes 4.
TEST(ConfigReader, SettingsComeFromRecordValues) {
    ConfigSource s = korvelSource();
    s.set(Random_Order, 1);
    s.set(Test_Minutes, 20);
    s.set(69, -7); // the last setting a file carries
    QByteArray file = configBytes(s);
    putValue(file, Hint_Penalty_Percent + 1, 2.5);
    putValue(file, Penalty_Seconds + 1, 3.5);
    // Out-of-range values are clamped: -1e9 becomes -32768, and infinity becomes 32767. NaN
    // becomes 0, and a Start_Question of -4 is raised to 1.
    putValue(file, Results_File_Number + 1, -1e9);
    putValue(file, Mandatory_Count + 1, std::numeric_limits<double>::infinity());
    putValue(file, Answer_Label_Style + 1, std::nan(""));
    putValue(file, Start_Question + 1, -4);
    putValue(file, 71, 9); // a grade record's value is no setting

    const Configuration cfg = ConfigReader::parse(file, kCode);
    EXPECT_EQ(cfg.errorCode, 0);
    EXPECT_EQ(cfg.settings[Random_Order], 1);
    EXPECT_EQ(cfg.settings[Test_Minutes], 20);
    EXPECT_EQ(cfg.settings[69], -7);
    // Record 71's value of 9 does not reach settings[70], which stays 0. This shows that only
    // records 1 to 70 feed the settings.
    EXPECT_EQ(cfg.settings[70], 0);
    EXPECT_EQ(cfg.settings[Hint_Penalty_Percent], 2);
    EXPECT_EQ(cfg.settings[Penalty_Seconds], 4);
    EXPECT_EQ(cfg.settings[Results_File_Number], -32768);
    EXPECT_EQ(cfg.settings[Mandatory_Count], 32767);
    EXPECT_EQ(cfg.settings[Answer_Label_Style], 0);
    EXPECT_EQ(cfg.settings[Start_Question], 1);
    EXPECT_EQ(cfg.codeNameText(), kCode);
    EXPECT_EQ(cfg.versionText(), QStringLiteral("1.27"));
}

// Start_Question values below 1 become 1, while 1 and anything above it are kept as written.
TEST(ConfigReader, StartQuestionIsRaisedOnlyBelowOne) {
    for (const auto& [value, expected] : {std::pair{0, 1}, {-3, 1}, {1, 1}, {5, 5}}) {
        ConfigSource s = korvelSource();
        s.set(Start_Question, qint16(value));
        EXPECT_EQ(ConfigReader::parse(configBytes(s), kCode).settings[Start_Question], expected)
            << value;
    }
}

// The base source has no grades, so only the four patched records can give entries. Records 71 and
// 72 are rejected and skipped, and the accepted ones fill entries from index 1 in record order. An
// accepted record gives its leading number as the threshold and the text after the blanks as the
// wording, with trailing blanks dropped. entries[3] stays empty because only two grades were
// accepted.
TEST(ConfigReader, GradeRecordsFillEntriesInOrderSkippingRejectedOnes) {
    QByteArray file = configBytes(korvelSource());
    putGradeText(file, 71, QStringLiteral("60    ab"));            // 8 characters
    putGradeText(file, 72, QStringLiteral("   50 Среден (3.00)")); // three blanks
    putGradeText(file, 73, QStringLiteral("75    Добър!"));        // 12 characters
    putGradeText(file, 80, QStringLiteral("90    Отличен (6.00)   "));
    const Configuration cfg = ConfigReader::parse(file, kCode);
    ASSERT_EQ(cfg.grades.count, 2);
    EXPECT_EQ(cfg.grades.entries[1].minPercent, 75);
    EXPECT_EQ(cfg.grades.entries[1].wording, QStringLiteral("Добър!"));
    EXPECT_EQ(cfg.grades.entries[2].minPercent, 90);
    EXPECT_EQ(cfg.grades.entries[2].wording, QStringLiteral("Отличен (6.00)"));
    EXPECT_EQ(cfg.grades.entries[3].wording, QString());
}

// Thirteen grades with thresholds 0, 7, …, 84. The last wording is kMaxGradeWording copies of one
// Cyrillic letter, testing the longest wording the writer accepts.
TEST(ConfigReader, ThirteenGradesFromTheToolComeBackExactly) {
    ConfigSource s = korvelSource();
    for (int i = 0; i < kGradeRecordCount; ++i)
        s.grades.append(GradeEntry{quint8(i * 7), QStringLiteral("Оценка номер %1").arg(i + 1)});
    s.grades.last().wording = QString(kMaxGradeWording, QChar(0x044F)); // the longest one
    const Configuration cfg = ConfigReader::parse(configBytes(s), kCode);
    ASSERT_EQ(cfg.grades.count, kGradeRecordCount);
    for (int i = 0; i < kGradeRecordCount; ++i) {
        EXPECT_EQ(cfg.grades.entries[i + 1].minPercent, s.grades[i].minPercent) << i;
        EXPECT_EQ(cfg.grades.entries[i + 1].wording, s.grades[i].wording) << i;
    }
}

// Text records 51 to 59 are stored in textValues at index record minus 50, so record 51 goes to
// [1] and record 59 to [9]. Patching them leaves errorCode at 0.
TEST(ConfigReader, TextRecordsAreDecodedAndKeptByNumber) {
    QByteArray file = configBytes(korvelSource());
    putTextRecord(file, 51, QStringLiteral("първи"));
    putTextRecord(file, 59, QStringLiteral("последен"));
    const Configuration cfg = ConfigReader::parse(file, kCode);
    EXPECT_EQ(cfg.textValues[1], QStringLiteral("първи"));
    EXPECT_EQ(cfg.textValues[9], QStringLiteral("последен"));
    EXPECT_EQ(cfg.errorCode, 0);
}

// For each of the 256 byte values, a file of kLastGradeRecord records is filled with that one
// byte. The grade count must stay within kGradeRecordCount, and each decoded text within
// kTextSize.
TEST(ConfigReader, GarbageNeverCrashes) {
    // Every byte value in every position of the records that are decoded.
    QByteArray file(kLastGradeRecord * kRecordSize, '\0');
    for (int b = 0; b < 256; ++b) {
        file.fill(char(b));
        const Configuration cfg = ConfigReader::parse(file, kCode);
        EXPECT_LE(cfg.grades.count, kGradeRecordCount);
        for (int r = kFirstTextRecord; r <= kLastTextRecord; ++r)
            EXPECT_LE(cfg.textValues[r - 50].size(), kTextSize);
    }
}

// ---- The file system side -------------------------------------------------------------

class ConfigFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QString cfgPath() const { return path(QStringLiteral("KORVEL.CFG")); }
    void writeFile(const QString& p, const QByteArray& bytes) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void setModified(const QString& p, const QDateTime& when) {
        QFile f(p);
        // The file is opened read-write because QFileDevice::setFileTime needs an open file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }

    QTemporaryDir dir;
    // The reader gets the expected code and the temporary directory. The results files, for
    // example KORVEL05.CSV, are looked for in that directory.
    ConfigReader reader{kCode, dir.path()};
    // Every Read_Configuration call gets this fixed moment as "now", so file ages are measured
    // from it and not from the real clock.
    const QDateTime now = QDateTime(QDate(2026, 12, 1), QTime(8, 0, 0));
};

// A missing path, a directory, or a size that is not a whole number of 48-byte records gives 1.
// Sizes 0, 48 and 96 give 0, so an empty file passes.
TEST_F(ConfigFiles, PresenceCheckWantsWholeRecords) {
    EXPECT_EQ(reader.Check_Configuration_File(cfgPath()), 1); // missing
    for (const auto& [size, code] : {std::pair{0, 0}, {47, 1}, {48, 0}, {96, 0}, {97, 1}}) {
        writeFile(cfgPath(), QByteArray(size, 'x'));
        EXPECT_EQ(reader.Check_Configuration_File(cfgPath()), code) << size;
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("OTHER.CFG")));
    EXPECT_EQ(reader.Check_Configuration_File(path(QStringLiteral("OTHER.CFG"))), 1);
}

// A failed version check comes back as messageCode 58, and ok() is then false.
TEST_F(ConfigFiles, ReadReportsTheCheckThatFailed) {
    ConfigSource s = korvelSource();
    s.version = QStringLiteral("1.26");
    writeFile(cfgPath(), configBytes(s));
    const ConfigReadResult r = reader.Read_Configuration(cfgPath(), now);
    EXPECT_EQ(r.messageCode, 58);
    EXPECT_FALSE(r.ok());
}

// Results_Format 1 with file number 5 gives the path KORVEL05.CSV, the code followed by a
// two-digit number. Window code 2 gives 5400 seconds. A results file changed 5399 seconds ago is
// refused with 20, while one changed exactly 5400 seconds ago passes, so the boundary is allowed.
TEST_F(ConfigFiles, RepeatWindowCountsWholeSecondsFromTheLastChange) {
    ConfigSource s = korvelSource();
    s.set(Results_Format, 1);
    s.set(Results_File_Number, 5);
    s.set(Supplementary_Help, 1);
    s.set(Repeat_Window, 2);
    writeFile(cfgPath(), configBytes(s));
    const QString results = path(QStringLiteral("KORVEL05.CSV"));

    ConfigReadResult r = reader.Read_Configuration(cfgPath(), now);
    EXPECT_TRUE(r.ok()) << "no results yet";
    EXPECT_EQ(r.resultsPath, results);
    EXPECT_EQ(r.repeatWindow, 5400);

    writeFile(results, "старо");
    setModified(results, now.addSecs(-5399));
    EXPECT_EQ(reader.Read_Configuration(cfgPath(), now).messageCode, 20);
    setModified(results, now.addSecs(-5400));
    EXPECT_EQ(reader.Read_Configuration(cfgPath(), now).messageCode, 0);
    EXPECT_TRUE(QFile::exists(results)) << "results are kept when S11 is on";
}

// The lock code 20 appears only when results are written, the window code gives a non-zero time,
// and Supplementary_Help is on. Window code 7 counts as no window. In every case reading leaves
// the results file in place.
TEST_F(ConfigFiles, RepeatLockNeedsResultsAndAWindow) {
    const QString results = path(QStringLiteral("KORVEL01.CSV"));
    struct Case {
        const char* name;
        qint16 format, window, supplementary;
        quint8 code;
        bool kept;
    } cases[] = {
        {"40 minutes", 1, 1, 1, 20, true},
        {"no window", 1, 0, 1, 0, true},
        {"window 7 is none", 1, 7, 1, 0, true},
        {"no results written: no lock", 0, 1, 1, 0, true},
        // Renewed by the run, so never too young; it is the start-up that deletes it, once
        // every check has passed, and never the reading.
        {"S11 = 0: the file about to be renewed does not lock", 1, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        ConfigSource s = korvelSource();
        s.set(Results_Format, c.format);
        s.set(Results_File_Number, 1);
        s.set(Repeat_Window, c.window);
        s.set(Supplementary_Help, c.supplementary);
        writeFile(cfgPath(), configBytes(s));
        writeFile(results, "старо");
        setModified(results, now.addSecs(-60));
        EXPECT_EQ(reader.Read_Configuration(cfgPath(), now).messageCode, c.code) << c.name;
        EXPECT_EQ(QFile::exists(results), c.kept) << c.name;
    }
}

// Codes 1 to 6 give 40 minutes, 90 minutes, 3 hours, a day, a week and 30 days. Codes 0, 7 and
// 255, and negative codes, give 0.
TEST(ConfigRepeatWindow, Seconds) {
    const std::pair<qint16, qint64> cases[] = {
        {0, 0},      {1, 2400},       {2, 5400}, {3, 3 * 3600}, {4, 86400},
        {5, 604800}, {6, 30 * 86400}, {7, 0},    {255, 0},      {-1, 0},
    };
    for (const auto& [s38, seconds] : cases)
        EXPECT_EQ(ConfigReader::repeatWindowSeconds(s38), seconds) << s38;
}
