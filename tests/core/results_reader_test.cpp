// Results files read back: every form the program writes them in, files from many computers
// and copies of them, runs left unfinished, and lines that cannot be read.

#include "analysis/results_reader.h"
#include "analysis/results_statistics.h"
#include "results/results_records.h"
#include "text/cp1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::analysis;

namespace {

// Lines as the writer ends them, in code page 1251.
QByteArray crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines)
        out += cp1251::encode(l) + "\r\n";
    return out;
}

struct Student {
    StudentFields who;
    QDateTime at;
};

const Student kIvan{{"KORVEL", "10б", " 7", "Иван Петров Иванов"},
                    QDateTime(QDate(2026, 3, 9), QTime(8, 5, 9))};
const Student kMaria{{"KORVEL", "10б", "12", "Мария Колева"},
                     QDateTime(QDate(2026, 3, 9), QTime(8, 6, 0))};

QuestionOutcome outcome(int q, int answer, int validity, int correct, double weight, int seconds,
                        const char* marks = "00000") {
    QuestionOutcome o;
    o.question = q;
    o.answer = answer;
    o.validity = validity;
    o.correct = correct;
    o.weight = weight;
    o.seconds = seconds;
    o.attempts = answer ? 1 : 0;
    o.helpMarks = QString::fromLatin1(marks);
    return o;
}

// The lines of one run's end: its summary and its question records.
QStringList runEnd(const Student& s, const QString& percent, const QString& grade,
                   const QList<QuestionOutcome>& questions, const QString& sep) {
    QStringList lines{summaryLine(percent, grade, sep)};
    for (const QuestionOutcome& q : questions)
        lines << questionRecord(s.who, q, sep);
    return lines;
}

QString start(const Student& s, const QString& sep, const QString& order = "231") {
    return startRecord(s.who, s.at, order, sep);
}

const QList<QuestionOutcome> kIvanQuestions = {
    outcome(1, 2, 1, 2, 1, 35, "00002"),
    outcome(2, 0, 0, 1, 2, 4),
    outcome(3, 1, -1, 3, 3, 120, "21202"),
};

} // namespace

TEST(ResultsReader, EveryFormTheProgramWrites) {
    struct Case {
        const char* what;
        QString sep;
        bool title;
        bool hasStart; // the file is emptied when the run ends: the start record is gone
        bool lf;       // line ends changed to LF by a copy through another system
    } cases[] = {
        {"comma, title, start record", ",", true, true, false},
        {"tab, title, start record", "\t", true, true, false},
        {"comma, emptied at the end", ",", true, false, false},
        {"tab, emptied at the end", "\t", true, false, false},
        {"comma, no title row", ",", false, true, false},
        {"tab, LF line ends", "\t", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList lines;
        if (c.title)
            lines << titleRow(c.sep);
        if (c.hasStart)
            lines << start(kIvan, c.sep);
        lines << runEnd(kIvan, percentText(14), "Слаб (2.00)", kIvanQuestions, c.sep);
        QByteArray bytes = crlf(lines);
        if (c.lf)
            bytes.replace("\r\n", "\n");

        const FileReading r = readResultsContent(bytes, "KORVEL05.CSV");
        EXPECT_TRUE(r.problems.isEmpty()) << r.problems.value(0).message.toStdString();
        ASSERT_EQ(r.runs.size(), 1);
        const RunResult& run = r.runs[0];
        EXPECT_EQ(run.test, "KORVEL");
        EXPECT_EQ(run.klass, "10б");
        EXPECT_EQ(run.number, "7");
        EXPECT_EQ(run.name, "Иван Петров Иванов");
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.percent, 14);
        EXPECT_EQ(run.grade, "Слаб (2.00)");
        EXPECT_EQ(run.hasStartRecord, c.hasStart);
        EXPECT_EQ(run.date, c.hasStart ? QDate(2026, 3, 9) : QDate());
        EXPECT_EQ(run.time, c.hasStart ? QTime(8, 5, 9) : QTime());
        EXPECT_EQ(run.answerOrder, c.hasStart ? "231" : "");
        EXPECT_EQ(run.file, "KORVEL05.CSV");
        EXPECT_EQ(run.line, 1 + int(c.title));
        ASSERT_EQ(run.questions.size(), 3);
        const QuestionResult& q3 = run.questions[2];
        EXPECT_EQ(q3.question, 3);
        EXPECT_EQ(q3.answer, 1);
        EXPECT_EQ(q3.validity, -1);
        EXPECT_EQ(q3.correctAnswer, 3);
        EXPECT_EQ(q3.weight, 3);
        EXPECT_EQ(q3.seconds, 120);
        EXPECT_EQ(q3.attempts, 1);
        EXPECT_EQ(q3.helpMarks, "21202");
        EXPECT_TRUE(q3.helpTextViewed());
        EXPECT_FALSE(run.questions[0].helpTextViewed()); // only the explanation
        EXPECT_EQ(run.questions[1].answer, 0);
        EXPECT_EQ(run.shownCount(), 3);
        EXPECT_EQ(run.totalSeconds(), 159);
    }
}

TEST(ResultsReader, FieldsWrittenByHandInTheFormsTheWriterAllows) {
    // A fractional weight, a grade wording with a comma in a comma-separated file, a negative
    // percentage, a UTF-8 copy with its byte-order mark, and a name with a tab in a comma file.
    const QByteArray text =
        "\xEF\xBB\xBF"
        "KORVEL,9а,3,Ана Иванова, Дата ,12-31-2025, Час ,23:59:59, Вид пермутация ,12, "
        "Допълнителни \r\n"
        "% успеваемост: ,-4%,Словесна оценка ,Слаб, но почти (2.50), Въпрос , Отговор , Валидност "
        ",Тежест , "
        "Секунди ,Опити, указания\r\n"
        "KORVEL,9а,3,Ана Иванова, 5, 1,-1_ 2, 1.5, 65535, 255,_12222\r\n"
        "KORVEL,9б,4,Ива\tПетрова, 1, 2, 1_ 2, 1, 3, 1,_00000\r\n";
    const FileReading r = readResultsContent(text, "hand.csv");
    ASSERT_EQ(r.runs.size(), 1);
    const RunResult& run = r.runs[0];
    EXPECT_EQ(run.name, "Ана Иванова");
    EXPECT_EQ(run.date, QDate(2025, 12, 31));
    EXPECT_EQ(run.time, QTime(23, 59, 59));
    EXPECT_EQ(run.percent, -4);
    EXPECT_EQ(run.grade, "Слаб, но почти (2.50)");
    ASSERT_EQ(run.questions.size(), 1);
    EXPECT_EQ(run.questions[0].weight, 1.5);
    EXPECT_EQ(run.questions[0].seconds, 65535);
    EXPECT_EQ(run.questions[0].attempts, 255);
    // The record of another student after the run has no summary of its own.
    ASSERT_EQ(r.problems.size(), 1);
    EXPECT_EQ(r.problems[0].line, 4);
    EXPECT_TRUE(r.problems[0].message.contains("Ива\tПетрова"))
        << r.problems[0].message.toStdString();
    EXPECT_TRUE(r.problems[0].message.contains("няма обобщение"));
}

TEST(ResultsReader, ASharedFileWithRunsOfManyComputers) {
    const QString sep = ",";
    Student ivanAgain = kIvan;
    ivanAgain.at = kIvan.at.addSecs(3600);
    // Ivan starts, Maria starts, Maria ends, Ivan's first run dies; he starts again and ends.
    QStringList lines{titleRow(sep), start(kIvan, sep), start(kMaria, sep)};
    lines << runEnd(kMaria, percentText(80), "Много добър (5.00)",
                    {outcome(1, 2, 1, 2, 1, 10), outcome(2, 1, 1, 1, 2, 10)}, sep);
    lines << start(ivanAgain, sep, "123");
    lines << runEnd(kIvan, percentText(14), "Слаб (2.00)", kIvanQuestions, sep);

    const FileReading r = readResultsContent(crlf(lines), "shared.csv");
    EXPECT_TRUE(r.problems.isEmpty());
    ASSERT_EQ(r.runs.size(), 3);
    // In the order they began.
    EXPECT_EQ(r.runs[0].name, "Иван Петров Иванов");
    EXPECT_FALSE(r.runs[0].finished);
    EXPECT_EQ(r.runs[0].time, QTime(8, 5, 9));
    EXPECT_TRUE(r.runs[0].questions.isEmpty());
    EXPECT_EQ(r.runs[1].name, "Мария Колева");
    EXPECT_TRUE(r.runs[1].finished);
    EXPECT_EQ(r.runs[1].percent, 80);
    EXPECT_EQ(r.runs[1].line, 3);
    // The summary went to the latest start of the same student.
    EXPECT_EQ(r.runs[2].name, "Иван Петров Иванов");
    EXPECT_TRUE(r.runs[2].finished);
    EXPECT_EQ(r.runs[2].time, QTime(9, 5, 9));
    EXPECT_EQ(r.runs[2].answerOrder, "123");
    EXPECT_EQ(r.runs[2].questions.size(), 3);
}

TEST(ResultsReader, DamagedLinesAreNamedAndSkipped) {
    const QString sep = "\t";
    QStringList lines{titleRow(sep), start(kIvan, sep)};
    lines << runEnd(kIvan, percentText(14), "Слаб (2.00)", kIvanQuestions, sep);
    lines[4].replace("\t 2\t 0\t 0_ 1", "\t 2\tx\t 0_ 1"); // question 2: the answer unreadable
    lines << "какво ли не";
    lines << QStringLiteral(
        "% успеваемост: \t?%\tСловесна оценка \tСлаб (2.00)\t Въпрос \t Отговор \t Валидност "
        "\tТежест \t Секунди \tОпити\t указания");
    lines << questionRecord(kMaria.who, outcome(1, 1, 1, 1, 1, 5), sep); // after the bad summary
    lines << summaryLine(percentText(50), "Добър (4.00)", sep);          // no records follow
    lines << start(kMaria, sep);
    lines << questionRecord(kMaria.who, outcome(2, 1, 1, 1, 1, 5), sep); // no summary before it
    lines << "KORVEL\t10б\t12\tМария Колева\t Дата \t13-45-2026\t Час \t08:00:00\t Вид "
             "пермутация \t12\t Допълнителни ";
    QByteArray bytes = crlf(lines);
    bytes += cp1251::encode(questionRecord(kMaria.who, outcome(3, 1, 1, 1, 1, 5), sep)).left(30);

    const FileReading r = readResultsContent(bytes, "T.TXT");
    struct Expected {
        int line;
        const char* part;
    } expected[] = {
        {5, "отговорът „x“"},   {7, "не е запис"},
        {8, "процентът „?%“"},  {10, "няма записи на въпроси"},
        {12, "няма обобщение"}, {13, "датата „13-45-2026“"},
        {14, "не е запис"},
    };
    ASSERT_EQ(r.problems.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(r.problems[i].file, "T.TXT");
        EXPECT_EQ(r.problems[i].line, expected[i].line);
        EXPECT_TRUE(r.problems[i].message.contains(QString::fromUtf8(expected[i].part)))
            << r.problems[i].message.toStdString();
    }
    // Ivan's run keeps the two records that could be read; Maria's start has no end.
    ASSERT_EQ(r.runs.size(), 2);
    EXPECT_TRUE(r.runs[0].finished);
    ASSERT_EQ(r.runs[0].questions.size(), 2);
    EXPECT_EQ(r.runs[0].questions[1].question, 3);
    EXPECT_FALSE(r.runs[1].finished);
    EXPECT_EQ(r.runs[1].name, "Мария Колева");
}

TEST(ResultsReader, AFileOfSomethingElseIsOneProblemAndAFloodIsCut) {
    const FileReading other = readResultsContent("test,file,class\r\nKORVEL,a,b\r\n", "runs.csv");
    ASSERT_EQ(other.problems.size(), 1);
    EXPECT_EQ(other.problems[0].line, 0);
    EXPECT_TRUE(other.problems[0].message.contains("не прилича"));
    EXPECT_TRUE(readResultsContent(QByteArray(), "empty.csv").problems.isEmpty());
    // A megabyte of separators on one line is not split into a million fields.
    const FileReading wide =
        readResultsContent(crlf({titleRow(",")}) + QByteArray(1 << 20, ','), "wide.csv");
    ASSERT_EQ(wide.problems.size(), 1);
    EXPECT_EQ(wide.problems[0].line, 2);
    EXPECT_TRUE(wide.problems[0].message.contains("твърде дълъг"));

    QStringList lines{titleRow(",")};
    for (int i = 0; i < 500; ++i)
        lines << "повреден ред";
    const FileReading flood = readResultsContent(crlf(lines), "flood.csv");
    ASSERT_EQ(flood.problems.size(), 21);
    EXPECT_EQ(flood.problems.last().message, "още 480 реда не бяха прочетени");
}

namespace {

void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(ResultsReader, FoldersFromManyComputersWithCopiesCountEachRunOnce) {
    QTemporaryDir dir;
    const QString sep = ",";
    const QByteArray ivanWhole =
        crlf(QStringList{titleRow(sep), start(kIvan, sep)} +
             runEnd(kIvan, percentText(14), "Слаб (2.00)", kIvanQuestions, sep));
    const QByteArray ivanUnderWay = crlf({titleRow(sep), start(kIvan, sep)});
    Student other = kMaria;
    other.who.codeName = "GEOM10";
    // An emptied file: no start record, only the end of the last run.
    const QByteArray mariaEnd =
        crlf(QStringList{titleRow(sep)} +
             runEnd(other, percentText(100), "Отличен (6.00)", {outcome(1, 1, 1, 1, 1, 9)}, sep));

    put(dir.filePath("pc01/TEST/KORVEL05.CSV"), ivanWhole);
    put(dir.filePath("pc01/copy/korvel05.csv"), ivanWhole); // the same file copied
    put(dir.filePath("usb/KORVEL05.CSV"), ivanUnderWay);    // copied while Ivan was at it
    put(dir.filePath("pc02/TEST/GEOM1001.CSV"), mariaEnd);
    put(dir.filePath("pc02/TEST/GEOM1001 (2).CSV"), mariaEnd); // and that one too
    put(dir.filePath("pc02/TEST/GEOM10.CFG"), "not read");
    put(dir.filePath("pc02/TEST/KORVEL05.CSV.lock"), "not read");
    put(dir.filePath("notes.txt"), "бележки на учителя\r\n");

    const ResultsCollection c = readResults(QStringList{dir.path(), dir.filePath("missing")});
    EXPECT_EQ(c.filesRead, 6);
    EXPECT_EQ(c.duplicateRuns, 3);
    ASSERT_EQ(c.problems.size(), 2);
    EXPECT_EQ(c.problems[0].file, dir.filePath("missing"));
    EXPECT_TRUE(c.problems[1].file.endsWith("notes.txt"));
    ASSERT_EQ(c.runs.size(), 2);
    // By test, then class, number and name.
    EXPECT_EQ(c.runs[0].test, "GEOM10");
    EXPECT_FALSE(c.runs[0].hasStartRecord);
    EXPECT_TRUE(c.runs[0].file.endsWith("GEOM1001 (2).CSV")) << c.runs[0].file.toStdString();
    EXPECT_EQ(c.runs[1].test, "KORVEL");
    EXPECT_TRUE(c.runs[1].finished);
    EXPECT_TRUE(c.runs[1].file.endsWith("pc01/TEST/KORVEL05.CSV"));

    // Several tests in one folder stay apart.
    const QList<TestStatistics> tests = statisticsByTest(c.runs);
    ASSERT_EQ(tests.size(), 2);
    EXPECT_EQ(tests[0].test, "GEOM10");
    EXPECT_EQ(tests[0].finishedRuns, 1);
    EXPECT_EQ(tests[1].test, "KORVEL");
    EXPECT_EQ(tests[1].questions.size(), 3);
}

// The desk reads in a worker thread: it is told how far the reading is and may stop it.
TEST(ResultsReader, ProgressIsToldAndTheReadingStopsWhenAsked) {
    QTemporaryDir dir;
    const QString sep = ",";
    for (int pc = 1; pc <= 4; ++pc)
        put(dir.filePath(QStringLiteral("pc%1/KORVEL05.CSV").arg(pc)),
            crlf(QStringList{titleRow(sep), start(kIvan, sep)}));

    QList<std::pair<int, int>> told;
    const ResultsCollection all = readResults({dir.path()}, [&](int done, int total) {
        told.push_back({done, total});
        return true;
    });
    EXPECT_FALSE(all.stopped);
    EXPECT_EQ(all.files.size(), 4);
    EXPECT_TRUE(all.files[3].endsWith("pc4/KORVEL05.CSV"));
    EXPECT_EQ(told, (QList<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));

    const ResultsCollection part =
        readResults({dir.path()}, [](int done, int) { return done < 2; });
    EXPECT_TRUE(part.stopped);
    EXPECT_EQ(part.filesRead, 2);
    EXPECT_EQ(part.runs.size(), 1); // the same run in both files, counted once
    EXPECT_EQ(part.duplicateRuns, 1);
}

TEST(ResultsReader, RunsThatDifferOnlyInTheirEndAreTwoRuns) {
    // Two emptied files of one student with the same percentage: the records tell them apart.
    const QString sep = "\t";
    auto file = [&](int seconds) {
        return crlf(QStringList{titleRow(sep)} + runEnd(kIvan, percentText(100), "Отличен (6.00)",
                                                        {outcome(1, 2, 1, 2, 1, seconds)}, sep));
    };
    const ResultsCollection c = readResults(QList<QPair<QString, QByteArray>>{
        {"a.txt", file(30)}, {"b.txt", file(31)}, {"c.txt", file(30)}});
    EXPECT_EQ(c.runs.size(), 2);
    EXPECT_EQ(c.duplicateRuns, 1);
}

TEST(ResultsReader, NumbersInClassSortAsNumbers) {
    QStringList lines;
    for (const char* number : {"10", "9", "", "2"}) {
        Student s = kIvan;
        s.who.number = QString::fromLatin1(number);
        lines << start(s, ",");
    }
    const ResultsCollection c =
        readResults(QList<QPair<QString, QByteArray>>{{"x.csv", crlf(lines)}});
    ASSERT_EQ(c.runs.size(), 4);
    EXPECT_EQ(c.runs[0].number, "2");
    EXPECT_EQ(c.runs[1].number, "9");
    EXPECT_EQ(c.runs[2].number, "10");
    EXPECT_EQ(c.runs[3].number, "");
}
