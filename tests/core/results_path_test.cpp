// The name of the results file and the removal of earlier results.

#include "results/results_path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvanta;

// Non-negative numbers get one leading zero (5 gives "05", 100 gives "0100", 32767 gives
// "032767"), while negative ones keep their sign with no zero ("-3", "-32768"), so both ends of
// the qint16 range are covered.
TEST(ResultsPath, NumberText) {
    const std::pair<qint16, const char*> cases[] = {
        {5, "05"},     {12, "012"},  {0, "00"},         {-3, "-3"},
        {100, "0100"}, {-12, "-12"}, {32767, "032767"}, {-32768, "-32768"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(resultsNumberText(n), QLatin1String(text)) << n;
}

// The name is the code name followed by the number text; formats 1 and 2 give the CSV extension
// and every other format shown (3, 4, 9 and 0) gives TXT, so -3 yields KORVEL-3.TXT.
TEST(ResultsPath, NameFromCodeNumberAndFormat) {
    QTemporaryDir dir;
    struct Case {
        qint16 format, number;
        const char* name;
    } cases[] = {
        {1, 5, "KORVEL05.CSV"}, {2, 5, "KORVEL05.CSV"},  {3, 7, "KORVEL07.TXT"},
        {4, 0, "KORVEL00.TXT"}, {9, -3, "KORVEL-3.TXT"}, {0, 1, "KORVEL01.TXT"},
    };
    for (const Case& c : cases) {
        Settings s;
        s[Results_Format] = c.format;
        s[Results_File_Number] = c.number;
        s[Supplementary_Help] = 1;
        EXPECT_EQ(Make_Results_Path(s, dir.path(), QStringLiteral("KORVEL")),
                  QDir(dir.path()).filePath(QLatin1String(c.name)))
            << c.name;
    }
}

// ReportFileStatus is 0 while the file is there and 1 once it is gone, so only s11 = 0 removes
// earlier results; 1 and -1 both keep them.
TEST(ResultsPath, EarlierResultsAreDeletedOnlyWhenS11IsZero) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("KORVEL01.CSV"));
    for (const auto& [s11, kept] : {std::pair{0, false}, {1, true}, {-1, true}}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("стари резултати");
        f.close();
        // Read-only must not save it.
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
        EXPECT_EQ(ReportFileStatus(file), 0);

        Settings s;
        s[Results_Format] = 1;
        s[Results_File_Number] = 1;
        s[Supplementary_Help] = qint16(s11);
        Make_Results_Path(s, dir.path(), QStringLiteral("KORVEL"));
        EXPECT_EQ(ReportFileStatus(file), kept ? 0 : 1) << s11;
        // Write permission is restored so that the remove succeeds and the next pass can open the
        // file for writing again.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(file);
    }
}
