// The success percentage, the grade lookup and the progress strip, as components.

#include "engine/scoring.h"
#include "text/numbers.h"
#include "ui/bars.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// A run over a bank whose only content that matters here is the weights; the order is
// sequential, so position i shows question i.
struct Scored {
    TestBank bank;
    RunState run;

    explicit Scored(std::initializer_list<const char*> weights) {
        bank.Otgowori[1] << QStringLiteral("тежести");
        for (const char* w : weights)
            bank.Otgowori[1] << QString::fromLatin1(w);
        run.questionCount = quint8(weights.size());
        run.mandatoryCount = 5;
        run.orderStep = 1;
        run.orderOffset = 0;
        run.givenAnswer.fill(-1);
        run.correctPos.fill(-1);
    }
    void answer(int q, bool correct, bool hint = false) {
        run.correctPos[q] = 2;
        run.givenAnswer[q] = correct ? 2 : 1;
        run.hintUsed[q] = hint ? 1 : 0;
    }
    void show(int q) {
        run.correctPos[q] = 2;
        run.givenAnswer[q] = 0;
    }
    qint16 percent(qint16 hintPenalty = 0) const {
        return successPercentOf(run, bank, hintPenalty);
    }
};

} // namespace

TEST(SuccessPercent, WeightsOfCorrectAnswersOverAllCountedWeights) {
    Scored all({"1", "3", "2", "1", "1"});
    for (int q = 1; q <= 5; ++q)
        all.answer(q, true);
    all.run.position = 5;
    EXPECT_EQ(all.percent(), 100);

    all.answer(2, false);
    EXPECT_EQ(all.percent(), 62); // 500 / 8 rounded down

    // Position 3 of 5 mandatory: the two questions not reached count as not passed.
    Scored early({"1", "1", "1", "1", "1"});
    for (int q = 1; q <= 3; ++q)
        early.answer(q, true);
    early.run.position = 3;
    EXPECT_EQ(early.percent(), 60);

    // Shown but unanswered adds its weight and nothing else.
    Scored unanswered({"1", "1", "1", "1", "1"});
    unanswered.run.position = 5;
    unanswered.answer(1, true);
    unanswered.show(2);
    EXPECT_EQ(unanswered.percent(), 20);
}

TEST(SuccessPercent, QuestionsAreTakenInTheOrderOfTheRun) {
    // Step 3, offset 1 over N = 5: positions 1..5 show questions 4, 2, 5, 3, 1. The first two
    // positions are counted beyond the mandatory ones only when reached.
    Scored s({"1", "1", "1", "1", "6"});
    s.run.orderStep = 3;
    s.run.orderOffset = 1;
    s.run.mandatoryCount = 2;
    s.run.position = 2;
    s.answer(4, true);
    s.answer(2, true);
    s.answer(5, true); // not counted yet: position 3
    EXPECT_EQ(s.percent(), 100);
    s.run.position = 3;
    s.answer(5, false);
    EXPECT_EQ(s.percent(), 25); // 2 of 8
}

TEST(SuccessPercent, HintPenaltyAndSinglePrecisionSums) {
    struct Case {
        qint16 penalty;
        qint16 expected;
    } cases[] = {{50, 50}, {0, 100}, {100, 0}};
    for (const Case& c : cases) {
        Scored s({"2", "0", "0", "0", "0"});
        s.run.mandatoryCount = 1;
        s.run.position = 1;
        s.answer(1, true, true);
        EXPECT_EQ(s.percent(c.penalty), c.expected) << c.penalty;
    }

    // Five answers of weight 1 with a 1 % penalty: in exact arithmetic 99, but the earned sum
    // is kept in single precision (4.9499998) and the percentage truly is 98. With 3 % the
    // single-precision sum lands above 97 where double precision falls just below it.
    Scored s({"1", "1", "1", "1", "1"});
    s.run.position = 5;
    for (int q = 1; q <= 5; ++q)
        s.answer(q, true, true);
    EXPECT_EQ(s.percent(1), 98);
    EXPECT_EQ(s.percent(3), 97);
}

TEST(SuccessPercent, OddWeights) {
    // Rounded towards minus infinity, not towards zero: −100 / 3 gives −34.
    Scored negative({"-1", "4", "0", "0", "0"});
    negative.run.mandatoryCount = 2;
    negative.run.position = 2;
    negative.answer(1, true);
    negative.answer(2, false);
    EXPECT_EQ(negative.percent(), -34);

    // Nothing to divide by: zero weights, and rows that are not numbers, score 0.
    Scored zero({"0", "0", "0", "0", "0"});
    zero.run.position = 5;
    for (int q = 1; q <= 5; ++q)
        zero.answer(q, true);
    EXPECT_EQ(zero.percent(), 0);
    Scored words({"едно", "", "x", "0", "0"});
    words.run.position = 5;
    words.answer(1, true);
    EXPECT_EQ(words.percent(), 0);

    // A percentage beyond the 16-bit range is held at its edge rather than wrapped.
    Scored tiny({"1", "-0.999", "0", "0", "0"});
    tiny.run.mandatoryCount = 2;
    tiny.run.position = 2;
    tiny.answer(1, true);
    EXPECT_EQ(tiny.percent(), 32767);
}

TEST(Grades, TheHighestGradeWhoseMinimumIsReached) {
    GradeTable table;
    table.entries[0] = {0, kLowestGrade};
    EXPECT_EQ(gradeFor(100, table), kLowestGrade); // no grades configured

    table.entries[1] = {50, QStringLiteral("Среден (3.00)")};
    table.entries[2] = {65, QStringLiteral("Добър (4.00)")};
    table.entries[3] = {80, QStringLiteral("Мн. добър (5.00)")};
    table.entries[4] = {90, QStringLiteral("Отличен (6.00)")};
    table.count = 4;
    struct Case {
        qint16 percent;
        const char* grade;
    } cases[] = {{0, "Слаб (2.00)"},     {49, "Слаб (2.00)"},     {50, "Среден (3.00)"},
                 {64, "Среден (3.00)"},  {65, "Добър (4.00)"},    {89, "Мн. добър (5.00)"},
                 {90, "Отличен (6.00)"}, {100, "Отличен (6.00)"}, {-5, "Слаб (2.00)"}};
    for (const Case& c : cases)
        EXPECT_EQ(gradeFor(c.percent, table), QString::fromUtf8(c.grade)) << c.percent;

    // A first minimum of 0 is always met, so 0 % earns entry 1, not entry 0.
    GradeTable zeroFirst;
    zeroFirst.entries[0] = {0, kLowestGrade};
    zeroFirst.entries[1] = {0, QStringLiteral("Слаб (2.50)")};
    zeroFirst.entries[2] = {30, QStringLiteral("Среден (3.00)")};
    zeroFirst.count = 2;
    EXPECT_EQ(gradeFor(0, zeroFirst), "Слаб (2.50)");
}

TEST(SignedNumberText, BlankForNonNegativeMinusForNegative) {
    EXPECT_EQ(signedNumberText(qint64(7)), " 7");
    EXPECT_EQ(signedNumberText(qint64(0)), " 0");
    EXPECT_EQ(signedNumberText(qint64(-1)), "-1");
    EXPECT_EQ(signedNumberText(3.0), " 3");
    EXPECT_EQ(signedNumberText(2.5), " 2.5");
    EXPECT_EQ(signedNumberText(-0.25), "-0.25");
}

namespace {

// The strip as designed: white 6000 twips tall above hairlines of green and red at 6400.
struct Strip {
    BarGeometry g;
    Control red, green, white;
    explicit Strip(int questions) {
        g.redTop = 6400;
        g.redHeight = 20;
        g.greenTop = 6400;
        g.greenHeight = 20;
        g.whiteHeight = 6000;
        g.stripStep = float(6000 / questions);
        white.top = 400;
        white.height = 6000;
    }
};

} // namespace

TEST(ProgressStrip, StepsOfWhiteGoToGreenOrRed) {
    Strip s(23);
    EXPECT_EQ(s.g.stripStep, 260);
    for (int i = 1; i <= 23; ++i)
        advanceStrip(s.g, i, s.red, s.green, s.white);
    EXPECT_EQ(s.g.whiteHeight, 20);
    EXPECT_EQ(s.white.height, 20);
    EXPECT_EQ(s.g.greenSteps, 23);

    // Once white is used up its rectangle keeps its last height.
    advanceStrip(s.g, 23, s.red, s.green, s.white);
    EXPECT_LT(s.g.whiteHeight, 0);
    EXPECT_EQ(s.white.height, 20);
}

TEST(ProgressStrip, RedGrowsFromTheBottomAndGreenRidesOnIt) {
    Strip s(23);
    for (int c = 1; c <= 3; ++c)
        EXPECT_TRUE(advanceStrip(s.g, c, s.red, s.green, s.white));
    EXPECT_EQ(s.green.top, 5620);
    EXPECT_EQ(s.green.height, 800);

    // A wrong answer: at most one step per update, and it is red.
    EXPECT_FALSE(advanceStrip(s.g, 3, s.red, s.green, s.white));
    EXPECT_EQ(s.red.top, 6140);
    EXPECT_EQ(s.red.height, 280);
    EXPECT_EQ(s.green.top, 5360);
    EXPECT_EQ(s.green.height, 800);
    EXPECT_EQ(s.white.height, 6000 - 4 * 260);

    // Two more correct answers at once still add a single green step.
    EXPECT_TRUE(advanceStrip(s.g, 5, s.red, s.green, s.white));
    EXPECT_EQ(s.g.greenSteps, 4);
    EXPECT_EQ(s.green.top, 5100);
    EXPECT_EQ(s.green.height, 1060);
    EXPECT_EQ(s.red.top, 6140);
}

TEST(ProgressStrip, CorrectCountSkipsQuestionsNeverShown) {
    RunState run;
    run.questionCount = 5;
    run.givenAnswer.fill(-1);
    run.correctPos.fill(-1); // never shown: −1 equals −1 but is no answer
    EXPECT_EQ(correctCount(run), 0);
    run.givenAnswer[2] = 3;
    run.correctPos[2] = 3;
    run.givenAnswer[4] = 1;
    run.correctPos[4] = 2;
    EXPECT_EQ(correctCount(run), 1);
}
