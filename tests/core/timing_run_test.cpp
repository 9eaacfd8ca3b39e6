// The one-second clock in a running test: the time-out prompt, the end at the test time, the
// clock text and time bar, the pace hold, and ticks that arrive while a prompt is open.

#include "support/run_harness.h"

#include "ui/message_catalogue.h"
#include <gtest/gtest.h>

using namespace orvanta;
using orvanta::test::RunHarness;

namespace {

int timesShown(RunHarness& s, quint8 code) {
    const QString text = messageFor(code, s.core().messageContext()).text;
    return int(std::count_if(s.host.shown.begin(), s.host.shown.end(),
                             [&](const test::ShownMessage& m) { return m.text == text; }));
}

} // namespace

TEST(TimingRun, TimeOutPromptEveryTSecondsOnAQuestion) {
    RunHarness s(test::kTimedRun);
    s.set(Question_Minutes, 2);
    s.load();
    s.startAs();
    ASSERT_EQ(s.core().timeLimitSeconds(), 120);

    s.tick(119);
    EXPECT_EQ(timesShown(s, 8), 0);
    s.host.answers = {true};
    s.tick();
    EXPECT_EQ(timesShown(s, 8), 1);
    EXPECT_EQ(s.run().position, 2);
    EXPECT_EQ(s.core().questionSeconds(), 0);

    // "No" keeps the student on the question and asks again T seconds later.
    s.tick(120);
    EXPECT_EQ(timesShown(s, 8), 2);
    EXPECT_EQ(s.run().position, 2);
    s.tick(119);
    EXPECT_EQ(timesShown(s, 8), 2);
    s.tick();
    EXPECT_EQ(timesShown(s, 8), 3);
    EXPECT_FALSE(s.core().ended());
}

TEST(TimingRun, NoPromptWithoutSkippingAndTheClockRunsPastTheLimit) {
    RunHarness s(test::kTimedRun);
    s.set(Question_Minutes, 2);
    s.set(Allow_Skip, 0);
    s.load();
    s.startAs();
    s.tick(130);
    EXPECT_TRUE(s.host.shown.isEmpty());
    EXPECT_EQ(s.model().Label1(0).text, " t: 130/120 s ");
    EXPECT_FALSE(s.model().Label1(0).borderSingle);
    EXPECT_EQ(s.run().questionTime[s.run().currentQuestion], 130);
}

TEST(TimingRun, ClockTextStyles) {
    struct Case {
        qint16 questionMinutes, testMinutes, countdown;
        int ticks;
        const char* caption;
    } cases[] = {
        {2, 0, 0, 35, " t: 35/120 s "}, {2, 0, 1, 35, " T: 85 s "},  {0, 3, 0, 35, " t: 35/180 s "},
        {0, 0, 0, 35, " t: 35/0 s "},   {0, 1, -1, 10, " T: 50 s "}, // any value but 0 counts down
    };
    for (const Case& c : cases) {
        RunHarness s(test::kTimedRun);
        s.set(Question_Minutes, c.questionMinutes);
        s.set(Test_Minutes, c.testMinutes);
        s.set(Countdown_Clock, c.countdown);
        s.load();
        s.startAs();
        s.tick(c.ticks);
        EXPECT_EQ(s.model().Label1(0).text, c.caption) << c.caption;
        EXPECT_EQ(s.model().Label1(0).borderSingle, c.countdown != 0) << c.caption;
    }

    // Without the clock shown the text stays as it was, but the seconds still count.
    RunHarness hidden(test::kTimedRun);
    hidden.set(Show_Clock, 0);
    hidden.load();
    const QString before = hidden.model().Label1(0).text;
    hidden.startAs();
    hidden.tick(12);
    EXPECT_EQ(hidden.model().Label1(0).text, before);
    EXPECT_EQ(hidden.run().questionTime[hidden.run().currentQuestion], 12);
}

TEST(TimingRun, TheTestEndsOneSecondAfterItsTime) {
    RunHarness s(test::kTimedRun);
    s.set(Test_Minutes, 1);
    s.set(Results_Format, 1);
    s.load();
    s.startAs();
    s.tick(60);
    EXPECT_FALSE(s.core().ended());
    s.tick();
    EXPECT_TRUE(s.core().ended());
    EXPECT_EQ(s.host.endCount, 1);
    EXPECT_TRUE(s.bytesOf(s.resultsFile()).contains("% "));

    // Nothing acts afterwards.
    const qint32 seconds = s.core().runSeconds();
    s.tick(5);
    EXPECT_EQ(s.core().runSeconds(), seconds);
}

// A hand-made configuration may carry more minutes than a 16-bit count of seconds holds; such a
// limit reads as the longest one that fits, 546 minutes, for the test's end, the time-out
// prompt and the clock text alike, rather than ending every test a second after it began.
TEST(TimingRun, MinutesBeyondTheLongestLimitReadAsTheLongest) {
    struct Case {
        qint16 questionMinutes, testMinutes;
        const char* clockAfterTwoSeconds;
    } cases[] = {
        {0, 600, " t: 2/32760 s "},
        {0, 32767, " t: 2/32760 s "},
        {547, 0, " t: 2/32760 s "},
        {1000, 600, " t: 2/32760 s "},
    };
    for (const Case& c : cases) {
        RunHarness s(test::kTimedRun);
        s.set(Question_Minutes, c.questionMinutes);
        s.set(Test_Minutes, c.testMinutes);
        s.set(Results_Format, 1);
        s.load();
        EXPECT_EQ(s.core().timeLimitSeconds(), 32760) << c.questionMinutes << " " << c.testMinutes;
        s.startAs();
        s.tick(2);
        EXPECT_FALSE(s.core().ended()) << c.questionMinutes << " " << c.testMinutes;
        EXPECT_EQ(s.model().Label1(0).text, c.clockAfterTwoSeconds) << c.testMinutes;
        if (c.testMinutes > 0) {
            s.tick(32760 - 2);
            EXPECT_FALSE(s.core().ended());
            s.tick();
            EXPECT_TRUE(s.core().ended()) << "the test ends at the longest limit";
        } else {
            s.host.answers = {true};
            s.tick(32760 - 2);
            EXPECT_EQ(timesShown(s, 8), 1) << "the time-out prompt comes at the longest limit";
        }
    }
}

TEST(TimingRun, ATickInsideThePromptEndsTheTestAndThePromptsCallerStops) {
    // T = 120 from the test time; the prompt follows the minutes per question.
    RunHarness s(test::kTimedRun);
    s.set(Question_Minutes, 1);
    s.set(Test_Minutes, 2);
    s.set(Results_Format, 3);
    s.load();
    s.startAs();
    s.tick(119);

    QByteArray writtenAtEnd;
    int ticksInside = 0;
    s.host.answers = {true}; // the student would have said Yes, too late
    s.host.duringMessage = [&] {
        // The student reads the prompt; the clock goes on and the test time runs out.
        for (int i = 0; i < 3; ++i, ++ticksInside)
            s.tick();
        writtenAtEnd = s.bytesOf(s.resultsFile());
    };
    s.tick();
    EXPECT_EQ(timesShown(s, 8), 1);
    EXPECT_EQ(ticksInside, 3);
    EXPECT_TRUE(s.core().ended());
    EXPECT_EQ(s.host.endCount, 1);
    // The Yes came after the end: no move to the next question, no second write.
    EXPECT_EQ(s.run().position, 1);
    EXPECT_FALSE(writtenAtEnd.isEmpty());
    EXPECT_EQ(s.bytesOf(s.resultsFile()), writtenAtEnd);
    EXPECT_EQ(writtenAtEnd.count("% "), 1);
    EXPECT_EQ(s.core().runSeconds(), 121);
}

TEST(TimingRun, PaceHoldAtTheFifthPositionUntilTheTimeCatchesUp) {
    RunHarness s(test::kTimedRun);
    s.set(Penalty_Holds, 1);
    s.set(Penalty_Seconds, 20);
    s.load();
    s.startAs();
    s.host.randomValues = {0.25, 0.5, 0.75};
    // Four moves in 59 seconds; the tick of second 60 finds the student at position 5.
    for (int ticks : {15, 15, 15, 14}) {
        s.tick(ticks);
        s.next();
        EXPECT_TRUE(s.model().cmdTest(4).enabled) << "no hold below position 5";
    }
    ASSERT_EQ(s.run().highestPosition, 5);
    const int drawsBefore = s.host.drawCount();
    const int rendersBefore = s.host.renderCount;
    s.tick();
    EXPECT_EQ(s.run().holdStart, 60);
    EXPECT_EQ(s.host.drawCount() - drawsBefore, 3 * 30000); // x, y and colour of every spot
    EXPECT_GT(s.host.renderCount, rendersBefore);
    EXPECT_TRUE(s.model().spots.isEmpty()); // wiped once drawn
    EXPECT_EQ(s.model().drawWidth, 15);
    EXPECT_TRUE(s.model().Text_Dru(4).visible);
    EXPECT_FALSE(s.model().cmdTest(4).enabled);
    EXPECT_EQ(s.model().Text_Dru(4).text, "Наказателно задържане от: 0/40 [s]");

    s.tick(13);
    EXPECT_EQ(s.model().Text_Dru(4).text, "Наказателно задържане от: 13/40 [s]");
    // The hold's time is nobody's: question time and limit count restart on every hold tick.
    EXPECT_EQ(s.run().questionTime[s.run().currentQuestion], 0);
    EXPECT_EQ(s.core().questionSeconds(), 0);
    const int drawsDuring = s.host.drawCount();
    s.tick(26);
    EXPECT_EQ(s.host.drawCount(), drawsDuring); // spots only on the first tick
    EXPECT_EQ(s.core().runSeconds(), 99);
    EXPECT_FALSE(s.model().cmdTest(4).enabled);
    s.tick();
    EXPECT_TRUE(s.model().cmdTest(4).enabled);
    EXPECT_FALSE(s.model().Text_Dru(4).visible);
    EXPECT_EQ(s.run().holdStart, 0);
}

TEST(TimingRun, CountdownHoldTextAndNoHoldWithoutTheSetting) {
    RunHarness s(test::kTimedRun);
    s.set(Penalty_Holds, 1);
    s.set(Penalty_Seconds, 20);
    s.set(Countdown_Clock, 1);
    s.load();
    s.startAs();
    for (int i = 0; i < 4; ++i)
        s.next();
    s.tick(10);
    EXPECT_EQ(s.model().Text_Dru(4).text, "Наказателно задържане от: 90 [s]");

    RunHarness off(test::kTimedRun);
    off.set(Penalty_Seconds, 20);
    off.load();
    off.startAs();
    for (int i = 0; i < 4; ++i)
        off.next();
    off.tick(10);
    EXPECT_TRUE(off.model().cmdTest(4).enabled);
    EXPECT_EQ(off.run().holdStart, 0);
}

TEST(TimingRun, TimeBarStepsAndResetsForEveryNewQuestion) {
    RunHarness s(test::kTimedRun);
    s.set(Question_Minutes, 2);
    s.set(Show_Time_Bar, 1);
    s.load();
    s.startAs();
    const float full = s.model().Shape_Lenta(0).height;
    const float step = float(qint64(std::nearbyint(full)) / 120);
    s.tick(3);
    EXPECT_TRUE(s.model().Shape_Lenta(0).visible);
    EXPECT_FLOAT_EQ(s.model().Shape_Lenta(0).height, full - 3 * step);
    s.next();
    // The rectangles move on the next tick, from full.
    EXPECT_FLOAT_EQ(s.model().Shape_Lenta(0).height, full - 3 * step);
    s.tick();
    EXPECT_FLOAT_EQ(s.model().Shape_Lenta(0).height, full - step);
    // Going back does not reset it.
    s.core().cmdTest_Click(3);
    s.tick();
    EXPECT_FLOAT_EQ(s.model().Shape_Lenta(0).height, full - 2 * step);

    // With a time for the whole test the bar measures the test.
    RunHarness whole(test::kTimedRun);
    whole.set(Test_Minutes, 2);
    whole.set(Show_Time_Bar, 1);
    whole.load();
    whole.startAs();
    whole.tick(3);
    whole.next();
    whole.tick();
    EXPECT_FLOAT_EQ(whole.model().Shape_Lenta(0).height, full - 4 * step);

    // No limits: T = 1, and the bar stays hidden.
    RunHarness none(test::kTimedRun);
    none.set(Show_Time_Bar, 1);
    none.load();
    none.startAs();
    none.tick();
    EXPECT_FALSE(none.model().Shape_Lenta(0).visible);
}

TEST(TimingRun, AYesToAnOlderPromptDoesNotMoveASecondTime) {
    RunHarness s(test::kTimedRun);
    s.set(Question_Minutes, 1);
    s.load();
    s.startAs();
    s.tick(59);
    // The student leaves the prompt open; a minute later a second one comes and is answered
    // Yes, then the first one is answered Yes too.
    s.host.answers = {true, true};
    s.host.duringMessage = [&] { s.tick(60); };
    s.tick();
    EXPECT_EQ(timesShown(s, 8), 2);
    EXPECT_EQ(s.run().position, 2);
}
