// The pieces of the one-second clock: clock text, pace hold, time bar, save bar and spots.

#include "engine/clock.h"
#include "ui/bars.h"

#include <gtest/gtest.h>

using namespace orvanta;

// Counting up shows the question's seconds over the limit; counting down shows the limit less the
// question seconds, so 120 − 35 gives 85, and 60 − 75 gives −15 even though t is 0.
TEST(ClockText, CountingUpAndCountingDown) {
    struct Case {
        bool countdown;
        qint32 t, limit, questionSeconds;
        const char* caption;
    } cases[] = {
        {false, 35, 120, 35, " t: 35/120 s "},    {true, 35, 120, 35, " T: 85 s "},
        {false, 130, 120, 130, " t: 130/120 s "}, // past the limit when skipping is off
        {false, 35, 0, 35, " t: 35/0 s "},        // no limits set
        {true, 0, 60, 75, " T: -15 s "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clockCaption(c.countdown, c.t, c.limit, c.questionSeconds), c.caption)
            << c.caption;
}

// The cases hold only when the highest position is a multiple of 5 and the run is shorter than
// position × seconds: 5 × 20 = 100, so run 99 holds and run 100 does not. No hold is applied when
// the hold count is zero or negative.
TEST(PaceHold, OnlyAtEveryFifthPositionWhenTooFast) {
    struct Case {
        int highest;
        qint16 holds, seconds;
        qint32 run;
        bool applies;
    } cases[] = {
        {5, 1, 20, 60, true},        {5, 1, 20, 99, true},  {5, 1, 20, 100, false},
        {10, 1, 20, 150, true},      {4, 1, 20, 1, false},  {6, 1, 20, 1, false},
        {5, 0, 20, 1, false},        {5, -1, 20, 1, false}, {0, 1, 20, 0, false},
        {70, 1, 32767, 40000, true}, // the product goes past 16 bits without wrapping
    };
    for (const Case& c : cases)
        EXPECT_EQ(holdApplies(c.highest, c.holds, c.seconds, c.run), c.applies)
            << c.highest << " " << c.run;

    // Counting up gives seconds since the hold began over its length: 73 − 60 = 13, and 100 − 60 =
    // 40. Counting down gives what is left: 40 − 13 = 27.
    EXPECT_EQ(holdText(false, 60, 60, 100), "Наказателно задържане от: 0/40 [s]");
    EXPECT_EQ(holdText(false, 73, 60, 100), "Наказателно задържане от: 13/40 [s]");
    EXPECT_EQ(holdText(true, 73, 60, 100), "Наказателно задържане от: 27 [s]");
}

namespace {

// The time bar as designed: remaining 4100 twips from top 500, elapsed a hairline at 4580.
struct TimeBar {
    BarGeometry g;
    Control remaining, elapsed;
    TimeBar(int limit, float height = 4100) {
        remaining.top = 500;
        remaining.height = height;
        elapsed.top = 4580;
        elapsed.height = 20;
        // Each step is height / limit, so 4100 / 10 = 410.
        resetTimeBar(g, limit, height, 4580, 20);
    }
};

} // namespace

TEST(TimeBar, TStepsThenStandsStill) {
    TimeBar bar(10);
    EXPECT_EQ(bar.g.timeBarStep, 410);
    for (int i = 0; i < 10; ++i)
        advanceTimeBar(bar.g, 10, bar.remaining, bar.elapsed);
    // After ten steps of 410, the elapsed hairline's top is 4580 − 4100 = 480 and its height is 20
    // + 4100 = 4120.
    EXPECT_EQ(bar.remaining.height, 0);
    EXPECT_EQ(bar.elapsed.top, 480);
    EXPECT_EQ(bar.elapsed.height, 4120);
    EXPECT_EQ(bar.remaining.top, 500); // the top edge never moves
    EXPECT_TRUE(bar.remaining.visible);

    // An eleventh tick past the limit leaves the step count at 10 and nothing moves.
    advanceTimeBar(bar.g, 10, bar.remaining, bar.elapsed);
    EXPECT_EQ(bar.g.timeBarSteps, 10);
    EXPECT_EQ(bar.elapsed.top, 480);

    // A reset starts it over with a step for the height of the moment.
    resetTimeBar(bar.g, 120, 8200, 9160, 40);
    // 8200 / 120 is 68.3, kept as 68 whole twips.
    EXPECT_EQ(bar.g.timeBarStep, 68);
    EXPECT_EQ(bar.g.timeBarSteps, 0);
    advanceTimeBar(bar.g, 120, bar.remaining, bar.elapsed);
    // The advance works from the reset's geometry, not from the controls: 8200 − 68 = 8132, 9160 −
    // 68 = 9092 and 40 + 68 = 108.
    EXPECT_EQ(bar.remaining.height, 8132);
    EXPECT_EQ(bar.elapsed.top, 9092);
    EXPECT_EQ(bar.elapsed.height, 108);
}

TEST(TimeBar, ARemainderBelowOneTwipIsNothingAndShortLimitsHideTheBar) {
    // With a fractional height, ten steps of 410 still bring the bar to exactly zero.
    TimeBar bar(10, 4100.6f); // whole twips 4101, steps of 410
    for (int i = 0; i < 10; ++i)
        advanceTimeBar(bar.g, 10, bar.remaining, bar.elapsed);
    EXPECT_EQ(bar.remaining.height, 0);

    // With a limit of 1 or 2, the first advance hides both rectangles.
    for (int limit : {1, 2}) {
        TimeBar shortBar(limit);
        advanceTimeBar(shortBar.g, limit, shortBar.remaining, shortBar.elapsed);
        EXPECT_FALSE(shortBar.remaining.visible);
        EXPECT_FALSE(shortBar.elapsed.visible);
    }
}

TEST(SaveBar, RedShrinksFromTheLeftWhileGreenGrows) {
    auto designed = [](int limit) {
        BarGeometry g;
        g.saveBarLeft = 3720;
        g.saveBarWidth = 6600;
        g.saveBarFillWidth = 20;
        // Integer division gives a step of 6600 / 120 = 55.
        g.saveBarStep = float(6600 / limit);
        return g;
    };
    BarGeometry one = designed(1);
    Control red, green;
    red.visible = green.visible = false;
    advanceSaveBar(one, 1, red, green);
    EXPECT_TRUE(red.visible);
    EXPECT_TRUE(green.visible);
    // One step of the whole 6600 moves red to 3720 + 6600 = 10320 at zero width and makes green 20
    // + 6600 wide.
    EXPECT_EQ(red.left, 10320);
    EXPECT_EQ(red.width, 0);
    EXPECT_EQ(green.width, 6620);
    advanceSaveBar(one, 1, red, green); // full: nothing moves
    EXPECT_EQ(red.left, 10320);

    BarGeometry minutes = designed(120);
    for (int q = 0; q < 23; ++q)
        advanceSaveBar(minutes, 120, red, green);
    EXPECT_EQ(red.left, 3720 + 23 * 55);
    EXPECT_EQ(red.width, 6600 - 23 * 55);
    EXPECT_EQ(green.width, 20 + 23 * 55);
}

TEST(PenaltySpots, ThreeDrawsPerSpotInXYColourOrder) {
    // The draws are consumed in order as x, y and colour: x = 0.5 × 11880, y = 0.25 × 8310, and
    // colour is the value × 15, rounded half to even, so 7.5 gives 8, 14.85 gives 15 and 0.5 gives
    // 0.
    const double values[] = {0.5, 0.25, 0.5, 0.0, 0.999, 0.99, 0.1, 0.2, 1.0 / 30};
    int next = 0;
    // The draws wrap modulo 9, so the 30000-spot call below can reuse the same values.
    const auto draw = [&] { return values[next++ % 9]; };
    const QVector<Spot> spots = penaltySpots(draw, 11880, 8310, 3);
    ASSERT_EQ(spots.size(), 3);
    EXPECT_EQ(next, 9);
    EXPECT_FLOAT_EQ(spots[0].x, 5940);
    EXPECT_FLOAT_EQ(spots[0].y, 2077.5);
    EXPECT_EQ(spots[0].colour, 8); // 7.5 goes to the even neighbour
    EXPECT_FLOAT_EQ(spots[1].x, 0);
    EXPECT_EQ(spots[1].colour, 15);
    EXPECT_EQ(spots[2].colour, 0); // 0.5 goes to the even neighbour

    EXPECT_EQ(penaltySpots(draw, 100, 100, kPenaltySpotCount).size(), 30000);
}
