// Grading in a running test: "Оцени" before and after the mandatory questions, the lock it
// puts on the answers, and the progress strip driven by moves and evaluations.

#include "support/run_harness.h"

#include "ui/message_catalogue.h"
#include <gtest/gtest.h>

using namespace orvanta;
using orvanta::test::RunHarness;

namespace {

// The fixture bank in its own order: weights 1, 2, 3, 1, 1 at positions 1..5.
void gradedRun(RunHarness& s) {
    s.set(Allow_Evaluate, 1);
    s.source.grades = {{50, QStringLiteral("Среден (3.00)")},
                       {60, QStringLiteral("Добър (4.00)")},
                       {75, QStringLiteral("Мн. добър (5.00)")},
                       {90, QStringLiteral("Отличен (6.00)")}};
}

} // namespace

TEST(ScoringRun, BeforeTheMandatoryCountThePercentIsKeptButNotShown) {
    RunHarness s(test::kTimedRun);
    gradedRun(s);
    s.load();
    s.startAs();
    for (int i = 0; i < 2; ++i) {
        s.answerQuestion(true);
        s.next();
    }
    s.answerQuestion(true);
    s.host.shown.clear();
    s.core().cmdTest_Click(1);
    ASSERT_EQ(s.host.shown.size(), 1);
    EXPECT_EQ(s.host.shown[0].text, messageFor(25, s.core().messageContext()).text);
    EXPECT_TRUE(s.host.shown[0].text.endsWith("те са 5"));
    EXPECT_EQ(s.run().successPercent, 75); // 6 of the 8 weights of the five mandatory ones
    EXPECT_EQ(s.model().Text_Dru(2).text, "");
    EXPECT_EQ(s.model().Text_Dru(3).text, "");
    EXPECT_TRUE(s.model().Text_Dru(2).visible);
    // The answer may have been graded: it can no longer change.
    EXPECT_FALSE(s.model().Otgowor(1).enabled);
    EXPECT_FALSE(s.model().cmdTest(5).enabled);
}

TEST(ScoringRun, AtTheMandatoryCountPercentAndGradeAreShown) {
    RunHarness s(test::kTimedRun);
    gradedRun(s);
    s.load();
    s.startAs();
    for (bool correct : {true, true, false, true}) {
        s.answerQuestion(correct);
        s.next();
    }
    s.answerQuestion(true);
    s.core().cmdTest_Click(1);
    EXPECT_TRUE(s.host.shown.isEmpty());
    EXPECT_EQ(s.run().successPercent, 62); // 500 / 8 rounded down
    EXPECT_EQ(s.model().Text_Dru(2).text, " 62%");
    EXPECT_EQ(s.model().Text_Dru(3).text, "Добър (4.00)");

    // The next move empties the boxes again.
    s.core().cmdTest_Click(3);
    EXPECT_EQ(s.model().Text_Dru(2).text, "");
}

TEST(ScoringRun, TheHintCostsItsPercentOfTheWeight) {
    struct Case {
        qint16 penalty;
        qint16 percent;
    } cases[] = {{50, 25}, {0, 37}, {100, 12}};
    for (const Case& c : cases) {
        // Positions 1 and 2 correct, the second (weight 2) with the hint: of 8 weights.
        RunHarness s(test::kTimedRun);
        gradedRun(s);
        s.set(Hint_Button, 1);
        s.set(Hint_Penalty_Percent, c.penalty);
        s.load();
        s.startAs();
        s.answerQuestion(true);
        s.next();
        s.host.answers = {true};
        s.core().cmdTest_Click(5);
        ASSERT_EQ(s.run().hintUsed[s.run().currentQuestion], 1);
        s.answerQuestion(true);
        s.core().cmdTest_Click(1);
        EXPECT_EQ(s.run().successPercent, c.percent) << c.penalty;
    }
}

TEST(ScoringRun, OneStripStepPerQuestionWhateverTheEvaluations) {
    RunHarness s(test::kTimedRun);
    gradedRun(s);
    s.set(Progress_Strip, 1);
    s.load();
    s.startAs();
    const float white = s.model().Shape_Lenta(4).height;
    const float step = s.core().barGeometry().stripStep;
    ASSERT_EQ(step, 1200); // 6000 twips over 5 questions

    s.answerQuestion(true);
    s.next(); // step 1, green
    s.answerQuestion(true);
    s.core().cmdTest_Click(1); // step 2, green
    s.core().cmdTest_Click(1); // only clears the flag
    EXPECT_EQ(s.run().stripCount, 2);
    s.next(); // step 3: nothing new is correct, red
    EXPECT_EQ(s.run().stripCount, 3);
    EXPECT_EQ(s.core().barGeometry().greenSteps, 2);
    EXPECT_FLOAT_EQ(s.model().Shape_Lenta(4).height, white - 3 * step);
    // Below the mandatory position the strip grows unseen.
    for (int i : {2, 3, 4})
        EXPECT_FALSE(s.model().Shape_Lenta(i).visible) << i;

    s.next();
    s.next(); // position 5: it appears with every step drawn so far
    EXPECT_EQ(s.run().stripCount, 5);
    for (int i : {2, 3, 4})
        EXPECT_TRUE(s.model().Shape_Lenta(i).visible) << i;
    EXPECT_TRUE(s.model().Label1(2).visible);
    EXPECT_FLOAT_EQ(s.model().Shape_Lenta(4).height, 0);
}

TEST(ScoringRun, StripStopsOnceItsCountRunsAheadOfThePosition) {
    RunHarness s(test::kTimedRun);
    s.set(Progress_Strip, 1);
    s.set(Allow_Skip, 0); // "next" on an unanswered question shows it again
    s.load();
    s.startAs();
    s.answerQuestion(true);
    s.next();
    s.answerQuestion(true);
    s.next();
    ASSERT_EQ(s.run().position, 3);
    ASSERT_EQ(s.run().stripCount, 2);
    s.next(); // stays at 3: a red step
    s.next(); // stays at 3: the count is past the position, no step
    EXPECT_EQ(s.run().position, 3);
    EXPECT_EQ(s.run().stripCount, 4);
    const BarGeometry before = s.core().barGeometry();
    s.answerQuestion(true);
    s.next();
    s.answerQuestion(true);
    s.next();
    EXPECT_EQ(s.run().position, 5);
    EXPECT_EQ(s.run().stripCount, 6);
    EXPECT_EQ(s.core().barGeometry().greenSteps, before.greenSteps);
    EXPECT_EQ(s.core().barGeometry().whiteHeight, before.whiteHeight);
}
