// The records of a results file, field by field and byte by byte.

#include "results/results_records.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// The class number keeps its leading blank, and every record below writes it unchanged as " 7".
const StudentFields kStudent{QStringLiteral("KORVEL"), QStringLiteral("10б"), QStringLiteral(" 7"),
                             QStringLiteral("Иван Петров")};

} // namespace

// Format 3 gives the tab separator. The comma form below shows the field order: code, class,
// number, name, then labelled date as month-day-year (March 9 becomes 03-09-2026), time, answer
// order, and a closing label with no separator after it.
TEST(ResultsRecords, StartRecordInCodePage1251) {
    const QDateTime at(QDate(2026, 3, 9), QTime(14, 5, 9));
    const QString tab = resultsSeparator(3);
    const QByteArray bytes = cp1251::encode(startRecord(kStudent, at, QStringLiteral("231"), tab));
    EXPECT_EQ(bytes, QByteArray("KORVEL\t10\xE1\t 7\t\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2\t"
                                " \xC4\xE0\xF2\xE0 \t03-09-2026\t \xD7\xE0\xF1 \t14:05:09\t"
                                " \xC2\xE8\xE4 \xEF\xE5\xF0\xEC\xF3\xF2\xE0\xF6\xE8\xFF \t231\t"
                                " \xC4\xEE\xEF\xFA\xEB\xED\xE8\xF2\xE5\xEB\xED\xE8 "));
    EXPECT_EQ(startRecord(kStudent, at, QStringLiteral("12"), resultsSeparator(1)),
              "KORVEL,10б, 7,Иван Петров, Дата ,03-09-2026, Час ,14:05:09, Вид пермутация ,12,"
              " Допълнителни ");
}

// Only formats 1 and 2 give a comma here; every other format shown, including 0 and 5, gives a
// tab.
TEST(ResultsRecords, SeparatorByFormat) {
    struct Case {
        qint16 format;
        const char* separator;
    } cases[] = {{1, ","}, {2, ","}, {3, "\t"}, {4, "\t"}, {5, "\t"}, {0, "\t"}};
    for (const Case& c : cases)
        EXPECT_EQ(resultsSeparator(c.format), QLatin1String(c.separator)) << c.format;
}

// A non-negative percentage gets one leading blank (62 gives " 62%", 0 gives " 0%"), while a
// negative one starts with its sign ("-34%").
TEST(ResultsRecords, SummaryLineNamesTheColumnsThatFollow) {
    EXPECT_EQ(percentText(62), " 62%");
    EXPECT_EQ(percentText(0), " 0%");
    EXPECT_EQ(percentText(-34), "-34%");
    const QByteArray bytes = cp1251::encode(
        summaryLine(percentText(62), QStringLiteral("Добър (4.00)"), resultsSeparator(1)));
    EXPECT_EQ(bytes, QByteArray("% \xF3\xF1\xEF\xE5\xE2\xE0\xE5\xEC\xEE\xF1\xF2: , 62%,"
                                "\xD1\xEB\xEE\xE2\xE5\xF1\xED\xE0 \xEE\xF6\xE5\xED\xEA\xE0 ,"
                                "\xC4\xEE\xE1\xFA\xF0 (4.00), \xC2\xFA\xEF\xF0\xEE\xF1 ,"
                                " \xCE\xF2\xE3\xEE\xE2\xEE\xF0 , \xC2\xE0\xEB\xE8\xE4\xED\xEE"
                                "\xF1\xF2 ,\xD2\xE5\xE6\xE5\xF1\xF2 , \xD1\xE5\xEA\xF3\xED\xE4"
                                "\xE8 ,\xCE\xEF\xE8\xF2\xE8, \xF3\xEA\xE0\xE7\xE0\xED\xE8\xFF"));
}

namespace {

// Row 0 of Otgowori lists each question's correct bank answer after a label at index 0, and row 1
// lists the weights; question 3, for example, has correct answer 2 and weight 3. The fills mark
// every answer and position as unset before each test.
struct RecordFixture : ::testing::Test {
    TestBank bank;
    RunState run;
    void SetUp() override {
        bank.Otgowori[0] = QStringList{"верни", "1", "3", "2", "1", "3"};
        bank.Otgowori[1] = QStringList{"тежести", "1", "2", "3", "1", "2"};
        run.questionCount = 5;
        run.answerOrder = QStringLiteral("123");
        run.givenAnswer.fill(-1);
        run.correctPos.fill(-1);
        run.helpMarks.fill(QStringLiteral("00000"));
    }
    // Records are built with format 3, so their fields are tab-separated.
    QString record(int q) {
        return questionRecord(kStudent, questionOutcome(run, bank, q), resultsSeparator(3));
    }
};

} // namespace

TEST_F(RecordFixture, AnsweredCorrectlyAsInTheExample) {
    // Question 3 answered with its correct bank answer 2, weight 3, 35 s, one selection, only
    // the explanation viewed.
    run.givenAnswer[3] = 2;
    run.correctPos[3] = 2;
    run.questionTime[3] = 35;
    run.clickCount[3] = 1;
    run.helpMarks[3] = QStringLiteral("00002");
    EXPECT_EQ(cp1251::encode(record(3)),
              QByteArray("KORVEL\t10\xE1\t 7\t\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2\t"
                         " 3\t 2\t 1_ 2\t 3\t 35\t 1\t_00002"));
}

// A shown but unanswered question writes answer 0 and validity 0; with no clicks set, the attempts
// field is also 0.
TEST_F(RecordFixture, WrongUnansweredAndReorderedAnswers) {
    // Shown, never answered: answer 0, validity 0.
    run.givenAnswer[1] = 0;
    run.correctPos[1] = 1;
    run.questionTime[1] = 4;
    EXPECT_EQ(record(1), "KORVEL\t10б\t 7\tИван Петров\t 1\t 0\t 0_ 1\t 1\t 4\t 0\t_00000");

    // Answer order 231: display position 1 shows bank answer 2, which is wrong for question 2.
    run.answerOrder = QStringLiteral("231");
    // Display position 1 maps through order 231 to bank answer 2, but question 2's correct bank
    // answer is 3. The record therefore writes answer 2, validity -1 and "_ 3", and the 255 clicks
    // appear unchanged.
    run.givenAnswer[2] = 1;
    run.correctPos[2] = 2; // bank answer 3 stands at position 2
    run.clickCount[2] = 255;
    run.helpMarks[2] = QStringLiteral("21002");
    EXPECT_EQ(record(2), "KORVEL\t10б\t 7\tИван Петров\t 2\t 2\t-1_ 3\t 2\t 0\t 255\t_21002");
}

// Each comma becomes exactly one blank, so the length never changes (300 commas give 300 blanks)
// and a name can no longer split comma-separated fields.
TEST(ResultsRecords, CommasBecomeBlanks) {
    EXPECT_EQ(commasToBlanks(QStringLiteral("Петров, Иван")), "Петров  Иван");
    EXPECT_EQ(commasToBlanks(QStringLiteral(",,а,")), "  а ");
    EXPECT_EQ(commasToBlanks(QString(300, QLatin1Char(','))), QString(300, QLatin1Char(' ')));
}

// A separator follows even the last title. The tab form is checked only on its first 17 bytes,
// which cover the first two titles and the tab between them.
TEST(ResultsRecords, TitleRowEndsEveryTitleWithTheSeparator) {
    EXPECT_EQ(titleRow(QStringLiteral(",")),
              "Име на теста,клас,№ в клас,Име презиме фамилия,№ въпрос,№ въведен отговор,"
              "валидност_верен,тежест на въпроса,време[s],брой опити,");
    EXPECT_EQ(cp1251::encode(titleRow(QStringLiteral("\t"))).left(17),
              QByteArray("\xC8\xEC\xE5 \xED\xE0 \xF2\xE5\xF1\xF2\xE0\t\xEA\xEB\xE0\xF1"));
}
