/*
 * Drives runs through the test harness to check registration and the state of the window's
 * controls before and after a test starts. The harness fills the name, number and class fields
 * with registerAs, presses command button 0 to start, and records the message codes the run
 * raises. The window model exposes each control's text, items, visibility and enabled flag.
 * Settings must be set before the run starts for them to affect the buttons.
 */
#include "engine/navigation.h"
#include "engine/registration.h"
#include "support/run_harness.h"

#include <gtest/gtest.h>

using namespace orvanta;

// Without required registration, pressing button 0 starts at once: the name box gets the anonymous
// label, the number and class stay empty, and the run is at question 1, position 1, with the timer
// on.
TEST(Registration, AnonymousStartWhenRegistrationIsNotRequired) {
    test::RunHarness h;
    h.press(0);
    EXPECT_TRUE(h.messages().isEmpty());
    EXPECT_EQ(h.model().Text_Dru(0).text, "Анонимен");
    EXPECT_EQ(h.model().klas(0).text, "");
    EXPECT_EQ(h.model().klas(1).text, "");
    EXPECT_EQ(h.question(), 1);
    EXPECT_EQ(h.position(), 1);
    EXPECT_EQ(h.model().caption, "Малък тест");
    EXPECT_TRUE(h.model().Timer1.enabled);
}

TEST(Registration, IncompleteRegistrationIsRefusedUntilCompleted) {
    test::RunHarness h;
    h.set(Require_Registration, 1);
    // Code 2 means only the name is missing. Code 1 comes whenever the number is empty, even when
    // the name is empty too. Code 0 means everything is complete.
    struct Case {
        const char *name, *number, *klass;
        int code;
    } cases[] = {
        {"", " 7", "10б", 2},
        {"Иван", "", "10б", 1},
        {"", "", "", 1},
        {"Иван", " 7", "10б", 0},
    };
    for (const Case& c : cases) {
        h.registerAs(QString::fromUtf8(c.name), QString::fromUtf8(c.number),
                     QString::fromUtf8(c.klass));
        EXPECT_EQ(checkRegistration(h.model().Text_Dru(0).text, h.model().klas(0).text,
                                    h.model().klas(1).text),
                  c.code)
            << c.name << c.number << c.klass;
    }

    // Name and number are filled but the class is empty, so the start is refused with message 4.
    // Question stays 0, button 0 still reads "Въведи", the fields stay editable and the timer
    // stays off.
    h.registerAs("Иван Петров Иванов", " 7", "");
    h.press(0);
    EXPECT_EQ(h.messages(), QVector<int>({4}));
    EXPECT_EQ(h.question(), 0);
    EXPECT_EQ(h.model().cmdTest(0).text, "Въведи");
    EXPECT_TRUE(h.model().Text_Dru(0).enabled && h.model().klas(1).enabled);
    EXPECT_FALSE(h.model().Timer1.enabled);
    EXPECT_FALSE(h.model().cmdTest(4).enabled);

    // Filling the class and pressing again starts the run without adding a second message.
    h.core().klas_Change(1, "11в");
    h.press(0);
    EXPECT_EQ(h.messages(), QVector<int>({4}));
    EXPECT_EQ(h.question(), 1);
}

TEST(Registration, FieldsKeepWhatWasTypedAndFreeze) {
    test::RunHarness h;
    // Values that are not in the lists are kept and put first in their lists. The class list then
    // holds 24 items.
    h.registerAs("Мария Иванова", "31", "10ж"); // neither is in the lists
    h.start();
    EXPECT_EQ(h.model().Text_Dru(0).text, "Мария Иванова");
    EXPECT_EQ(h.model().klas(1).text, "10ж");
    EXPECT_EQ(h.model().klas(1).items.first(), "10ж");
    EXPECT_EQ(h.model().klas(1).items.size(), 24);
    EXPECT_EQ(h.model().klas(0).items.first(), "31");
    EXPECT_EQ(h.model().Text_Dru(0).mousePointer, kPointerNoDrop);
    for (const Control* c : {&h.model().Text_Dru(0), &h.model().klas(0), &h.model().klas(1)})
        EXPECT_FALSE(c->enabled) << c->key().toStdString();
    EXPECT_FALSE(h.model().Text_Dru(4).visible || h.model().Text_Dru(4).enabled);

    // Once the run has started, change events on the frozen fields leave their text as it was.
    h.core().Text_Dru_Change(0, "Друго име");
    h.core().klas_Change(1, "12а");
    EXPECT_EQ(h.model().Text_Dru(0).text, "Мария Иванова");
    EXPECT_EQ(h.model().klas(1).text, "10ж");
}

// The requested count is clamped to the range 5 to N. For example, 3 becomes 5, −4 becomes 5, and
// 25 or 300 become 20 when N is 20.
TEST(Registration, MandatoryCountIsBetweenFiveAndN) {
    struct Case {
        qint16 requested;
        int n, count;
    } cases[] = {{3, 20, 5}, {12, 20, 12}, {25, 20, 20}, {-4, 20, 5}, {300, 20, 20}, {5, 5, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(mandatoryCountFor(c.requested, c.n), c.count) << c.requested << " " << c.n;
}

// Before the start, only button 0 is enabled, button 5 is hidden and the answer option is
// disabled.
TEST(CommandButtons, BeforeAndAfterTheStart) {
    {
        test::RunHarness h;
        const WindowModel& m = h.model();
        for (int i = 1; i <= 4; ++i)
            EXPECT_FALSE(m.cmdTest(i).enabled) << i;
        EXPECT_FALSE(m.cmdTest(5).visible);
        EXPECT_TRUE(m.cmdTest(0).enabled);
        EXPECT_FALSE(m.Otgowor(1).enabled);
    }
    struct Case {
        const char* what;
        std::vector<std::pair<Setting, qint16>> settings;
        bool first, evaluate, explain, back, hint, clock;
    } cases[] = {
        {"nothing on", {}, false, false, false, false, false, false},
        {"grades, correct answers, return, hint, clock",
         {{Allow_Evaluate, 1},
          {Show_Correct, 1},
          {Allow_Return, 1},
          {Hint_Button, 1},
          {Show_Clock, 1}},
         false,
         true,
         true,
         true,
         true,
         true},
        {"training", {{Training_Mode, 2}}, false, false, true, false, false, false},
        {"help texts for a question that has one",
         {{Supplementary_Help, 1}, {Start_Question, 2}},
         true,
         false,
         false,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        test::RunHarness h;
        for (const auto& [k, v] : c.settings)
            h.set(k, v);
        h.start();
        const WindowModel& m = h.model();
        // A button counts as usable only when it is both visible and enabled, so a hidden but
        // enabled button reads as unusable.
        auto usable = [&](int i) { return m.cmdTest(i).visible && m.cmdTest(i).enabled; };
        EXPECT_EQ(usable(0), c.first) << c.what;
        EXPECT_EQ(usable(1), c.evaluate) << c.what;
        EXPECT_EQ(usable(2), c.explain) << c.what;
        EXPECT_EQ(usable(3), c.back) << c.what;
        // Button 4 is usable after every start. Label1(3) is always visible and Label1(1) never
        // is.
        EXPECT_TRUE(usable(4)) << c.what;
        EXPECT_EQ(usable(5), c.hint) << c.what;
        EXPECT_EQ(m.Label1(0).visible, c.clock) << c.what;
        EXPECT_TRUE(m.Label1(3).visible);
        EXPECT_FALSE(m.Label1(1).visible);
    }
}

TEST(CommandButtons, EvaluateNeedsAnAnswerAndAStepForward) {
    test::RunHarness h;
    h.set(Allow_Evaluate, 1);
    h.start();
    // Evaluating without an answer raises message 24.
    h.evaluate();
    EXPECT_EQ(h.messages(), QVector<int>({24}));
    h.forgetMessages();
    h.choose(1);
    // At the first question, before any move, evaluating leaves the answer editable and the grade
    // box empty.
    h.evaluate(); // at the first question, before any move: nothing at all
    EXPECT_TRUE(h.messages().isEmpty());
    EXPECT_TRUE(h.model().Otgowor(1).enabled);
    EXPECT_EQ(h.model().Text_Dru(3).text, "");
}
