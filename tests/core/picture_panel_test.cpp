/*
 * Tests how the picture panel shows a question's or an explanation's picture: the scroll range
 * worked out from the picture and panel sizes, what the panel paints and from where, how scroll
 * values carry over, and when a click opens a separate viewer. The fixture loads the small bank
 * and builds a designed window model, a fake host and a PictureShow over the three. Tests go
 * through show() and explain(), which record the question in `shown`. The scroll and click
 * handlers are then called with `shown`. Later tests change `bank` before calling show(), and the
 * expected results show that PictureShow sees those changes.
 */
#include "bank/bank_loader.h"
#include "support/fake_host.h"
#include "ui/picture_panel.h"
#include "ui/picture_show.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Folder prefix of the fixture pictures; panel backgrounds, drawn copies and viewer pictures are
// compared as full paths built from it.
const QString kPictures = QStringLiteral(ORVANTA_FIXTURES_DIR "/small/pictures/");

// The small bank: a title picture, a question picture on question 1 (box 4560 × 4410), an
// explanation picture on question 2 (box 1860 × 1560), nothing on 3..5. The panel as designed
// is 3400 × 3350, inside 3340 × 3290.
struct PanelFixture : ::testing::Test {
    // Declared before `pictures` so that the bank, host and model are already built when
    // PictureShow is constructed with them.
    TestBank bank = loadBank(QStringLiteral(ORVANTA_FIXTURES_DIR "/small")).bank;
    test::FakeHost host;
    WindowModel m = WindowModel::design();
    PictureShow pictures{m, bank, host};
    // References into `m`, so each check reads the control state the last show or scroll call left
    // behind.
    Control& panel = m.control(Role::PicturePanel);
    Control& hBar = m.control(Role::PictureHScroll);
    Control& vBar = m.control(Role::PictureVScroll);
    int shown = 0; // the question on screen

    void show(int q) {
        shown = q;
        pictures.Show_Question_Picture(q);
    }
    void explain(int q) {
        shown = q;
        pictures.Show_Explanation_Picture(q, false, 1, 0);
    }
    // constLast needs at least one copy, so it is only used after something has been drawn.
    const PanelCopy& lastCopy() const { return m.panel.copies.constLast(); }
};

} // namespace

// The cases show the rule: maximum is the overhang rounded half-to-even, and change is a tenth of
// it. An overhang of 10 or less, including a picture smaller than the panel, gives 10 and 1.
TEST(PicturePanelScroll, RangeIsWhatDoesNotFitInTenthsWithAThreshold) {
    struct Case {
        double picture, panel;
        int maximum, change;
    } cases[] = {
        {4400, 3350, 1050, 105}, // a larger picture
        {3360, 3350, 10, 1},     // exactly 10 larger: not above the threshold
        {3361, 3350, 11, 1},     // 11 larger
        {1500, 3350, 10, 1},     // smaller than the panel
        {3350.5, 3340, 10, 1},   // 10.5 larger
        {3360.5, 3340, 20, 2},   // 20.5 rounds to the even 20
    };
    // Each failure prints the picture and panel size of its case.
    for (const Case& c : cases)
        EXPECT_EQ(PicturePanel::scrollRange(c.picture, c.panel), (ScrollRange{c.maximum, c.change}))
            << c.picture << " in " << c.panel;
}

TEST_F(PanelFixture, TitlePictureIsDrawnRightOfAndBelowTheBars) {
    show(0);
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(pictures.state().pictureMode, 1);
    EXPECT_EQ(m.panel.background, kPictures + "title.gif");
    ASSERT_EQ(m.panel.copies.size(), 1);
    EXPECT_EQ(lastCopy().picture, kPictures + "title.gif");
    // With both scroll values at zero, the copy starts at the picture's origin and is the panel's
    // inner size.
    EXPECT_EQ(lastCopy().source, QRectF(0, 0, 3340, 3290));
    EXPECT_EQ(lastCopy().target, QPointF(150, 150)); // width of VScroll_T, height of HScroll_T
    // Box inner 1500 × 1200 is smaller than the panel: 10 twips in steps of 1 both ways.
    EXPECT_EQ(hBar.scrollMax, 10);
    EXPECT_EQ(vBar.scrollMax, 10);
    EXPECT_EQ(vBar.largeChange, 1);
}

// Overhang is 4500 − 3340 = 1160 across and 4350 − 3290 = 1060 down; a tenth of 1160 gives 116 for
// both changes.
TEST_F(PanelFixture, ALargePictureScrollsAndIsDrawnFromThePosition) {
    show(1); // inner 4500 × 4350 in 3340 × 3290
    EXPECT_EQ(hBar.scrollMax, 1160);
    EXPECT_EQ(hBar.largeChange, 116);
    EXPECT_EQ(hBar.smallChange, 116);
    EXPECT_EQ(vBar.scrollMax, 1060);
    pictures.HScroll_T_Change(shown, 500);
    pictures.VScroll_T_Change(shown, 70);
    // The copy's source origin follows the scroll values passed to the two change handlers.
    EXPECT_EQ(lastCopy().source, QRectF(500, 70, 3340, 3290));
    EXPECT_EQ(lastCopy().target, QPointF(150, 150));
    // Each draw covers the one before, so scrolling does not pile up copies.
    EXPECT_EQ(m.panel.copies.size(), 1);
}

TEST_F(PanelFixture, PositionsCarryOverAndAreClampedToTheNewRange) {
    // The inner size 3640 × 3340 leaves 3640 − 3340 = 300 and 3340 − 3290 = 50 to scroll. A
    // carried-over value of 900 is clamped to 300, and 40 stays as it is.
    bank.Grafika_W[1].box = {3700, 3400, 3640, 3340}; // 300 and 50 wider than the panel
    hBar.scrollValue = 900;
    vBar.scrollValue = 40;
    show(1);
    EXPECT_EQ(hBar.scrollMax, 300);
    EXPECT_EQ(hBar.scrollValue, 300);
    EXPECT_EQ(vBar.scrollMax, 50);
    EXPECT_EQ(vBar.scrollValue, 40);
    EXPECT_EQ(lastCopy().source.topLeft(), QPointF(300, 40));
}

TEST_F(PanelFixture, WithoutAPictureThePanelIsHiddenAndScrollingDrawsNothing) {
    show(0);
    // lastSerial is taken while the title is drawn, to prove that nothing is drawn after the panel
    // is hidden.
    const quint64 drawn = m.panel.lastSerial;
    show(3);
    EXPECT_FALSE(panel.visible);
    EXPECT_EQ(pictures.state().pictureMode, 0);
    pictures.HScroll_T_Change(shown, 5);
    pictures.VScroll_T_Change(shown, 3);
    // The scroll value is still stored while no picture is shown; only the drawing is skipped.
    EXPECT_EQ(hBar.scrollValue, 5);
    EXPECT_EQ(m.panel.lastSerial, drawn);
    pictures.Picture_T_Click(shown);
    EXPECT_TRUE(host.viewers.isEmpty());
}

TEST_F(PanelFixture, ExplainWithOnlyAQuestionPictureLeavesThePanelAsItIs) {
    show(1);
    // An unchanged generation and serial show that the panel was neither reloaded nor redrawn.
    const quint32 generation = m.panel.generation;
    const quint64 drawn = m.panel.lastSerial;
    explain(1);
    EXPECT_EQ(pictures.state().pictureMode, 1);
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(m.panel.generation, generation);
    EXPECT_EQ(m.panel.lastSerial, drawn);
}

TEST_F(PanelFixture, ExplainWithOnlyAnExplanationPictureShowsIt) {
    // Question 2 has no question picture, so the panel starts hidden and only the explanation
    // brings it up.
    show(2);
    EXPECT_FALSE(panel.visible);
    explain(2);
    EXPECT_EQ(pictures.state().pictureMode, 2);
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(m.panel.background, kPictures + "e2.gif");
    EXPECT_EQ(lastCopy().picture, kPictures + "e2.gif");
    EXPECT_FALSE(m.Timer2.enabled);
}

TEST_F(PanelFixture, ExplainPrefersTheExplanationPictureAndHidesWhenThereIsNone) {
    // Setting question 1's Grafika_Spi_O entry and copying question 2's Grafika_O entry gives
    // question 1 an explanation picture as well as its question picture.
    bank.Grafika_Spi_O[1] = "1";
    bank.Grafika_O[1] = bank.Grafika_O[2];
    show(1);
    explain(1);
    EXPECT_EQ(pictures.state().pictureMode, 2);
    EXPECT_EQ(m.panel.background, kPictures + "e2.gif");

    // Question 4 has no pictures of either kind, so explaining it clears the mode to 0 and hides
    // the panel.
    show(0);
    explain(4);
    EXPECT_EQ(pictures.state().pictureMode, 0);
    EXPECT_FALSE(panel.visible);
}

// A click opens a viewer when the box is at least 3400 wide or at least 3350 high; only a box
// smaller both ways stays inside the panel.
TEST_F(PanelFixture, ViewerOpensUnlessThePanelIsLargerBothWays) {
    struct Case {
        int width, height;
        bool opens;
    } cases[] = {
        {3400, 1000, true},  // as wide as the panel: the test is strict
        {1000, 3350, true},  // as high
        {3399, 3349, false}, // fits
        {4560, 4410, true},
    };
    for (const Case& c : cases) {
        host.viewers.clear();
        // The inner size is 60 less than the outer box in each direction, mirroring the fixture
        // boxes.
        bank.Grafika_W[1].box = {c.width, c.height, c.width - 60, c.height - 60};
        show(1);
        const quint64 drawn = m.panel.lastSerial;
        pictures.Picture_T_Click(shown);
        ASSERT_EQ(host.viewers.size(), c.opens ? 1 : 0) << c.width << "x" << c.height;
        if (!c.opens)
            continue;
        EXPECT_EQ(host.viewers[0].picture, kPictures + "q1.jpg");
        EXPECT_EQ(host.viewers[0].box, QRect(50, 50, c.width, c.height));
        // The viewer window is 150 wider and 350 higher than the picture box, which is placed at
        // 50, 50.
        EXPECT_EQ(host.viewers[0].window, QSize(c.width + 150, c.height + 350));
        EXPECT_GT(m.panel.lastSerial, drawn); // and the panel is drawn again
    }
}
