// The reveal clock on screen: every tick is due one period after the last one was due, so a
// whole reveal lasts the sum of its periods however late the machine wakes the clock; a
// reveal started over counts from then. All on a clock of the test's own.

#include "bank/bank_loader.h"
#include "reveal_clock.h"
#include "support/fake_host.h"
#include "ui/picture_show.h"
#include "ui/reveal.h"

#include <gtest/gtest.h>
#include <random>

using namespace orvanta;

namespace {

TimerState on(int interval) {
    TimerState t;
    t.enabled = true;
    t.interval = interval;
    return t;
}

// The core's reveal of question 2 (the one with an explanation picture), in the sequential
// order, driven by a RevealClock on a fake monotonic clock.
struct RevealOnFakeClock : ::testing::Test {
    TestBank bank = loadBank(QStringLiteral(ORVANTA_FIXTURES_DIR "/small")).bank;
    test::FakeHost host;
    WindowModel model = WindowModel::design();
    PictureShow pictures{model, bank, host};
    qint64 now = 1000;
    QVector<qint64> cellsDrawnAt; // when each tick that drew a cell was delivered
    QVector<qint64> cellsDueAt;   // when it was due
    RevealClock clock{[this] { tick(); }, nullptr, [this] { return now; }};

    // What the window does after each call into the core: the clock follows the model.
    void tick() {
        const qint32 step = pictures.state().revealStep;
        pictures.Timer2_Timer(2);
        if (pictures.state().revealStep > step && step > 0) {
            cellsDrawnAt << now;
            cellsDueAt << clock.lastDue();
        }
        clock.follow(model.Timer2);
    }
    void startReveal() {
        pictures.Show_Explanation_Picture(2, true, 1, 0);
        clock.follow(model.Timer2);
    }
};

} // namespace

TEST_F(RevealOnFakeClock, AWholeRevealLastsTheSumOfItsPeriodsHoweverLateTheWakeUps) {
    const qint64 start = now;
    startReveal();
    ASSERT_TRUE(clock.isRunning());
    EXPECT_EQ(clock.period(), 2);
    // A busy machine: every wake-up comes 0..40 ms after the tick was due, often past the
    // next ones, and every tick that has come due is delivered at once.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> lateness(0, 40);
    int wakeUps = 0;
    while (clock.isRunning() && wakeUps < 1000) {
        now = std::max(now, clock.nextDue() + lateness(random));
        clock.catchUp();
        ++wakeUps;
    }
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(pictures.state().revealStep, 101);
    ASSERT_EQ(cellsDrawnAt.size(), 100);
    EXPECT_LT(wakeUps, 100); // late wake-ups drew several cells each
    // Cell k was due at the sum of the periods before it, cell 100 at the nominal length,
    // and none was drawn before its time or more than one wake-up's lateness after it.
    EXPECT_EQ(cellsDueAt.last() - start, reveal::nominalLength(0));
    EXPECT_EQ(reveal::nominalLength(0), 5200);
    for (int k = 0; k < 100; ++k) {
        EXPECT_GE(cellsDrawnAt[k], cellsDueAt[k]) << k + 1;
        EXPECT_LE(cellsDrawnAt[k], cellsDueAt[k] + 40) << k + 1;
    }
    EXPECT_LE(cellsDrawnAt.last() - start, 5200 + 40);
}

TEST_F(RevealOnFakeClock, ARevealStartedOverCountsFromThenWithThePeriodItHasReached) {
    startReveal();
    for (int i = 0; i < 10; ++i) {
        now = clock.nextDue() + 25; // each wake-up late, the next due times unchanged
        clock.catchUp();
    }
    const qint32 stepBefore = pictures.state().revealStep;
    ASSERT_GT(stepBefore, 10);
    // "Обясни" again, some time after the last tick: a new reveal from step 1, its first
    // cell one (longer) period from now, not from the old schedule.
    now += 7;
    startReveal();
    EXPECT_EQ(pictures.state().revealStep, 1);
    EXPECT_EQ(clock.period(), model.Timer2.interval);
    EXPECT_EQ(clock.nextDue(), now + model.Timer2.interval);
    EXPECT_EQ(clock.remainingWait(), model.Timer2.interval);
}

TEST(RevealClock, APeriodChangedByATickCountsFromItsDueTimeAndOffEndsTheCatchUp) {
    qint64 now = 100;
    int ticks = 0;
    TimerState state = on(10);
    RevealClock* self = nullptr;
    RevealClock clock(
        [&] {
            ++ticks;
            state.interval += 10; // 20, 30, 40, …
            if (ticks == 4)
                state.enabled = false;
            self->follow(state);
        },
        nullptr, [&] { return now; });
    self = &clock;
    clock.follow(state);
    EXPECT_EQ(clock.nextDue(), 110);

    // Woken at 135: due at 110 and at 110 + 20 = 130; the next one at 130 + 30 = 160.
    now = 135;
    clock.catchUp();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(clock.nextDue(), 160);
    EXPECT_EQ(clock.remainingWait(), 25);

    // The same period from the model again changes nothing.
    clock.follow(state);
    EXPECT_EQ(clock.nextDue(), 160);

    // Far too late: due at 160 and 200, and the fourth tick switches the clock off, so the
    // ones that would have come due after it never come.
    now = 10000;
    clock.catchUp();
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(clock.remainingWait(), -1);
    clock.catchUp();
    EXPECT_EQ(ticks, 4);
}
