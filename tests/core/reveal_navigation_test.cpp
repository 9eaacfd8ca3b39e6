// A reveal in a student's session: "Обясни" on a question with an explanation picture reveals
// it with the clock paused, and going back to the previous question ends the reveal there.

#include "support/run_harness.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Training mode with return allowed and reveals on; question 2 of the small bank has only an
// explanation picture, question 1 only a question picture.
struct RevealSession : ::testing::Test {
    test::RunHarness s;

    RevealSession() {
        s.set(Training_Mode, 1);
        s.set(Allow_Return, 1);
        s.set(Reveal_Effects, 1);
        s.start();
        s.choose(1);
        s.answer({true}); // "next" without having read the explanation
        s.next();
    }
};

} // namespace

TEST_F(RevealSession, GoingBackEndsTheRevealAndGivesTheClockBack) {
    ASSERT_EQ(s.question(), 2);
    EXPECT_FALSE(s.model().control(Role::PicturePanel).visible);
    s.choose(1);
    s.explain();
    EXPECT_TRUE(s.model().Timer2.enabled);
    EXPECT_FALSE(s.model().Timer1.enabled);
    EXPECT_FALSE(s.model().cmdTest(4).enabled);
    EXPECT_TRUE(s.model().control(Role::PicturePanel).visible);
    for (int i = 0; i < 20; ++i)
        s.core().Timer2_Timer();

    s.back();
    ASSERT_EQ(s.question(), 1);
    EXPECT_FALSE(s.model().Timer2.enabled);
    EXPECT_TRUE(s.model().Timer1.enabled);
    EXPECT_TRUE(s.model().control(Role::PicturePanel).enabled);
    EXPECT_TRUE(s.model().control(Role::PictureHScroll).enabled);
    EXPECT_EQ(s.model().panel.background, s.bank.questionPicture(1)->path);
    const quint64 drawn = s.model().panel.lastSerial;
    s.core().Timer2_Timer(); // a tick already under way draws nothing
    EXPECT_EQ(s.model().panel.lastSerial, drawn);
}
