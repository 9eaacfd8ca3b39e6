#include "bank/bank_loader.h"
#include "support/fake_host.h"
#include "ui/picture_show.h"
#include "ui/reveal.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace orvanta;

namespace {

const QString kPictures = QStringLiteral(ORVANTA_FIXTURES_DIR "/small/pictures/");

// Question 2 of the small bank has only an explanation picture (box 1860 × 1560); the run is
// under way with its clock running, in the sequential order.
struct RevealFixture : ::testing::Test {
    TestBank bank = loadBank(QStringLiteral(ORVANTA_FIXTURES_DIR "/small")).bank;
    test::FakeHost host;
    WindowModel m = WindowModel::design();
    PictureShow pictures{m, bank, host};
    int shown = 0; // the question on screen

    RevealFixture() {
        m.Timer1.enabled = true;
        m.cmdTest(4).enabled = true;
        show(2);
    }
    void show(int q) {
        shown = q;
        pictures.Show_Question_Picture(q);
    }
    // "Обясни" on the question on screen, with reveals on, in the sequential order.
    void explain() { pictures.Show_Explanation_Picture(shown, true, 1, 0); }
    void tick() { pictures.Timer2_Timer(shown); }
    // Ticks the reveal clock until it stops; the periods it waited, in order.
    QVector<int> runToEnd() {
        QVector<int> waits;
        while (m.Timer2.enabled && waits.size() < 200) {
            waits << m.Timer2.interval;
            tick();
        }
        return waits;
    }
    bool controlsEnabled() const {
        return m.control(Role::PicturePanel).enabled && m.control(Role::PictureHScroll).enabled &&
               m.control(Role::PictureVScroll).enabled;
    }
};

} // namespace

TEST(RevealArithmetic, EffectDependsOnQuestionAndOrder) {
    struct Case {
        quint8 step, offset;
        qint16 q;
        qint16 effect;
    } cases[] = {
        {1, 0, 5, 5}, {1, 0, 66, 66}, {7, 3, 9, 66}, {1, 0, 67, 1}, {255, 255, 70, 21},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reveal::chooseEffect(c.step, c.offset, c.q, 66), c.effect)
            << int(c.step) << "×" << c.q << "+" << int(c.offset);
}

TEST(RevealArithmetic, CellsAreATenthOfTheSmallerOfPanelAndBox) {
    const reveal::CellSize large = reveal::cellSize(3400, 3350, 4560, 4200);
    EXPECT_EQ(large.width, 340);
    EXPECT_EQ(large.height, 335);
    const reveal::CellSize small = reveal::cellSize(3400, 3350, 1860, 1560);
    EXPECT_EQ(small.width, 186);
    EXPECT_EQ(small.height, 156);
    const reveal::CellSize resized = reveal::cellSize(1234.5f, 999.5f, 4560, 4200);
    EXPECT_EQ(resized.width, 123);  // 1234.5 rounds to 1234
    EXPECT_EQ(resized.height, 100); // 999.5 rounds to 1000
}

TEST_F(RevealFixture, PeriodRisesToStepFiftyOneThenFalls) {
    explain();
    EXPECT_EQ(pictures.state().revealStep, 1); // the first tick ran at once and drew nothing
    EXPECT_TRUE(m.panel.copies.isEmpty());
    const QVector<int> waits = runToEnd();
    ASSERT_EQ(waits.size(), 100);
    for (int k = 1; k <= 100; ++k) {
        // The wait before cell k: 2k up to cell 51, then 204 − 2k.
        EXPECT_EQ(waits[k - 1], k <= 51 ? 2 * k : 204 - 2 * k) << "cell " << k;
    }
    EXPECT_EQ(std::accumulate(waits.begin(), waits.end(), 0), 5200);
    EXPECT_EQ(reveal::nominalLength(0), 5200);
    EXPECT_EQ(m.Timer2.interval, 2);
    EXPECT_EQ(pictures.state().revealStep, 101);

    // The next reveal starts 2 ms slower and lasts 100 × 2 ms longer.
    explain();
    const QVector<int> again = runToEnd();
    EXPECT_EQ(again.front(), 4);
    EXPECT_EQ(std::accumulate(again.begin(), again.end(), 0), 5400);
    EXPECT_EQ(reveal::nominalLength(2), 5400);
    EXPECT_EQ(m.Timer2.interval, 4);
}

TEST_F(RevealFixture, EffectOneBuildsThePictureRowByRowFromTheCleanPanel) {
    shown = 67; // 67 mod 66 = 1; question 2's bank entries reused below
    bank.Grafika_Spi_O.append(QStringList(65, QStringLiteral("0")));
    bank.Grafika_Spi_O[67] = "1";
    bank.Grafika_O[67] = bank.Grafika_O[2];
    explain();
    EXPECT_EQ(pictures.state().revealEffect, 1);
    EXPECT_TRUE(m.panel.background.isEmpty());
    for (int k = 1; k <= 12; ++k)
        tick();
    ASSERT_EQ(m.panel.copies.size(), 12);
    for (int k = 1; k <= 12; ++k) {
        const PanelCopy& c = m.panel.copies[k - 1];
        const int r = (k - 1) / 10, col = (k - 1) % 10;
        EXPECT_EQ(c.picture, kPictures + "e2.gif");
        EXPECT_EQ(c.source, QRectF(col * 186, r * 156, 186, 156)) << k;
        EXPECT_EQ(c.target, QPointF(col * 186 + 150, r * 156 + 150)) << k;
    }
}

TEST_F(RevealFixture, GridOfALargePictureCoversOnlyThePanel) {
    bank.Grafika_O[2].box = {4560, 4200, 4500, 4140}; // in a panel of 3400 × 3350
    explain();                                        // effect 2: each row from the right
    for (int k = 1; k <= 91; ++k)
        tick();
    ASSERT_EQ(m.panel.copies.size(), 91);
    EXPECT_EQ(m.panel.copies[0].source, QRectF(3060, 0, 340, 335));     // cell 1: top right
    EXPECT_EQ(m.panel.copies[90].source, QRectF(3060, 3015, 340, 335)); // cell 91: bottom right
    EXPECT_EQ(m.panel.copies[90].target, QPointF(3210, 3165));
    // The rest of the picture appears with the finish, and can be scrolled to.
    runToEnd();
    EXPECT_EQ(m.panel.background, kPictures + "e2.gif");
    EXPECT_EQ(m.control(Role::PictureHScroll).scrollMax, 4500 - 3340);
}

TEST_F(RevealFixture, ClockAndControlsArePausedForTheRevealAndGivenBack) {
    explain();
    EXPECT_FALSE(m.Timer1.enabled);
    EXPECT_TRUE(m.Timer2.enabled);
    EXPECT_FALSE(m.cmdTest(4).enabled);
    EXPECT_FALSE(controlsEnabled());
    EXPECT_TRUE(m.control(Role::PicturePanel).visible);
    m.cmdTest(4).enabled = true; // something else enabled it: every tick disables it again
    tick();
    EXPECT_FALSE(m.cmdTest(4).enabled);
    runToEnd();
    EXPECT_TRUE(m.Timer1.enabled);
    EXPECT_FALSE(m.Timer2.enabled);
    EXPECT_TRUE(controlsEnabled());
    EXPECT_FALSE(m.cmdTest(4).enabled); // the test clock's next tick decides
    EXPECT_EQ(m.panel.background, kPictures + "e2.gif");
    ASSERT_EQ(m.panel.copies.size(), 1);
    EXPECT_EQ(m.panel.copies[0].target, QPointF(150, 150));
}

TEST_F(RevealFixture, ExplainDuringARevealStartsItOver) {
    explain();
    for (int i = 0; i < 30; ++i)
        tick();
    const int period = m.Timer2.interval;
    ASSERT_EQ(m.panel.copies.size(), 30);
    explain();
    EXPECT_TRUE(m.panel.copies.isEmpty());
    EXPECT_EQ(pictures.state().revealStep, 1);
    EXPECT_EQ(m.Timer2.interval, period + 2);
    EXPECT_EQ(runToEnd().size(), 100);
    EXPECT_TRUE(m.Timer1.enabled);
}

TEST_F(RevealFixture, ARevealStopsWhenTheQuestionChanges) {
    explain();
    for (int i = 0; i < 40; ++i)
        tick();
    show(1); // back to question 1, as the previous-question button does
    EXPECT_FALSE(m.Timer2.enabled);
    EXPECT_TRUE(m.Timer1.enabled);
    EXPECT_TRUE(controlsEnabled());
    EXPECT_EQ(m.Timer2.interval, 2); // as a finished reveal would have left it
    const PanelState shown = m.panel;
    EXPECT_EQ(shown.background, kPictures + "q1.jpg");
    tick(); // a tick already queued draws nothing
    EXPECT_EQ(m.panel.copies.size(), shown.copies.size());
    EXPECT_EQ(m.panel.lastSerial, shown.lastSerial);
    EXPECT_EQ(pictures.state().pictureMode, 1);

    // With no reveal running, a question change leaves the clock alone.
    m.Timer1.enabled = false;
    show(3);
    EXPECT_FALSE(m.Timer1.enabled);
}
