// orvanta-results as a teacher runs it: a folder of results collected from the computers of a
// room in, the summary, the CSV files and the printable report out.

#include "bank/bank_writer.h"
#include "results/results_records.h"
#include "support/tool_run.h"
#include "text/cp1251.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Runs the built executable itself, so each test checks the real tool's exit code and both output
// streams.
ToolRun resultsTool(const QStringList& args) {
    return runTool(QStringLiteral(ORVANTA_BIN_DIR "/orvanta-results"), args);
}

// Makes the parent folders first, so files can go into folders not yet made. A failed ASSERT here
// returns only from this helper, so the calling test goes on.
void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array when the file can't be opened, so a missing output fails the comparisons
// instead of stopping the test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds the bytes of a results file: each line is encoded in cp1251 and ended with CR LF, the
// last line included.
QByteArray crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines)
        out += cp1251::encode(l) + "\r\n";
    return out;
}

// One name per student index s in writeClass, which decodes them with fromUtf8.
const char* const kNames[] = {
    "Александър Иванов", "Борислава Петрова", "Васил Георгиев",   "Гергана Димитрова",
    "Димитър Николов",   "Елена Стоянова",    "Живко Тодоров",    "Зорница Колева",
    "Иван Маринов",      "Йоана Христова",    "Калин Ангелов",    "Лилия Йорданова",
    "Мартин Илиев",      "Надежда Василева",  "Огнян Павлов",     "Петя Атанасова",
    "Радослав Кръстев",  "Силвия Михайлова",  "Тодор Костадинов", "Цветелина Рангелова",
    "Христо Янков",      "Юлия Стефанова",
};

// A class of 22 students on a test of 10 questions, as the program would have written it on
// three computers (one file each, appended), plus the start of a run that never finished.
// Question 1 everyone gets right, question 10 almost nobody; the better students get the rest
// right more often, except on question 6, where the weak ones guess right.
void writeClass(const QString& folder) {
    // Index 0 of both tables is unused, so question q reads weights[q] and correct[q]. The weights
    // add up to 15, the divisor of every percentage.
    const int weights[11] = {0, 1, 1, 2, 1, 2, 1, 1, 2, 3, 1};
    const int correct[11] = {0, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2};
    const QString sep = QStringLiteral(",");
    // Each computer's list starts with a title row. Student s goes to files[s % 3], so computer 1
    // gets students 0, 3, …, 21 (eight), and the other two get seven each.
    QStringList files[3];
    for (QStringList& f : files)
        f << titleRow(sep);
    for (int s = 0; s < 22; ++s) {
        const StudentFields who{QStringLiteral("ALGEB8"), QStringLiteral("8а"),
                                QString::number(s + 1), QString::fromUtf8(kNames[s])};
        // Start times are 17 seconds apart, so student 21 starts at 09:05:57.
        const QDateTime at(QDate(2026, 3, 10), QTime(9, 0, 0).addSecs(s * 17));
        QStringList& file = files[s % 3];
        file << startRecord(who, at, QStringLiteral("1234"), sep);
        // 7 and 22 share no factor, so s*7 mod 22 takes each value from 0 to 21 exactly once, and
        // no two students have the same strength.
        const int strength = (s * 7) % 22; // 0..21, spread over the class
        double w = 0, p = 0;
        QList<QuestionOutcome> questions;
        for (int q = 1; q <= 10; ++q) {
            // Question 1 is right for all students, question 10 only for strength 21, and question
            // 6 for strengths 0 to 10. Any other question needs strength above 2q - 3 + q%3: q = 2
            // needs more than 3 (18 students) and q = 9 more than 15 (6 students).
            const bool right = q == 1 || (q == 10  ? strength == 21
                                          : q == 6 ? strength < 11
                                                   : strength > q * 2 - 3 + q % 3);
            QuestionOutcome o;
            o.question = q;
            o.correct = correct[q];
            // A wrong answer is correct % 4 + 1 plus s % 2, with anything past 4 turned into 1, so
            // it never matches the right option (correct 3 gives 4 or 5→1). Students whose s is a
            // multiple of 5 and who miss question 4 leave it at 0, unanswered.
            o.answer = right                    ? correct[q]
                       : (q == 4 && s % 5 == 0) ? 0
                                                : correct[q] % 4 + 1 + (s % 2);
            if (o.answer > 4)
                o.answer = 1;
            // Validity is 0 for no answer, 1 for the correct option and -1 otherwise. An
            // unanswered question also gets zero attempts below.
            o.validity = o.answer == 0 ? 0 : o.answer == correct[q] ? 1 : -1;
            o.weight = weights[q];
            // Times range from 20 to 79 seconds.
            o.seconds = 20 + (s * 13 + q * 7) % 60;
            o.attempts = o.answer ? 1 : 0;
            // Students 0, 4, 8, … get a different help-mark string on question 3; all other cases
            // get the same one.
            o.helpMarks = s % 4 == 0 && q == 3 ? QStringLiteral("02000") : QStringLiteral("00000");
            w += o.weight;
            if (o.validity == 1)
                p += o.weight;
            questions << o;
        }
        // The percentage is rounded down. Strength 21 misses only question 6 (weight 1): 14 of 15
        // is 93.33, giving 93 and the top band. Strength 0 gets only questions 1 and 6: 2 of 15
        // gives 13 and the lowest band.
        const qint16 percent = qint16(std::floor(100 * p / w));
        // These bands are the thresholds 85, 70, 50 and 30 that the first test writes into
        // grades.ini.
        const QString grade = percent >= 85   ? QStringLiteral("Отличен (6.00)")
                              : percent >= 70 ? QStringLiteral("Много добър (5.00)")
                              : percent >= 50 ? QStringLiteral("Добър (4.00)")
                              : percent >= 30 ? QStringLiteral("Среден (3.00)")
                                              : QStringLiteral("Слаб (2.00)");
        file << summaryLine(percentText(percent), grade, sep);
        for (const QuestionOutcome& o : questions)
            file << questionRecord(who, o, sep);
    }
    // A 23rd run on the third computer has only a start record, with no summary line or question
    // records. The tool counts it as unfinished, and its runs.csv row leaves the percent and grade
    // empty, with finished 0.
    files[2] << startRecord({QStringLiteral("ALGEB8"), QStringLiteral("8а"), QStringLiteral("23"),
                             QStringLiteral("Яна Попова")},
                            QDateTime(QDate(2026, 3, 10), QTime(9, 40, 0)), QStringLiteral("1234"),
                            sep);
    // All three files have the same name, so only the pc1, pc2 and pc3 folders tell them apart.
    for (int pc = 0; pc < 3; ++pc)
        put(QStringLiteral("%1/pc%2/ALGEB801.CSV").arg(folder).arg(pc + 1), crlf(files[pc]));
    // The first computer's file copied once more onto a memory stick.
    put(folder + "/stick/ALGEB801.CSV", crlf(files[0]));
}

} // namespace

TEST(ResultsTool, AClassFolderToSummaryCsvAndReport) {
    QTemporaryDir dir;
    const QString results = dir.filePath("results");
    writeClass(results);
    // One damaged line, named with its file and line.
    QByteArray third = readAll(results + "/pc3/ALGEB801.CSV");
    third.insert(third.indexOf("\r\n") + 2, cp1251::encode(QStringLiteral("ALGEB8,8а,грешка\r\n")));
    put(results + "/pc3/ALGEB801.CSV", third);

    // The grades of the test, as the teacher configured them.
    put(dir.filePath("grades.ini"),
        QStringLiteral("code = algeb8\n[grades]\n30 = Среден (3.00)\n50 = Добър (4.00)\n"
                       "70 = Много добър (5.00)\n85 = Отличен (6.00)\n")
            .toUtf8());
    const QString cfg = dir.filePath("ALGEB8.CFG");
    // orvanta-cfg turns the ini file into the configuration file, which is then handed to the
    // results tool with --config.
    ASSERT_EQ(runTool(QStringLiteral(ORVANTA_BIN_DIR "/orvanta-cfg"),
                      {QStringLiteral("write"), dir.filePath("grades.ini"), cfg})
                  .exitCode,
              0);

    const QString runsCsv = dir.filePath("runs.csv");
    const QString itemsCsv = dir.filePath("items.csv");
    const QString pdf = dir.filePath("report.pdf");
    // --items is given in the = form and the other options as separate arguments, so both
    // spellings are exercised.
    const ToolRun r = resultsTool(
        {results, "--runs", runsCsv, "--items=" + itemsCsv, "--pdf", pdf, "--config", cfg});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Four files are read: three computers and the stick. The stick repeats computer 1's eight
    // runs, which are counted once, leaving 22 finished runs plus one unfinished, 23 in all.
    EXPECT_TRUE(r.out.contains("Прочетени файлове: 4; изпълнения: 23 (още 8 повторени в копия, "
                               "броени веднъж)."))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Тест ALGEB8: завършени изпълнения 22, незавършени 1"));
    // Question 1 everyone gets right, question 10 almost nobody, and on question 6 the weak
    // students do better than the strong.
    EXPECT_TRUE(r.out.contains("  Въпроси за преглед: 1 (твърде лесен); 6 (слабо различава); "
                               "10 (твърде труден)"))
        << r.out.toStdString();
    // The error names the file by a path ending in its computer folder and file name, followed by
    // the line number.
    EXPECT_TRUE(r.err.contains(QStringLiteral("pc3/ALGEB801.CSV:2: "))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("не е запис от файл с резултати")));

    const QByteArray runsBytes = readAll(runsCsv);
    // runs.csv begins with the UTF-8 byte order mark, which is cut off before decoding.
    EXPECT_TRUE(runsBytes.startsWith("\xEF\xBB\xBF"));
    const QString runs = QString::fromUtf8(runsBytes.mid(3));
    EXPECT_TRUE(runs.startsWith("test,file,class,number,name,date,time,percent,grade,shown,"
                                "seconds,finished\r\n"));
    // The header plus one row for each of the 23 runs, the unfinished one included.
    EXPECT_EQ(runs.count("\r\n"), 24);
    EXPECT_TRUE(runs.contains(",8а,23,Яна Попова,2026-03-10,09:40:00,,,,,0\r\n"));
    const QString items = QString::fromUtf8(readAll(itemsCsv));
    // A header plus one row per question. Question 1, which every student got right, shows 22 in
    // three columns and 100.0.
    EXPECT_EQ(items.count("\r\n"), 11);
    EXPECT_TRUE(items.contains("\r\nALGEB8,1,22,22,22,100.0,,"));

    // The report: A4 pages, numbered, in Bulgarian; and its pictures to look at.
    ASSERT_TRUE(readAll(pdf).startsWith("%PDF"));
#ifdef Q_OS_WIN
    // Poppler reads the report on the Linux side: the Windows tool's report is compared with
    // the Linux one's there (tests/windows/same_as_linux.py).
    EXPECT_GE(readAll(pdf).count("/Type /Page\n"), 2);
    // On Windows only the raw PDF's page objects are counted, and the test ends there.
    return;
#endif
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm (poppler-utils) is needed to look at the report";
    const ToolRun text = runTool(pdftotext, {"-layout", pdf, "-"});
    ASSERT_EQ(text.exitCode, 0);
    for (const char* part : {"Резултати от тест ALGEB8", "Изпълнения", "Яна Попова", "незавършен",
                             "Разпределение на процентите", "ALGEB8.CFG", "Оценки", "твърде лесен",
                             "твърде труден", "Избрани отговори", "Страница 1 от"})
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(part))) << part;
    // pdftotext ends every page with a form feed, so counting form feeds gives the page count N,
    // and the footer must read "page N of N" with that number.
    const int pages = int(text.out.count(QLatin1Char('\f')));
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(text.out.contains(QStringLiteral("Страница %1 от %1").arg(pages)));

    const QString shots = QStringLiteral(ORVANTA_BIN_DIR "/screenshots");
    QDir().mkpath(shots);
    // QFile::copy doesn't overwrite an existing file, so the copy left by an earlier run is
    // removed first.
    QFile::remove(shots + "/results_report.pdf");
    QFile::copy(pdf, shots + "/results_report.pdf");
    // pdftoppm writes one PNG per page, named from the prefix plus the page number.
    EXPECT_EQ(runTool(pdftoppm, {"-png", "-r", "70", pdf, shots + "/results_report"}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(shots + "/results_report-1.png"));
}

// Without --config, the configuration the program read beside the results: its thresholds in
// the report, and the summary names it.
TEST(ResultsTool, TheConfigurationBesideTheResultsGivesTheThresholds) {
    QTemporaryDir dir;
    const QString results = dir.filePath("results");
    writeClass(results);
    // No configuration exists under the folder yet, so the summary says the thresholds are
    // unknown.
    ToolRun r = resultsTool({results});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Прагове на оценките: не са известни")) << r.out.toStdString();

    put(dir.filePath("grades.ini"),
        QStringLiteral("code = ALGEB8\n[grades]\n50 = Добър (4.00)\n85 = Отличен (6.00)\n")
            .toUtf8());
    // The configuration goes inside one computer's folder under a lowercase name. The second run
    // finds it without --config, names its native path in the summary and puts its file name in
    // the report.
    const QString cfg = results + "/pc2/algeb8.cfg";
    ASSERT_EQ(runTool(QStringLiteral(ORVANTA_BIN_DIR "/orvanta-cfg"),
                      {QStringLiteral("write"), dir.filePath("grades.ini"), cfg})
                  .exitCode,
              0);
    const QString pdf = dir.filePath("report.pdf");
    r = resultsTool({results, "--pdf", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("  Прагове на оценките: от " + QDir::toNativeSeparators(cfg)))
        << r.out.toStdString();
#ifndef Q_OS_WIN
    const ToolRun text =
        runTool(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
    EXPECT_TRUE(text.out.contains("algeb8.cfg")) << text.out.toStdString();
    EXPECT_FALSE(text.out.contains("скобите над стълбовете")) << text.out.toStdString();
#endif
}

// The bank of the test beside the results: the report and the workbook give each question's
// text and answers.
TEST(ResultsTool, TheBankBesideTheResultsGivesTheQuestionsTheirText) {
    QTemporaryDir dir;
    const QString results = dir.filePath("results");
    writeClass(results);
    TestBank bank;
    // Index 0 of Text_wyp and Distrak holds an empty entry, so question q sits at index q.
    bank.List_awtori[0] = QStringList{"Математика", "Алгебра", "Автор", "ALGEB8", "10", "4"};
    bank.Text_wyp = {{}};
    bank.Distrak = {{}};
    bank.Otgowori[0] = QStringList{""};
    for (int q = 1; q <= 10; ++q) {
        bank.Text_wyp << QStringList{QString(), QStringLiteral("Колко е %1 по %1?").arg(q)};
        // Each question offers q*q, 0, 1 and -1, and its answer is "1", the first option. So for
        // question 3 the workbook marks 9 as the correct one.
        bank.Distrak << QStringList{QString(), QString::number(q * q), "0", "1", "-1"};
        bank.Otgowori[0] << "1";
    }
    // The bank goes into results/bank, beside the results, and the test expects writeBank to
    // report no problems.
    ASSERT_EQ(writeBank(bank, results + "/bank"), QStringList());

    const QString pdf = dir.filePath("report.pdf");
    const QString book = dir.filePath("class.xlsx");
    const ToolRun r = resultsTool({results, "--pdf", pdf, "--xlsx", book});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The summary names the bank folder by its absolute path with native separators.
    EXPECT_TRUE(
        r.out.contains("Текстовете на въпросите на тест ALGEB8: от " +
                       QDir::toNativeSeparators(QFileInfo(results + "/bank").absoluteFilePath())))
        << r.out.toStdString();
#ifndef Q_OS_WIN
    const ToolRun text =
        runTool(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
    EXPECT_TRUE(text.out.contains("Въпросите и отговорите им")) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("3. Колко е 3 по 3?")) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("1) 9 — ")) << text.out.toStdString();
    // The workbook's strings, read by Python's own zip reader.
    const ToolRun strings =
        runTool(QStandardPaths::findExecutable("python3"),
                {"-c",
                 "import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1])"
                 ".read('xl/sharedStrings.xml'))",
                 book});
    EXPECT_TRUE(strings.out.contains("Колко е 3 по 3?")) << strings.out.toStdString();
    EXPECT_TRUE(strings.out.contains("1. 9 (верен); 2. 0; 3. 1; 4. -1"))
        << strings.out.toStdString();
#endif
}

// Usage errors exit with 2, --help with 0, and a missing path or a folder holding no results file
// with 1. Each expected message may appear on either stream.
TEST(ResultsTool, WrongUseIsExplainedInBulgarian) {
    QTemporaryDir dir;
    struct Case {
        QStringList args;
        int exitCode;
        const char* says;
    } cases[] = {
        {{}, 2, "не е дадена папка"},
        {{"--help"}, 0, "Употреба"},
        {{dir.path(), "--bogus"}, 2, "непознат параметър --bogus"},
        {{dir.path(), "--runs"}, 2, "след --runs трябва да има име на файл"},
        {{dir.filePath("missing")}, 1, "липсва: няма такава папка или файл"},
        {{dir.path()}, 1, "Не е прочетен нито един файл с резултати"},
    };
    for (const Case& c : cases) {
        const ToolRun r = resultsTool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE((r.out + r.err).contains(QString::fromUtf8(c.says)))
            << (r.out + r.err).toStdString();
    }

    // A CSV that cannot be written is named, and the exit code says so.
    put(dir.filePath("A01.CSV"), crlf({summaryLine(percentText(50), "Добър (4.00)", ","),
                                       "A,1,2,Б, 1, 1, 1_ 1, 1, 5, 1,_00000"}));
    const ToolRun r = resultsTool({dir.path(), "--runs", dir.filePath("no/such/folder/r.csv")});
    // The failed write gives exit code 1 and an error naming the file, yet the summary is still
    // printed.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("r.csv: не може да се запише")) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Тест A: завършени изпълнения 1"));
}
