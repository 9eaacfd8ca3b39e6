// The figures of a class's runs, against a small class worked out by hand, and the CSV files
// that carry them to a spreadsheet.

#include "analysis/grade_thresholds.h"
#include "analysis/results_export.h"
#include "analysis/results_statistics.h"
#include "config/config_writer.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::analysis;

namespace {

QuestionResult q(int question, int answer, int validity, int correct, double weight, qint64 seconds,
                 const char* marks = "00000") {
    return {question, answer,  validity,       correct,
            weight,   seconds, answer ? 1 : 0, QString::fromLatin1(marks)};
}

RunResult run(const char* name, int percent, const char* grade, QList<QuestionResult> questions) {
    RunResult r;
    r.test = "T";
    r.klass = "7а";
    r.number = "1";
    r.name = QString::fromUtf8(name);
    r.date = QDate(2026, 3, 9);
    r.time = QTime(9, 0, 0);
    r.answerOrder = "1234";
    r.hasStartRecord = true;
    r.finished = true;
    r.percent = percent;
    r.grade = QString::fromUtf8(grade);
    r.questions = std::move(questions);
    r.file = "T01.CSV";
    return r;
}

// Three questions of weights 1, 2 and 1 (correct answers 2, 1 and 3), five finished runs and
// one that never finished. R right, W wrong, 0 not answered:
//
//          q1  q2  q3   percent (weights earned / 4)
//   R1     R   R   R    100
//   R2     R   W   R     50
//   R3     W   R   W     50
//   R4     W   0   R     25
//   R5     W   W   W      0
QList<RunResult> smallClass() {
    QList<RunResult> runs{
        run("R1", 100, "Отличен (6.00)",
            {q(1, 2, 1, 2, 1, 10, "02000"), q(2, 1, 1, 1, 2, 5), q(3, 3, 1, 3, 1, 0)}),
        run("R2", 50, "Добър (4.00)",
            {q(1, 2, 1, 2, 1, 20, "00020"), q(2, 3, -1, 1, 2, 5), q(3, 3, 1, 3, 1, 1)}),
        run("R3", 50, "Добър (4.00)",
            {q(1, 1, -1, 2, 1, 30, "20000"), q(2, 1, 1, 1, 2, 5), q(3, 1, -1, 3, 1, 2)}),
        run("R4", 25, "Слаб (2.00)",
            {q(1, 3, -1, 2, 1, 40, "00002"), q(2, 0, 0, 1, 2, 5), q(3, 3, 1, 3, 1, 3)}),
        run("R5", 0, "Слаб (2.00)",
            {q(1, 1, -1, 2, 1, 50, "01110"), q(2, 2, -1, 1, 2, 6), q(3, 2, -1, 3, 1, 4)}),
    };
    RunResult unfinished = run("R6", 0, "", {});
    unfinished.finished = false;
    runs << unfinished;
    return runs;
}

} // namespace

TEST(ResultsStatistics, TheSmallClassWorkedOutByHand) {
    const TestStatistics t = testStatistics("T", smallClass());
    EXPECT_EQ(t.finishedRuns, 5);
    EXPECT_EQ(t.unfinishedRuns, 1);
    EXPECT_EQ(t.runs.size(), 6);
    EXPECT_EQ(t.answerCount, 4); // the answer orders have four digits

    // Percentages 100, 50, 50, 25, 0: mean 225 / 5 = 45; median 50; deviations 55, 5, 5, −20,
    // −45, squares 3025 + 25 + 25 + 400 + 2025 = 5500, / 5 = 1100, √1100 = 33.1662.
    EXPECT_DOUBLE_EQ(*t.meanPercent, 45);
    EXPECT_DOUBLE_EQ(*t.medianPercent, 50);
    EXPECT_NEAR(*t.sdPercent, 33.1662, 1e-4);

    // KR-20 over the five runs and all three questions: p = 2/5, 2/5, 3/5, Σ p(1 − p) = 0.72;
    // right answers per run 3, 2, 1, 1, 0, mean 1.4, variance (2.56 + 0.36 + 0.16 + 0.16 +
    // 1.96) / 5 = 1.04; alpha = 3/2 × (1 − 0.72 / 1.04) = 6/13 = 0.461538.
    ASSERT_TRUE(t.alpha);
    EXPECT_NEAR(*t.alpha, 6.0 / 13.0, 1e-12);
    EXPECT_EQ(t.alphaRuns, 5);
    EXPECT_EQ(t.alphaQuestions, 3);

    ASSERT_EQ(t.grades.size(), 3);
    EXPECT_EQ(t.grades[0].grade, "Слаб (2.00)");
    EXPECT_EQ(t.grades[0].runs, 2);
    EXPECT_EQ(t.grades[0].lowestPercent, 0);
    EXPECT_EQ(t.grades[0].highestPercent, 25);
    EXPECT_EQ(t.grades[1].grade, "Добър (4.00)");
    EXPECT_EQ(t.grades[1].runs, 2);
    EXPECT_EQ(t.grades[2].grade, "Отличен (6.00)");
    EXPECT_EQ(t.grades[2].runs, 1);

    ASSERT_EQ(t.questions.size(), 3);
    const QuestionStatistics& q1 = t.questions[0];
    EXPECT_EQ(q1.question, 1);
    EXPECT_EQ(q1.shown, 5);
    EXPECT_EQ(q1.answered, 5);
    EXPECT_EQ(q1.correct, 2);
    EXPECT_DOUBLE_EQ(q1.facility, 40);
    // The rest of each run is q2 (weight 2) and q3 (weight 1), in thirds: 3, 1, 2, 1, 0
    // (mean 1.4); q1's scores 1, 1, 0, 0, 0 (mean 0.4). Σdx·dy = 0.96 − 0.24 − 0.24 + 0.16 +
    // 0.56 = 1.2, Σdx² = 1.2, Σdy² = 5.2: r = 1.2 / √(1.2 × 5.2) = 0.480384.
    EXPECT_NEAR(*q1.discrimination, 0.480384, 1e-6);
    EXPECT_DOUBLE_EQ(q1.meanSeconds, 30); // (10 + 20 + 30 + 40 + 50) / 5
    EXPECT_EQ(q1.helpViewed, 2);          // marks 2..4; the hint and the explanation do not count
    EXPECT_EQ(q1.answers, (std::array<int, 6>{2, 2, 1, 0, 0, 0}));
    EXPECT_EQ(q1.correctAnswer, 2);

    const QuestionStatistics& q2 = t.questions[1];
    EXPECT_EQ(q2.answered, 4); // R4 left it
    EXPECT_EQ(q2.correct, 2);
    // Rest q1 + q3 in halves: 2, 2, 0, 1, 0 (mean 1); scores 1, 0, 1, 0, 0 (mean 0.4):
    // Σdx·dy = 0.6 − 0.4 − 0.6 + 0 + 0.4 = 0.
    EXPECT_NEAR(*q2.discrimination, 0, 1e-12);
    EXPECT_DOUBLE_EQ(q2.meanSeconds, 5.2);
    EXPECT_EQ(q2.answers, (std::array<int, 6>{2, 1, 1, 0, 0, 0}));

    const QuestionStatistics& q3 = t.questions[2];
    EXPECT_DOUBLE_EQ(q3.facility, 60);
    // Rest q1 (1) + q2 (2) in thirds: 3, 1, 2, 0, 0 (mean 1.2); scores 1, 1, 0, 1, 0 (mean 0.6):
    // Σdx·dy = 0.72 − 0.08 − 0.48 − 0.48 + 0.72 = 0.4, Σdx² = 1.2, Σdy² = 6.8:
    // r = 0.4 / √8.16 = 0.140028.
    EXPECT_NEAR(*q3.discrimination, 0.140028, 1e-6);
    EXPECT_EQ(q3.answers, (std::array<int, 6>{1, 1, 3, 0, 0, 0}));

    // q2 and q3 separate the strong from the weak too little; none is too easy or too hard.
    EXPECT_FALSE(flagsOf(q1).any());
    EXPECT_TRUE(flagsOf(q2).weak);
    EXPECT_TRUE(flagsOf(q3).weak);
    EXPECT_FALSE(flagsOf(q3).tooEasy || flagsOf(q3).tooHard);
}

TEST(ResultsStatistics, WhatIsUndefinedStaysUndefined) {
    // One run: no discrimination, no alpha, a standard deviation of 0.
    const TestStatistics one = testStatistics(
        "T", {run("A", 50, "Добър (4.00)", {q(1, 1, 1, 1, 1, 3), q(2, 1, -1, 2, 1, 3)})});
    EXPECT_FALSE(one.questions[0].discrimination);
    EXPECT_FALSE(one.alpha);
    EXPECT_EQ(one.alphaRuns, 1);
    EXPECT_DOUBLE_EQ(*one.sdPercent, 0);

    // Everyone right on q1: its score does not vary. Runs that share only one question: no
    // alpha. A run that showed only q1 has no rest and is left out of q1's correlation.
    const QList<RunResult> runs{
        run("A", 100, "Отличен (6.00)", {q(1, 1, 1, 1, 1, 3), q(2, 1, 1, 1, 1, 3)}),
        run("B", 50, "Добър (4.00)", {q(1, 1, 1, 1, 1, 3), q(3, 2, -1, 1, 1, 3)}),
        run("C", 100, "Отличен (6.00)", {q(1, 1, 1, 1, 1, 3)}),
    };
    const TestStatistics t = testStatistics("T", runs);
    EXPECT_FALSE(t.questions[0].discrimination);
    EXPECT_DOUBLE_EQ(t.questions[0].facility, 100);
    EXPECT_TRUE(flagsOf(t.questions[0]).tooEasy);
    EXPECT_FALSE(t.alpha);
    EXPECT_EQ(t.alphaQuestions, 1);

    // No finished run at all.
    RunResult open = run("D", 0, "", {});
    open.finished = false;
    const TestStatistics none = testStatistics("T", {open});
    EXPECT_FALSE(none.meanPercent);
    EXPECT_TRUE(none.questions.isEmpty());
    EXPECT_TRUE(none.grades.isEmpty());

    EXPECT_FALSE(pearson({1}, {2}));
    EXPECT_FALSE(pearson({1, 2}, {3, 3}));
    EXPECT_NEAR(*pearson({1, 2, 3}, {6, 4, 2}), -1, 1e-12);
}

TEST(ResultsStatistics, ThresholdsFromTheRunsAndFromAConfiguration) {
    const TestStatistics t = testStatistics("T", smallClass());
    // Слаб 0–25, Добър 50–50, Отличен 100: Добър begins somewhere in 26..50, Отличен in 51..100.
    const QList<GradeThreshold> fromRuns = thresholdsFromRuns(t.grades);
    ASSERT_EQ(fromRuns.size(), 2);
    EXPECT_EQ(fromRuns[0].grade, "Добър (4.00)");
    EXPECT_EQ(fromRuns[0].atLeast, 26);
    EXPECT_EQ(fromRuns[0].atMost, 50);
    EXPECT_EQ(fromRuns[1].atLeast, 51);
    EXPECT_EQ(fromRuns[1].atMost, 100);
    // Wordings of two configurations whose percentages overlap tell nothing.
    EXPECT_TRUE(
        thresholdsFromRuns({{"Добър (4.00)", 3, 40, 60}, {"Среден (3.00)", 2, 55, 65}}).isEmpty());

    const QList<GradeThreshold> exact =
        thresholdsFromGrades({{50, "Добър (4.00)"}, {85, "Отличен (6.00)"}});
    ASSERT_EQ(exact.size(), 2);
    EXPECT_TRUE(exact[1].exact());
    EXPECT_EQ(exact[1].atLeast, 85);
    EXPECT_EQ(exact[1].grade, "Отличен (6.00)");
}

// The grades a configuration file sets, read as the program reads them, for test and tool alike.
TEST(GradeThresholds, AConfigurationFileGivesItsTestAndExactThresholds) {
    QTemporaryDir dir;
    ConfigSource source;
    source.codeName = "geom10";
    source.grades = {{40, "Среден (3.00)"}, {70, "Много добър (5.00)"}};
    const QString cfg = dir.filePath("GEOM10.CFG");
    QString why;
    ASSERT_TRUE(platform::writeWholeFile(cfg, writeConfigFile(source).value(), &why));
    const std::optional<ConfiguredGrades> read = readConfiguredGrades(cfg, &why);
    ASSERT_TRUE(read) << why.toStdString();
    EXPECT_EQ(read->test, "GEOM10");
    EXPECT_EQ(read->source, cfg);
    ASSERT_EQ(read->thresholds.size(), 2);
    EXPECT_EQ(read->thresholds[1].grade, "Много добър (5.00)");
    EXPECT_TRUE(read->thresholds[1].exact());
    EXPECT_EQ(read->thresholds[1].atLeast, 70);

    // Not whole records, or no file: said so, naming the file.
    const QString torn = dir.filePath("TORN.CFG");
    ASSERT_TRUE(platform::writeWholeFile(torn, QByteArray(47, 'x'), &why));
    for (const auto& [path, words] :
         {std::pair{torn, "не е конфигурационен файл"},
          std::pair{dir.filePath("NONE.CFG"), "не може да се прочете"}}) {
        EXPECT_FALSE(readConfiguredGrades(path, &why));
        EXPECT_TRUE(why.startsWith(QDir::toNativeSeparators(path)) &&
                    why.contains(QString::fromUtf8(words)))
            << why.toStdString();
    }
}

TEST(ResultsExport, TheSmallClassAsCsv) {
    QList<RunResult> runs = smallClass();
    runs[0].name = "Иван \"Ванката\" Петров";
    runs[0].grade = "Отличен, браво (6.00)";
    runs[1].date = QDate();
    runs[1].time = QTime();
    const QList<TestStatistics> tests{testStatistics("T", runs)};

    const QByteArray items = itemsCsv(tests);
    EXPECT_EQ(items, "\xEF\xBB\xBF"
                     "test,question,shown,answered,correct,facility,discrimination,mean_seconds,"
                     "help_viewed,answer_1,answer_2,answer_3,answer_4,answer_5,answer_6\r\n"
                     "T,1,5,5,2,40.0,0.480,30.0,2,2,2,1,0,0,0\r\n"
                     "T,2,5,4,2,40.0,0.000,5.2,0,2,1,1,0,0,0\r\n"
                     "T,3,5,5,3,60.0,0.140,2.0,0,1,1,3,0,0,0\r\n");

    const QByteArray bytes = runsCsv(tests);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFtest,"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    EXPECT_EQ(lines[0], "test,file,class,number,name,date,time,percent,grade,shown,seconds,"
                        "finished");
    EXPECT_EQ(lines[1], "T,T01.CSV,7а,1,\"Иван \"\"Ванката\"\" Петров\",2026-03-09,09:00:00,100,"
                        "\"Отличен, браво (6.00)\",3,15,1");
    EXPECT_EQ(lines[2], "T,T01.CSV,7а,1,R2,,,50,Добър (4.00),3,26,1");
    EXPECT_EQ(lines[6], "T,T01.CSV,7а,1,R6,2026-03-09,09:00:00,,,,,0");
    EXPECT_EQ(lines.size(), 8); // header, six runs, and the empty rest after the last CR LF
}
