// orvanta-cfg as a teacher runs it.

#include "config/config_ini.h"
#include "config/config_reader.h"
#include "support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Runs the built orvanta-cfg binary with the given arguments. The ToolRun result holds its exit
// code and its captured out and err text.
ToolRun cfgTool(const QStringList& args) {
    return runTool(QStringLiteral(ORVANTA_BIN_DIR "/orvanta-cfg"), args);
}

// Gives an empty array when the file cannot be opened, so a file that was never written compares
// as empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeText(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

const QString kSampleBank = QStringLiteral(ORVANTA_FIXTURES_DIR "/../../banks/sample");

} // namespace

// write must give 83 records of 48 bytes. Parsing show's output must give the same meaning as the
// input INI, and writing that output again must give a byte-identical file.
TEST(ConfigTool, WriteThenShowGivesBackTheInput) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("in.ini"));
    const QString cfg = dir.filePath(QStringLiteral("KORVEL.CFG"));
    writeText(ini, QStringLiteral("code = korvel\n[settings]\nRandom_Order = 1\nS12 = -5\n"
                                  "Test_Minutes = 45\n[grades]\n50 = Добър (4.00)\n"
                                  "85 = Отличен (6.00)\n"));
    const ToolRun w = cfgTool({QStringLiteral("write"), ini, cfg});
    ASSERT_EQ(w.exitCode, 0) << w.err.toStdString();
    EXPECT_EQ(readAll(cfg).size(), 83 * 48);

    const ToolRun s = cfgTool({QStringLiteral("show"), cfg});
    ASSERT_EQ(s.exitCode, 0) << s.err.toStdString();
    const IniParseResult shown = parseConfigIni(s.out);
    const IniParseResult input = parseConfigIni(QString::fromUtf8(readAll(ini)));
    ASSERT_TRUE(shown.source) << s.out.toStdString();
    EXPECT_EQ(formatConfigIni(*shown.source), formatConfigIni(*input.source));

    // And show's output written again makes the same file.
    const QString again = dir.filePath(QStringLiteral("again.ini"));
    writeText(again, s.out);
    const QString cfg2 = dir.filePath(QStringLiteral("AGAIN.CFG"));
    ASSERT_EQ(cfgTool({QStringLiteral("write"), again, cfg2}).exitCode, 0);
    EXPECT_EQ(readAll(cfg2), readAll(cfg));
}

TEST(ConfigTool, ABadLineIsNamedAndNothingIsWritten) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("bad.ini"));
    const QString cfg = dir.filePath(QStringLiteral("KORVEL.CFG"));
    writeText(ini, QStringLiteral("code = KORVEL\n\n[settings]\nRandom_Order = 1\n"
                                  "Test_Minutes = двадесет\n"));
    writeText(cfg, QStringLiteral("earlier"));
    const ToolRun w = cfgTool({QStringLiteral("write"), ini, cfg});
    EXPECT_EQ(w.exitCode, 1);
    EXPECT_TRUE(w.err.contains(QStringLiteral("ред 5:"))) << w.err.toStdString();
    EXPECT_TRUE(w.err.contains(QStringLiteral("Test_Minutes"))) << w.err.toStdString();
    EXPECT_EQ(readAll(cfg), QByteArray("earlier"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no stray temporary file";

    // Not UTF-8 (a file saved in code page 1251).
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These bytes are not valid UTF-8, so the INI is refused with exit code 1 and the target keeps
    // its earlier content.
    f.write("code = \xCA\xCE\xD0\n");
    f.close();
    EXPECT_EQ(cfgTool({QStringLiteral("write"), ini, cfg}).exitCode, 1);
    EXPECT_EQ(readAll(cfg), QByteArray("earlier"));
}

// The expected code is element 3 of the first List_awtori entry in bank.json, in upper case, and
// the .CFG file is named after it. write must print nothing to err, meaning no warnings. The file
// must then pass the presence check and Read_Configuration with the settings and grades shown.
TEST(ConfigTool, DemoConfigurationBelongsToTheSampleBank) {
    QFile bankFile(kSampleBank + QStringLiteral("/bank.json"));
    ASSERT_TRUE(bankFile.open(QIODevice::ReadOnly));
    const QJsonArray meta = QJsonDocument::fromJson(bankFile.readAll())
                                .object()
                                .value(QStringLiteral("List_awtori"))
                                .toArray()
                                .at(0)
                                .toArray();
    const QString code = meta.at(3).toString().toUpper();
    ASSERT_FALSE(code.isEmpty());

    QTemporaryDir dir;
    const QString cfg = dir.filePath(code + QStringLiteral(".CFG"));
    const ToolRun w =
        cfgTool({QStringLiteral("write"), kSampleBank + QStringLiteral("/demo.ini"), cfg});
    ASSERT_EQ(w.exitCode, 0) << w.err.toStdString();
    EXPECT_TRUE(w.err.isEmpty()) << w.err.toStdString();

    ConfigReader reader(code, dir.path());
    ASSERT_EQ(reader.Check_Configuration_File(cfg), 0);
    const ConfigReadResult r = reader.Read_Configuration(cfg, QDateTime::currentDateTime());
    EXPECT_TRUE(r.ok()) << int(r.messageCode);
    const Settings& s = r.config.settings;
    EXPECT_EQ(s[Test_Minutes], 20);
    EXPECT_EQ(s[Mandatory_Count], 10);
    EXPECT_EQ(s[Results_Format], 1);
    EXPECT_EQ(r.config.grades.count, 4);
    // Entries start at index 1, so entries[count] is the last, highest grade.
    EXPECT_EQ(r.config.grades.entries[r.config.grades.count].wording,
              QStringLiteral("Отличен (6.00)"));
    // The grades must rise, or the thresholds do not work as written.
    for (int k = 2; k <= r.config.grades.count; ++k)
        EXPECT_GT(r.config.grades.entries[k].minPercent, r.config.grades.entries[k - 1].minPercent);
}
