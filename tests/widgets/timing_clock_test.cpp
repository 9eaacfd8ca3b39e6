// The one-second clock on screen: whole periods of a monotonic clock, caught up when late,
// going on inside a nested event loop; and the spots of a pace hold.

#include "bank/bank_loader.h"
#include "form/main_form.h"
#include "main_window.h"
#include "second_clock.h"
#include "spot_layer.h"
#include "support/fake_host.h"
#include "support/run_harness.h"
#include "ui/bars.h"

#include <QEventLoop>
#include <QLabel>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Runs the event loop for ms milliseconds of real time.
void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TimerState on(int interval = 1000) {
    TimerState t;
    t.enabled = true;
    t.interval = interval;
    return t;
}

} // namespace

TEST(SecondClock, DeliversEveryWholePeriodOnceAndAimsAtTheNextBoundary) {
    qint64 now = 5000;
    int ticks = 0;
    SecondClock clock([&] { ++ticks; }, nullptr, [&] { return now; });
    clock.follow(on());
    EXPECT_TRUE(clock.isRunning());
    EXPECT_NEAR(clock.remainingWait(), 1000, 5);

    now += 999;
    clock.catchUp();
    EXPECT_EQ(ticks, 0);
    now += 1;
    clock.catchUp();
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(clock.remainingWait(), 1000, 5);

    // A busy machine wakes the clock late: every missed second arrives, and the next wait
    // ends on the boundary, not a full period later.
    now += 3700;
    clock.catchUp();
    EXPECT_EQ(ticks, 4);
    EXPECT_NEAR(clock.remainingWait(), 300, 5);

    // 45 minutes of catch-ups at odd moments still make 2700 ticks.
    for (int i = 0; i < 2700; ++i) {
        now += 997 + (i % 7);
        clock.catchUp();
    }
    const qint64 elapsed = now - 5000;
    EXPECT_EQ(ticks, elapsed / 1000);
}

TEST(SecondClock, OffStopsAndOnAgainStartsTheCountAfresh) {
    qint64 now = 0;
    int ticks = 0;
    SecondClock clock([&] { ++ticks; }, nullptr, [&] { return now; });
    clock.follow(on());
    now = 2500;
    clock.catchUp();
    EXPECT_EQ(ticks, 2);

    TimerState off = on();
    off.enabled = false;
    clock.follow(off); // a picture reveal pauses the clock
    now = 9000;
    clock.catchUp();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(clock.remainingWait(), -1);

    clock.follow(on());
    clock.follow(on()); // staying on keeps the phase
    now = 9999;
    clock.catchUp();
    EXPECT_EQ(ticks, 2);
    now = 10000;
    clock.catchUp();
    EXPECT_EQ(ticks, 3);
}

TEST(SecondClock, ATickThatSwitchesTheClockOffStopsTheCatchUp) {
    qint64 now = 0;
    int ticks = 0;
    SecondClock* self = nullptr;
    SecondClock clock(
        [&] {
            if (++ticks == 2) {
                TimerState off;
                self->follow(off);
            }
        },
        nullptr, [&] { return now; });
    self = &clock;
    clock.follow(on());
    now = 5000;
    clock.catchUp();
    EXPECT_EQ(ticks, 2);
}

TEST(SecondClock, TicksGoOnWhileATickHoldsANestedLoop) {
    // Real time, short periods: the first tick opens a loop of its own, as a message box does.
    int ticks = 0;
    int insideFirst = 0;
    bool inFirst = false;
    SecondClock clock([&] {
        ++ticks;
        if (inFirst) {
            ++insideFirst;
            return;
        }
        if (ticks == 1) {
            inFirst = true;
            spin(300);
            inFirst = false;
        }
    });
    clock.follow(on(10));
    spin(400);
    clock.follow(TimerState{});
    EXPECT_GE(insideFirst, 2);
    EXPECT_GT(ticks, insideFirst);
}

// "Изход", confirmed: the run ends, and its clock with it once the results are written.
void endRun(test::RunHarness& h) {
    h.host.answers = {true};
    h.core().mnuKrajtest_Click();
}

TEST(WindowOnARun, TheClockFollowsTheModelOnEveryRender) {
    test::RunHarness h(test::kTimedRun);
    h.set(Results_Format, 1);
    MainWindow window{h.core()};
    window.render();
    EXPECT_FALSE(window.secondClock()->isRunning());
    h.start();
    window.render();
    EXPECT_TRUE(window.secondClock()->isRunning());
    endRun(h);
    window.render();
    EXPECT_FALSE(window.secondClock()->isRunning());
}

TEST(WindowOnARun, TicksReachTheCore) {
    test::RunHarness h(test::kTimedRun);
    h.set(Results_Format, 1);
    MainWindow window{h.core()};
    h.start();
    window.render();
    // The clock's own seconds: a slow machine delivers the missed ones late, not fewer.
    spin(2300);
    endRun(h);
    window.render();
    EXPECT_GE(h.core().runSeconds(), 2);
    EXPECT_EQ(h.core().runSeconds(), window.secondClock()->delivered());
}

TEST(WindowOnARun, SpotsOfAPaceHoldArePaintedThenWipedAfterAMoment) {
    test::RunHarness h(test::kTimedRun);
    h.set(Penalty_Holds, 1);
    h.set(Penalty_Seconds, 20);
    MainWindow window{h.core()};
    window.resize(800, 600);
    window.show();
    window.spotLayer()->holdMs = 50;
    h.startAs();
    // Two spots over and over: colour 4 and colour 14 of the palette.
    h.host.randomValues = {0.1, 0.2, 4.0 / 15, 0.25, 0.05, 14.0 / 15};
    QVector<Spot> drawn;
    h.host.duringRender = [&] {
        drawn = h.model().spots;
        window.render();
    };
    // Four moves in 59 seconds: the tick of second 60 finds the student at position 5.
    for (int ticks : {15, 15, 15, 14}) {
        h.tick(ticks);
        h.next();
    }
    h.tick();
    ASSERT_EQ(drawn.size(), kPenaltySpotCount);
    EXPECT_EQ(window.spotLayer()->shownSpots(), kPenaltySpotCount);
    const QImage image = window.spotLayer()->grab().toImage();
    const auto at = [&](const Spot& spot) {
        return image.pixelColor(int(spot.x / 15), int(spot.y / 15));
    };
    EXPECT_EQ(at(drawn[0]), QColor(128, 0, 0));
    EXPECT_EQ(at(drawn[1]), QColor(255, 255, 0));

    // The core has wiped them; the window keeps them for the moment.
    h.host.duringRender = nullptr;
    window.render();
    EXPECT_TRUE(h.model().spots.isEmpty());
    EXPECT_EQ(window.spotLayer()->shownSpots(), kPenaltySpotCount);
    for (int waited = 0; window.spotLayer()->shownSpots() != 0 && waited < 2000; waited += 20)
        spin(20);
    EXPECT_EQ(window.spotLayer()->shownSpots(), 0);
}

TEST(WindowOnARun, ACountdownClockLabelHasABorderAndFitsItsText) {
    for (const qint16 countdown : {1, 0}) {
        SCOPED_TRACE(countdown);
        test::RunHarness h(test::kTimedRun);
        h.set(Test_Minutes, 2);
        h.set(Countdown_Clock, countdown);
        MainWindow window{h.core()};
        h.start();
        h.tick(35);
        window.render();
        auto* shown = qobject_cast<QLabel*>(window.widgetFor("Label1(0)"));
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->text().isEmpty());
        EXPECT_EQ(shown->frameShape(), countdown ? QFrame::Box : QFrame::NoFrame);
        if (countdown) {
            EXPECT_EQ(shown->size(), shown->sizeHint());
        }
    }
}
