// The proportional layout: what is recorded at start-up, how a resize puts the controls back,
// and the bars' first geometry.

#include "bank/bank_loader.h"
#include "form/main_form.h"
#include "support/run_harness.h"
#include "ui/layout.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// The design window's inner extent. Recorded ratios are this extent divided by a control's
// coordinate, so expected ratios below are written as kW or kH over a design value.
constexpr float kW = 11880;
constexpr float kH = 8310;

// The window as start-up leaves it for A answers: the frame A pitches high, the surplus
// answer boxes and buttons hidden.
WindowModel startedWindow(int answers) {
    WindowModel m = WindowModel::design();
    // The frame gets one pitch per answer, the pitch being the distance between the tops of answer
    // boxes 1 and 2. For example, 4 answers give 4 × 650 = 2600, the height checked in
    // AnswerFrameKeepsItsAnswerPitches.
    m.control(Role::AnswerFrame).height = float(answers) * (m.Text_otg(2).top - m.Text_otg(1).top);
    // Hides boxes from 6 down to answers + 1: with 3 answers boxes 4, 5 and 6 are hidden, and with
    // 6 answers the loop does not run.
    for (int k = 6; k > answers; --k) {
        m.Text_otg(k).visible = false;
        m.Otgowor(k).visible = false;
    }
    return m;
}

// The new size is stored in the model before Form_Resize, because Form_Resize takes the window
// extent from the model rather than from arguments.
void resize(const Layout& layout, WindowModel& m, float w, float h) {
    m.innerWidth = w;
    m.innerHeight = h;
    layout.Form_Resize(m);
}

} // namespace

TEST(LayoutSlots, ArraysInOrderWithTheirOwnRules) {
    // Slots follow array by array, each array in index order. Otgowor starts at index 1, not 0,
    // and controls that are not in an array have index -1.
    const auto& t = Layout::slotTable();
    struct Case {
        int slot;
        const char* name;
        int index;
        Layout::Rule rule;
    } cases[] = {
        {0, "Text_otg", 0, Layout::Rule::Full},      {7, "Text_otg", 7, Layout::Rule::Full},
        {8, "cmdTest", 0, Layout::Rule::Full},       {13, "cmdTest", 5, Layout::Rule::Full},
        {14, "Otgowor", 1, Layout::Rule::Full},      {19, "Otgowor", 6, Layout::Rule::Full},
        {20, "Label1", 0, Layout::Rule::Full},       {23, "Label1", 3, Layout::Rule::Full},
        {24, "Text_Dru", 0, Layout::Rule::Full},     {28, "Text_Dru", 4, Layout::Rule::Full},
        {29, "klas", 0, Layout::Rule::KeepHeight},   {30, "klas", 1, Layout::Rule::KeepHeight},
        {31, "Shape_Lenta", 0, Layout::Rule::Fixed}, {37, "Shape_Lenta", 6, Layout::Rule::Fixed},
        {38, "Frame1", -1, Layout::Rule::Full},      {40, "Picture_T", -1, Layout::Rule::Full},
        {41, "HScroll_T", -1, Layout::Rule::Full},   {42, "VScroll_T", -1, Layout::Rule::Full},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(controlName(t[c.slot].role).name, c.name) << c.slot;
        EXPECT_EQ(controlName(t[c.slot].role).index, c.index) << c.slot;
        EXPECT_EQ(t[c.slot].rule, c.rule) << c.slot;
    }
    // Slot 39, between Frame1 and Picture_T, holds no control, and neither does any slot from 43
    // up to kSlots.
    EXPECT_EQ(t[39].rule, Layout::Rule::Unused);
    for (int j = 43; j < Layout::kSlots; ++j)
        EXPECT_EQ(t[j].rule, Layout::Rule::Unused) << j;
    EXPECT_EQ(controlName(t[Layout::timeBarIndex].role).index, 0);

    // Every control of the design except none takes part once.
    int used = 0;
    // Each slot that is not Unused adds one to the count, the comparison counting as 0 or 1.
    for (const auto& s : t)
        used += s.rule != Layout::Rule::Unused;
    EXPECT_EQ(used, int(WindowModel::design().controls.size()));
}

TEST(LayoutRecord, RatiosAreTheWindowExtentOverTheCoordinate) {
    WindowModel m = startedWindow(6);
    Layout layout;
    // layoutRatios is four blocks of 71 entries: lefts, then tops, then widths, then heights, each
    // indexed by slot. For example, Text_otg(0) has left 1500, top 20, width 9800 and height 750.
    // A slot without a control records 0.
    layout.Record_Layout(m, 6);
    const auto& r = layout.layoutRatios;
    EXPECT_FLOAT_EQ(r[0], kW / 1500);       // Text_otg(0) left
    EXPECT_FLOAT_EQ(r[71 + 0], kH / 20);    // top
    EXPECT_FLOAT_EQ(r[142 + 0], kW / 9800); // width
    EXPECT_FLOAT_EQ(r[213 + 0], kH / 750);  // height
    EXPECT_FLOAT_EQ(r[71 + 42], kH / 100);  // VScroll_T top, inside the panel
    EXPECT_FLOAT_EQ(r[31], kW / 300);       // the bars are recorded too
    EXPECT_FLOAT_EQ(r[39], 0);              // slot without a control
}

TEST(LayoutResize, DoublingTheWidthDoublesLeftsAndWidthsOnly) {
    WindowModel m = startedWindow(6);
    Layout layout;
    layout.Record_Layout(m, 6);
    // The copy is taken after recording, so each control is compared with the window as start-up
    // left it.
    const WindowModel design = m;
    // Only the width changes. Every Full or KeepHeight control must double its left and its width
    // and keep its top, height and font. Fixed bars are skipped because they do not follow the
    // window.
    resize(layout, m, 2 * kW, kH);
    for (const auto& s : Layout::slotTable()) {
        if (s.rule == Layout::Rule::Unused || s.rule == Layout::Rule::Fixed)
            continue;
        const Control& was = design.control(s.role);
        const Control& now = m.control(s.role);
        const std::string key = now.key().toStdString();
        EXPECT_NEAR(now.left, 2 * was.left, 0.01f) << key;
        EXPECT_NEAR(now.width, 2 * was.width, 0.01f) << key;
        EXPECT_NEAR(now.top, was.top, 0.01f) << key;
        EXPECT_NEAR(now.height, was.height, 0.01f) << key;
        EXPECT_EQ(now.font, was.font) << key;
    }
}

TEST(LayoutResize, BarsStayAndComboBoxesKeepTheirHeight) {
    WindowModel m = startedWindow(3);
    Layout layout;
    layout.Record_Layout(m, 3);
    const WindowModel design = m;
    // Both dimensions grow here, so a KeepHeight control can be seen to scale its top and width
    // and not its height. For example, klas top 7050 becomes 1.3 × 7050 = 9165 while its height
    // stays 405.
    resize(layout, m, 1.6f * kW, 1.3f * kH);
    for (int i = 0; i <= 6; ++i) {
        const Control& was = design.Shape_Lenta(i);
        const Control& now = m.Shape_Lenta(i);
        // The bars must keep exactly the same four values, not merely values within a tolerance.
        EXPECT_EQ(std::tie(now.left, now.top, now.width, now.height),
                  std::tie(was.left, was.top, was.width, was.height))
            << i;
    }
    for (int i = 0; i <= 1; ++i) {
        EXPECT_FLOAT_EQ(m.klas(i).height, 405) << i;
        EXPECT_NEAR(m.klas(i).width, 1.6f * 900, 0.01f) << i;
        EXPECT_NEAR(m.klas(i).left, 1.6f * design.klas(i).left, 0.01f) << i;
        EXPECT_NEAR(m.klas(i).top, 1.3f * 7050, 0.01f) << i;
    }
}

TEST(LayoutResize, InformationBoxTakesTheRoomOfUnusedAnswers) {
    struct Case {
        int answers;
        float top;
        float height;
    } cases[] = {{3, 3400, 2900}, {4, 3400, 2900}, {5, 4050, 2300}, {6, 4800, 1700}};
    for (const Case& c : cases) {
        WindowModel m = startedWindow(c.answers);
        Layout layout;
        layout.Record_Layout(m, c.answers);
        // Recording alone moves nothing; the first resize (the first display) does.
        EXPECT_FLOAT_EQ(m.Text_otg(7).top, 4800) << c.answers;
        // Resizing to the unchanged design size still moves the information box. With 3 or 4
        // answers it goes to top 3400 and height 2900, with 5 to 4050 and 2300, and with 6 to 4800
        // and 1700. Its left stays 3700.
        resize(layout, m, kW, kH);
        EXPECT_NEAR(m.Text_otg(7).top, c.top, 0.01f) << c.answers;
        EXPECT_NEAR(m.Text_otg(7).height, c.height, 0.01f) << c.answers;
        EXPECT_NEAR(m.Text_otg(7).left, 3700, 0.01f) << c.answers;
        // Doubling the height afterwards doubles that adjusted top. The looser tolerance allows
        // for the larger value.
        resize(layout, m, kW, 2 * kH);
        EXPECT_NEAR(m.Text_otg(7).top, 2 * c.top, 0.02f) << c.answers;
    }
}

TEST(LayoutResize, AnswerFrameKeepsItsAnswerPitches) {
    WindowModel m = startedWindow(4);
    Layout layout;
    layout.Record_Layout(m, 4);
    // The last size is the design size again, so after large and small resizes the frame must come
    // back to exactly 4 × 650 = 2600.
    const float sizes[][2] = {{kW, kH}, {1.5f * kW, 2 * kH}, {0.7f * kW, 0.8f * kH}, {kW, kH}};
    for (const auto& s : sizes) {
        resize(layout, m, s[0], s[1]);
        const float pitch = m.Text_otg(2).top - m.Text_otg(1).top;
        // The pitch is measured from the two resized answer tops, so the frame must stay four
        // pitches tall at every size, within a small tolerance.
        EXPECT_NEAR(m.control(Role::AnswerFrame).height, 4 * pitch, 0.05f) << s[0] << "x" << s[1];
    }
    EXPECT_NEAR(m.control(Role::AnswerFrame).height, 2600, 0.01f);
}

TEST(LayoutResize, NothingMovesBeforeTheLayoutIsRecorded) {
    WindowModel m = WindowModel::design();
    const WindowModel design = m;
    Layout layout;
    // Form_Resize runs here without Record_Layout having been called, and the controls must keep
    // their design geometry.
    resize(layout, m, 2 * kW, 2 * kH);
    EXPECT_FLOAT_EQ(m.Text_otg(0).width, design.Text_otg(0).width);
}

TEST(LayoutBars, FirstGeometryIsTheDesignPlaceOfTheShapes) {
    WindowModel m = startedWindow(3);
    Layout layout;
    layout.Record_Layout(m, 3);
    const BarGeometry g = layout.initialBarGeometry(kW, kH, 23, 120);
    EXPECT_NEAR(g.redTop, 6400, 0.01f);
    EXPECT_NEAR(g.redHeight, 20, 0.01f);
    EXPECT_NEAR(g.greenTop, 6400, 0.01f);
    EXPECT_NEAR(g.greenHeight, 20, 0.01f);
    EXPECT_NEAR(g.whiteHeight, 6000, 0.01f);
    EXPECT_EQ(g.stripStep, 260); // 6000 \ 23
    EXPECT_EQ(g.greenSteps, 0);
    EXPECT_NEAR(g.remainingHeight, 4100, 0.01f);
    EXPECT_NEAR(g.elapsedTop, 4580, 0.01f);
    EXPECT_NEAR(g.elapsedHeight, 20, 0.01f);
    EXPECT_EQ(g.timeBarSteps, 0);
    EXPECT_EQ(g.timeBarStep, 34); // 4100 \ 120
    EXPECT_NEAR(g.saveBarLeft, 3720, 0.01f);
    EXPECT_NEAR(g.saveBarWidth, 6600, 0.01f);
    EXPECT_NEAR(g.saveBarFillWidth, 20, 0.01f);
    EXPECT_EQ(g.saveBarSteps, 0);
    EXPECT_EQ(g.saveBarStep, 55); // 6600 \ 120

    // Steps round the extent half to even before the whole-number division.
    struct Case {
        float height;
        int limit;
        float step;
    } cases[] = {{4100.5f, 2, 2050}, {4101.5f, 2, 2051}, {4100, 1, 4100}, {4100, 0, 0}};
    for (const Case& c : cases) {
        WindowModel w = startedWindow(3);
        // The time-bar step is derived from Shape_Lenta(0)'s recorded height, so only that height
        // is changed. 4100.5 rounds to the even 4100 and gives 2050, while 4101.5 rounds to 4102
        // and gives 2051. A divisor of 1 gives the whole 4100, and 0 gives a step of 0 rather than
        // a division by zero.
        w.Shape_Lenta(0).height = c.height;
        Layout l;
        l.Record_Layout(w, 3);
        EXPECT_EQ(l.initialBarGeometry(kW, kH, 23, c.limit).timeBarStep, c.step) << c.height;
    }
}

TEST(LayoutWindow, StartUpRecordsAndEveryResizeFollowsTheWindow) {
    test::RunHarness h; // the small bank: N 5, A 3
    // Loading the bank runs start-up, which records the layout and computes the bar geometry
    // without an explicit Record_Layout call.
    Test_Nach& core = h.load();
    EXPECT_EQ(core.barGeometry().stripStep, 1200);   // 6000 \ 5
    EXPECT_EQ(core.barGeometry().timeBarStep, 4100); // no limits: T = 1

    // Control geometry follows the new size. With the small bank's 3 answers, the information box
    // top is 1.5 × 3400, and the first command button's width of 1100 doubles.
    core.Form_Resize(2 * kW, 1.5f * kH);
    EXPECT_EQ(core.model().innerWidth, 2 * kW);
    EXPECT_EQ(core.model().innerHeight, 1.5f * kH);
    EXPECT_NEAR(core.model().Text_otg(7).top, 1.5f * 3400, 0.05f);
    EXPECT_NEAR(core.model().cmdTest(0).width, 2 * 1100, 0.05f);

    // A minimised window lays nothing out.
    core.Form_Resize(0, 0);
    EXPECT_EQ(core.model().innerWidth, 2 * kW);
    EXPECT_NEAR(core.model().cmdTest(0).width, 2 * 1100, 0.05f);
}
