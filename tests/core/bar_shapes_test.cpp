#include "support/run_harness.h"

#include <gtest/gtest.h>

using namespace orvanta;
using orvanta::test::RunHarness;

namespace {

// A run through the same steps, on a window of the design size times scale.
std::array<QRectF, 7> barsAfterARun(float scale) {
    RunHarness s(test::kTimedRun);
    s.set(Question_Minutes, 1);
    s.set(Show_Time_Bar, 1);
    s.set(Progress_Strip, 1);
    s.set(Mandatory_Count, 5);
    s.set(Results_Format, 1);
    Test_Nach& core = s.load();
    core.Form_Resize(scale * 11880, scale * 8310);
    s.startAs();
    for (int position = 1; position <= 5; ++position) {
        s.answerQuestion(position % 2 == 1);
        s.tick(7);
        s.next();
    }
    // "Изход", confirmed: writing the results steps the save bar once for every question.
    s.answer({true});
    core.mnuKrajtest_Click();
    std::array<QRectF, 7> bars;
    for (int i = 0; i <= 6; ++i) {
        const Control& c = core.model().Shape_Lenta(i);
        bars[i] = QRectF(c.left, c.top, c.width, c.height);
    }
    return bars;
}

} // namespace

// On a larger window the time bar, the progress strip and the save bar are the same drawing,
// in proportion: their steps are counted in the window's design coordinates either way.
TEST(BarShapes, FollowTheWindowInProportion) {
    const auto design = barsAfterARun(1);
    const auto doubled = barsAfterARun(2);
    for (int i = 0; i <= 6; ++i) {
        EXPECT_NEAR(doubled[i].left(), 2 * design[i].left(), 0.01) << i;
        EXPECT_NEAR(doubled[i].top(), 2 * design[i].top(), 0.01) << i;
        EXPECT_NEAR(doubled[i].width(), 2 * design[i].width(), 0.01) << i;
        EXPECT_NEAR(doubled[i].height(), 2 * design[i].height(), 0.01) << i;
    }
    // The run moved the bars, so the comparison above is about more than their design places.
    EXPECT_NE(design[0].height(), 4100);
    EXPECT_NE(design[5].left(), 3720);
}
