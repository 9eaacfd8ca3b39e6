/*
 * Drives a student's run through RunHarness: starting, moving to the next and previous question,
 * clicking answers, opening the explanation, taking a wrong answer away and leaving the test. The
 * harness records each numbered message the core shows and answers prompts with replies set
 * beforehand by answer(). Its host hooks run core actions while a message box or popup is open,
 * which lets the re-entrancy tests move the run on during a prompt. Results are read from the run
 * state, the help marks and the window model.
 */
#include "engine/navigation.h"
#include "support/run_harness.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Starts with CR LF, and CR LF also separates the two paragraphs.
const QString kExplanation1 = "\r\nОбяснение 1, абзац 1\r\nОбяснение 1, абзац 2";

// Answers the questions up to the given position, answer 1 each time.
void answerUpTo(test::RunHarness& h, int position) {
    // Stops once the run has ended, so an ended run is not pressed again.
    while (h.position() < position && !h.ended()) {
        h.choose(1);
        h.next();
    }
}

// The information box filled as the menu "За теста" fills it, so that a test sees whether a step
// leaves it alone: what it holds.
QString showStartInstructions(test::RunHarness& h) {
    // The non-blank check makes sure that a step which clears the box to a single blank shows up
    // as a change.
    h.core().mnu_help_Za_Test_Click();
    const QString shown = h.model().Text_otg(7).text;
    EXPECT_NE(shown.trimmed(), "");
    return shown;
}

} // namespace

// No message 26 appears at the start, because no question has been left yet. The counter reads
// position 1, highest position 1, of 5 questions.
TEST(NextQuestion, FirstStepPassesWithoutAnyQuestionAsked) {
    test::RunHarness h;
    h.set(Training_Mode, 1);
    h.start();
    EXPECT_TRUE(h.messages().isEmpty());
    EXPECT_EQ(h.position(), 1);
    EXPECT_EQ(h.run().highestPosition, 1);
    EXPECT_EQ(h.given(), 0);
    EXPECT_EQ(h.model().Text_otg(7).text, " ");
    EXPECT_EQ(h.model().Text_otg(0).text, "1. Въпрос 1?");
    EXPECT_EQ(h.model().Text_Dru(1).text, "№1/1/5");
}

// At position 5 of 5, next shows message 23 and stays, leaving even the information box untouched.
TEST(NextQuestion, LastPositionTellsToEvaluateAndStays) {
    test::RunHarness h;
    h.set(Allow_Return, 1);
    h.start();
    answerUpTo(h, 5);
    const QString info = showStartInstructions(h);
    h.choose(2);
    h.next();
    EXPECT_EQ(h.messages(), QVector<int>({23}));
    EXPECT_EQ(h.position(), 5);
    EXPECT_EQ(h.model().Text_otg(7).text, info);
    EXPECT_FALSE(h.ended());
}

// With return allowed, an unanswered question is simply shown again, with no prompt, and the
// information box goes back to one blank.
TEST(NextQuestion, UnansweredQuestionWithReturnIsShownAgain) {
    test::RunHarness h;
    h.set(Allow_Return, 1);
    h.start();
    showStartInstructions(h);
    h.next();
    EXPECT_TRUE(h.messages().isEmpty());
    EXPECT_EQ(h.position(), 1);
    EXPECT_EQ(h.model().Text_otg(7).text, " ");
    EXPECT_EQ(h.model().Text_Dru(2).text, "");
    EXPECT_EQ(h.model().Text_Dru(3).text, "");
}

TEST(NextQuestion, LeavingUnansweredWithoutReturnAsksFirst) {
    struct Case {
        qint16 allowSkip;
        bool yes;
        int position; // after the press
    } cases[] = {{1, false, 1}, {1, true, 2}, {0, true, 1}};
    for (const Case& c : cases) {
        test::RunHarness h;
        h.set(Allow_Skip, c.allowSkip);
        h.start();
        const QString info = showStartInstructions(h);
        h.answer({c.yes});
        h.next();
        EXPECT_EQ(h.messages(), QVector<int>({18}));
        EXPECT_EQ(h.position(), c.position) << c.allowSkip << c.yes;
        // "No" changes nothing at all.
        EXPECT_EQ(h.model().Text_otg(7).text == info, !c.yes);
        EXPECT_EQ(h.run().givenAnswer[1], 0); // left without an answer
    }
}

// Leaving without having opened the explanation asks with message 26 and stays on No. Opening the
// explanation sets place 5 of the marks to '2', and then next passes silently.
TEST(NextQuestion, TrainingModeAsksWhenTheExplanationWasNotOpened) {
    test::RunHarness h;
    h.set(Training_Mode, 1);
    h.start();
    h.choose(1);
    h.next();
    EXPECT_EQ(h.messages(), QVector<int>({26}));
    EXPECT_EQ(h.position(), 1);

    h.forgetMessages();
    h.explain();
    EXPECT_EQ(h.model().Text_otg(7).text, kExplanation1);
    EXPECT_EQ(h.marks().at(4), '2');
    h.next();
    EXPECT_TRUE(h.messages().isEmpty());
    EXPECT_EQ(h.position(), 2);
}

TEST(NextQuestion, EndsByItselfAtTheMandatoryPositionAnsweredOrNot) {
    test::RunHarness h;
    h.set(End_At_Mandatory, 1);
    h.set(Training_Mode, 1);
    h.set(Allow_Skip, 1);
    h.start();
    ASSERT_EQ(h.run().mandatoryCount, 5);
    while (h.position() < 5) {
        h.choose(1);
        h.explain();
        h.next();
    }
    // The reminder of the training mode comes first; then the end, no "last question".
    h.answer({false, true});
    // The first next gets No to message 26 and stays. The second gets Yes and ends the program,
    // with no answer chosen and no message 23.
    h.next();
    EXPECT_FALSE(h.ended());
    h.next();
    EXPECT_TRUE(h.ended());
    EXPECT_EQ(h.host.endCount, 1);
    EXPECT_EQ(h.messages(), QVector<int>({26, 26}));
    EXPECT_EQ(h.run().givenAnswer[5], 0);

    // Nothing acts once the program has ended.
    h.core().cmdTest_Click(3);
    h.core().Otgowor_Click(2);
    EXPECT_EQ(h.run().givenAnswer[5], 0);
}

TEST(NextQuestion, NoAutomaticEndWhenReturnIsAllowed) {
    test::RunHarness h;
    h.set(End_At_Mandatory, 1);
    h.set(Allow_Return, 1);
    h.start();
    answerUpTo(h, 5);
    h.choose(1);
    h.next();
    EXPECT_FALSE(h.ended());
    EXPECT_EQ(h.messages(), QVector<int>({23}));
}

// Every click counts, capped at 255 per question. Only the last choice stays checked and given.
TEST(Answering, ClicksCountAndStopAt255) {
    test::RunHarness h;
    h.start();
    h.choose(3);
    h.choose(2);
    EXPECT_EQ(h.given(), 2);
    EXPECT_EQ(h.run().clickCount[1], 2);
    EXPECT_TRUE(h.model().Otgowor(2).value);
    EXPECT_FALSE(h.model().Otgowor(3).value);
    for (int i = 0; i < 300; ++i)
        h.choose(1 + i % 3);
    EXPECT_EQ(h.run().clickCount[1], 255);
}

// With return allowed, going back checks the stored answer again, and that counts as a click,
// hence 2. Allow_Evaluate, Show_Correct and Training_Mode each make an answer final, so its
// options are disabled on the revisit.
TEST(Answering, RevisitReselectsTheAnswerAndCountsIt) {
    struct Case {
        Setting finalising; // what makes the answer final, or Allow_Return for nothing
        bool locked;
    } cases[] = {
        {Allow_Return, false}, {Allow_Evaluate, true}, {Show_Correct, true}, {Training_Mode, true}};
    for (const Case& c : cases) {
        test::RunHarness h;
        h.set(Allow_Return, 1);
        h.set(c.finalising, 1);
        h.answer({true, true, true}); // training reminders
        h.start();
        h.choose(2);
        h.next();
        h.back();
        EXPECT_EQ(h.question(), 1);
        EXPECT_TRUE(h.model().Otgowor(2).value);
        EXPECT_EQ(h.run().clickCount[1], 2) << c.finalising;
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(h.model().Otgowor(i).enabled, !c.locked) << c.finalising << " " << i;
        // Forward to the furthest question reached: answerable again.
        h.next();
        EXPECT_EQ(h.position(), 2);
        EXPECT_TRUE(h.model().Otgowor(1).enabled);
        EXPECT_FALSE(h.model().Otgowor(2).value);
    }
}

// Without return, question 2 starts fresh: its count begins with the new click, and question 1's
// choice is not carried over.
TEST(Answering, WithoutReturnAStoredAnswerIsNotReselected) {
    test::RunHarness h;
    h.set(Allow_Skip, 1);
    h.start();
    h.choose(2);
    h.next();
    h.choose(3);
    EXPECT_EQ(h.run().clickCount[1], 1);
    EXPECT_EQ(h.run().clickCount[2], 1);
    EXPECT_FALSE(h.model().Otgowor(2).value);
}

TEST(PreviousQuestion, StepsBackAndStopsAtTheFirstPosition) {
    test::RunHarness h;
    h.set(Allow_Return, 1);
    h.start();
    const QString info = showStartInstructions(h);
    h.back(); // nothing before a second question was reached
    EXPECT_EQ(h.model().Text_otg(7).text, info);

    // Back steps to position 2 while the counter keeps highest position 3; further backs stop at 1
    // without lowering it.
    answerUpTo(h, 3);
    h.back();
    EXPECT_EQ(h.position(), 2);
    EXPECT_EQ(h.model().Text_otg(0).text, "2. Въпрос 2?");
    EXPECT_EQ(h.model().Text_Dru(1).text, "№2/3/5");
    h.back();
    h.back();
    EXPECT_EQ(h.position(), 1);
    EXPECT_EQ(h.run().highestPosition, 3);
}

// Explaining before choosing shows message 24 and changes nothing.
TEST(Explanation, NeedsAnAnswerFirst) {
    test::RunHarness h;
    h.set(Training_Mode, 1);
    h.set(Show_Correct, 1);
    h.start();
    h.explain();
    EXPECT_EQ(h.messages(), QVector<int>({24}));
    EXPECT_EQ(h.model().Text_otg(7).text, " ");
    EXPECT_TRUE(h.model().Otgowor(1).enabled);
    EXPECT_FALSE(h.model().Text_otg(2).font.bold);
}

// The correct box turns bold and the wrong choice underlined; then the answers and the
// wrong-answer button are locked, and the next question clears all of it.
TEST(Explanation, MarksTheCorrectAnswerBoldAndAWrongChoiceUnderlined) {
    test::RunHarness h;
    h.set(Show_Correct, 1);
    h.set(Hint_Button, 1);
    h.start();
    ASSERT_EQ(h.run().correctPos[1], 2);
    h.choose(3);
    h.explain();
    EXPECT_TRUE(h.model().Text_otg(2).font.bold);
    EXPECT_TRUE(h.model().Text_otg(3).font.underline);
    EXPECT_FALSE(h.model().Text_otg(1).font.bold || h.model().Text_otg(1).font.underline);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(h.model().Otgowor(i).enabled) << i;
    EXPECT_FALSE(h.model().cmdTest(5).enabled);
    EXPECT_EQ(h.model().Text_otg(7).text, " "); // explanations belong to the training mode

    h.next();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(h.model().Text_otg(i).font.bold || h.model().Text_otg(i).font.underline);
        EXPECT_TRUE(h.model().Otgowor(i).enabled);
    }
    EXPECT_TRUE(h.model().cmdTest(5).enabled);
}

// Every case fits this rule: take q mod a, reading 0 as a; if that is the correct position, take
// the next one, wrapping to 1. Example: q 6, a 3, correct 3 gives 3, which is correct, so 1.
TEST(WrongAnswerHelp, RemovedPositionIsAFunctionOfQuestionAndCorrectPosition) {
    struct Case {
        int q, a, correct, removed;
    } cases[] = {{7, 3, 1, 2}, {6, 3, 3, 1}, {6, 3, 2, 3},  {5, 3, 2, 3},
                 {3, 3, 3, 1}, {4, 6, 1, 4}, {12, 6, 6, 1}, {1, 2, 1, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(wrongAnswerToRemove(c.q, c.a, c.correct), c.removed)
            << c.q << " " << c.a << " " << c.correct;
}

// Message 22 asks first, and a No changes nothing. On Yes, position 1 is underlined and disabled,
// the button is disabled, hintUsed becomes 1 and place 1 of the marks goes to '2'.
TEST(WrongAnswerHelp, TakesAWrongAnswerAwayOnlyWhenConfirmed) {
    test::RunHarness h;
    h.set(Hint_Button, 1);
    h.start();
    EXPECT_EQ(h.marks(), "10000");
    h.choose(1);
    h.removeWrongAnswer(); // answered No
    EXPECT_EQ(h.messages(), QVector<int>({22}));
    EXPECT_TRUE(h.model().cmdTest(5).enabled);
    EXPECT_EQ(h.run().hintUsed[1], 0);

    h.answer({true});
    h.removeWrongAnswer();
    // Question 1, three answers, correct at 2: position 1 goes.
    EXPECT_TRUE(h.model().Text_otg(1).font.underline);
    EXPECT_FALSE(h.model().Otgowor(1).enabled);
    EXPECT_TRUE(h.model().Otgowor(2).enabled);
    EXPECT_FALSE(h.model().cmdTest(5).enabled);
    EXPECT_EQ(h.run().hintUsed[1], 1);
    EXPECT_EQ(h.marks(), "20000");
    EXPECT_EQ(h.given(), 1); // a choice already made stays

    // Moving on stores question 1's marks in helpMarks and gives the next question its button
    // back.
    h.next();
    EXPECT_TRUE(h.model().cmdTest(5).enabled);
    EXPECT_FALSE(h.model().Text_otg(1).font.underline);
    EXPECT_EQ(h.run().helpMarks[1], "20000");
}

// Message 2 asks. The default No keeps the run and its marker file; Yes ends the program once and
// removes the marker.
TEST(Exit, AsksAndEndsOnlyOnYesTakingTheRunMarkerAlong) {
    test::RunHarness h;
    h.start();
    h.core().mnuKrajtest_Click();
    EXPECT_EQ(h.messages(), QVector<int>({2}));
    EXPECT_FALSE(h.ended());
    EXPECT_TRUE(QFile::exists(h.runMarkerPath()));
    h.answer({true});
    h.core().mnuKrajtest_Click();
    EXPECT_TRUE(h.ended());
    EXPECT_EQ(h.host.endCount, 1);
    EXPECT_FALSE(QFile::exists(h.runMarkerPath()));
}

// The clock keeps running inside a message box and may move on or end the test there.
TEST(Reentrancy, AMoveMadeWhileAPromptWasOpenIsNotMadeTwice) {
    test::RunHarness h;
    h.set(Allow_Skip, 1);
    h.start();
    // Inside message 18 the run moves on, as the clock's time-out moves it (here by the same
    // step the next button takes; its own message 18 answered Yes first).
    h.host.duringMessage = [&] { h.core().cmdTest_Click(4); };
    h.answer({true, true});
    // The first Yes answers the inner click's message 18 and the second the outer one. The outer
    // step finds the move already made, so position and highest position stay at 2.
    h.next();
    EXPECT_EQ(h.messages(), QVector<int>({18, 18}));
    EXPECT_EQ(h.position(), 2);
    EXPECT_EQ(h.run().highestPosition, 2);
}

// The Yes to question 1's message 22 comes after the run has moved to question 2, so neither
// question gets the help, and the button stays enabled.
TEST(Reentrancy, AHelpConfirmedForAQuestionThatIsGoneIsNotApplied) {
    test::RunHarness h;
    h.set(Hint_Button, 1);
    h.set(Allow_Skip, 1);
    h.set(Allow_Return, 1);
    h.start();
    // The run moves on inside the prompt, as the clock's time-out moves it.
    h.host.duringMessage = [&] { h.core().cmdTest_Click(4); };
    h.answer({true});
    h.removeWrongAnswer();
    EXPECT_EQ(h.question(), 2);
    EXPECT_EQ(h.run().hintUsed[1], 0);
    EXPECT_EQ(h.run().hintUsed[2], 0);
    EXPECT_TRUE(h.model().cmdTest(5).enabled);
}

TEST(Reentrancy, AnEndInsideAPromptLeavesEverythingAsItWas) {
    test::RunHarness h;
    h.set(Training_Mode, 1);
    h.start();
    h.choose(2);
    h.host.duringMessage = [&] {
        h.answer({true});
        h.core().mnuKrajtest_Click();
    };
    h.next(); // message 26, and the test ends while it is open
    EXPECT_TRUE(h.ended());
    // The run does not move after ending inside the prompt; message 2 is the exit's own prompt,
    // and a second exit does not end the program again.
    EXPECT_EQ(h.position(), 1);
    EXPECT_EQ(h.messages(), QVector<int>({26, 2}));
    h.core().mnuKrajtest_Click();
    EXPECT_EQ(h.host.endCount, 1);
}

TEST(Session, AStudentGoesThroughTheWholeTest) {
    test::RunHarness h({{Require_Registration, 1},
                        {Allow_Return, 1},
                        {Allow_Evaluate, 1},
                        {Show_Correct, 1},
                        {Training_Mode, 1},
                        {Hint_Button, 1},
                        {Supplementary_Help, 1},
                        {Answer_Label_Style, 3}});
    h.registerAs("Петя Стоянова Колева", "12", "11в");
    h.start();
    EXPECT_EQ(h.model().Text_otg(1).text, " 1.  Отговор 1.1");

    h.choose(2);
    h.explain();
    EXPECT_TRUE(h.model().Text_otg(2).font.bold);
    h.next();
    EXPECT_EQ(h.question(), 2);
    EXPECT_TRUE(h.model().cmdTest(0).visible); // question 2 carries a text on its answers

    h.answer({true});
    h.removeWrongAnswer();
    h.choose(1);
    h.explain();
    h.back();
    EXPECT_EQ(h.question(), 1);
    EXPECT_FALSE(h.model().Otgowor(2).enabled); // explained answers stay as they were
    h.answer({true});                           // nothing explained on this visit
    h.next();
    h.answer({true});
    h.next();
    EXPECT_EQ(h.position(), 3);
    // Message 22 is the wrong-answer prompt on question 2. Each message 26 comes from leaving a
    // question whose explanation was not opened on that visit.
    EXPECT_EQ(h.messages(), QVector<int>({22, 26, 26}));
    h.answer({true});
    h.core().mnuKrajtest_Click();
    EXPECT_TRUE(h.ended());

    EXPECT_EQ(h.run().givenAnswer[1], 2);
    EXPECT_EQ(h.run().givenAnswer[2], 1);
    // Question 3 was shown but not answered, so 0; question 4 was never reached, so −1.
    EXPECT_EQ(h.run().givenAnswer[3], 0);
    EXPECT_EQ(h.run().givenAnswer[4], -1);
    EXPECT_EQ(h.run().hintUsed[2], 1);
    EXPECT_EQ(h.run().helpMarks[1], "10002");
    // Met again, the wrong-answer help is offered anew.
    EXPECT_EQ(h.run().helpMarks[2], "10102");
}
