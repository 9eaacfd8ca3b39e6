// The one-second clock on screen: whole periods of a monotonic clock, caught up when late,
// going on inside a nested event loop; and the spots of a pace hold.

#include "bank/bank_loader.h"
#include "form/main_form.h"
#include "main_window.h"
#include "second_clock.h"
#include "spot_layer.h"
#include "support/fake_host.h"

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

namespace {

struct WindowOnCore : ::testing::Test {
    TestBank bank = loadBank(QStringLiteral(ORVANTA_FIXTURES_DIR "/small")).bank;
    test::FakeHost host;
    Test_Nach core{bank, host, QStringLiteral("/nonexistent")};
    MainWindow window{core};
};

} // namespace

TEST_F(WindowOnCore, TheClockFollowsTheModelOnEveryRender) {
    EXPECT_FALSE(window.secondClock()->isRunning());
    core.model().Timer1.enabled = true;
    window.render();
    EXPECT_TRUE(window.secondClock()->isRunning());
    core.model().Timer1.enabled = false;
    window.render();
    EXPECT_FALSE(window.secondClock()->isRunning());
}

TEST_F(WindowOnCore, TicksReachTheCore) {
    core.model().Timer1.enabled = true;
    core.model().Timer1.interval = 20; // a fast clock, so the test need not wait seconds
    window.render();
    spin(300);
    core.model().Timer1.enabled = false;
    window.render();
    EXPECT_GE(core.runSeconds(), 2);
    EXPECT_EQ(core.runSeconds(), window.secondClock()->delivered());
}

TEST_F(WindowOnCore, SpotsArePaintedThenWipedAfterAMoment) {
    window.resize(800, 600);
    window.show();
    window.spotLayer()->holdMs = 50;
    core.model().drawWidth = 15;
    core.model().spots = {{1500, 1500, 4}, {3000, 600, 14}};
    window.render();
    EXPECT_EQ(window.spotLayer()->shownSpots(), 2);
    const QImage drawn = window.spotLayer()->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(100, 100), QColor(128, 0, 0)); // colour 4 at 1500 twips
    EXPECT_EQ(drawn.pixelColor(200, 40), QColor(255, 255, 0));

    core.model().spots.clear();
    window.render();
    EXPECT_EQ(window.spotLayer()->shownSpots(), 2); // still on screen for the moment
    for (int waited = 0; window.spotLayer()->shownSpots() != 0 && waited < 2000; waited += 20)
        spin(20);
    EXPECT_EQ(window.spotLayer()->shownSpots(), 0);
}

TEST_F(WindowOnCore, ACountdownClockLabelHasABorderAndFitsItsText) {
    Control& label = core.model().Label1(0);
    label.text = QStringLiteral(" T: 85 s ");
    label.borderSingle = true;
    label.autoSize = true;
    window.render();
    auto* shown = qobject_cast<QLabel*>(window.widgetFor("Label1(0)"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->frameShape(), QFrame::Box);
    EXPECT_EQ(shown->size(), shown->sizeHint());
    label.borderSingle = false;
    window.render();
    EXPECT_EQ(shown->frameShape(), QFrame::NoFrame);
}
