/*
 * Tests what the window shows for a question and which help items it offers. DisplayFixture calls
 * showQuestion on a bare RunState and checks the answer boxes, the counter and the tooltips.
 * updateHelpItems is checked against a five-character marks string in which each place stands for
 * one help item: '0' not offered, '1' offered, '2' used. The last two tests go through RunHarness,
 * clicking menu items and the help button as a student would.
 */
#include "bank/bank_loader.h"
#include "support/run_harness.h"
#include "ui/help_texts.h"
#include "ui/question_display.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// A five-question run with three answers in bank order. correctPos starts at −1 everywhere, so a
// test sees which entry showQuestion writes.
struct DisplayFixture : ::testing::Test {
    TestBank bank = loadBank(QStringLiteral(ORVANTA_FIXTURES_DIR "/small")).bank;
    WindowModel model = WindowModel::design();
    RunState run;
    Settings s;

    DisplayFixture() {
        run.questionCount = 5;
        run.answerCount = 3;
        run.answerOrder = "123";
        run.correctPos.fill(-1);
    }
    void show(int q, int position, int highest) {
        run.currentQuestion = qint16(q);
        run.position = qint16(position);
        run.highestPosition = qint16(highest);
        showQuestion(model, bank, run, s);
    }
};

} // namespace

// Every label is exactly five characters. Style 0 and unknown styles such as 11 or −1 give five
// blanks, and the Roman styles use the whole width, as in " III." and " vii)".
TEST(AnswerMarker, EveryStyleGivesFiveCharacters) {
    struct Case {
        qint16 style;
        quint8 n;
        const char* marker;
    } cases[] = {
        {0, 1, "     "},  {1, 2, " -   "},  {2, 3, " *   "},  {3, 1, " 1.  "},  {4, 3, " 3)  "},
        {5, 2, " B.  "},  {6, 3, " c)  "},  {7, 1, " А.  "},  {7, 2, " Б.  "},  {7, 3, " В.  "},
        {8, 1, " а)  "},  {8, 6, " е)  "},  {9, 1, " I.  "},  {9, 2, " II. "},  {9, 3, " III."},
        {9, 4, " IV. "},  {9, 7, " VII."},  {10, 1, " i)  "}, {10, 3, " iii)"}, {10, 5, " v)  "},
        {10, 6, " vi) "}, {10, 7, " vii)"}, {11, 1, "     "}, {-1, 2, "     "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Answer_Marker(c.style, c.n), QString::fromUtf8(c.marker))
            << c.style << " " << int(c.n);
}

// With order "312", box 1 holds bank answer 3, box 2 bank answer 1 and box 3 bank answer 2. Bank
// answer 1 is correct, so correctPos for question 2 becomes 2, the box it landed in. The counter
// reads position, highest position and question count: 3/5/5.
TEST_F(DisplayFixture, AnswersFollowTheRunOrderAndTheCorrectPositionIsRecorded) {
    s[Answer_Label_Style] = 7;
    run.answerOrder = "312";
    show(2, 3, 5); // the correct answer of question 2 is bank answer 1
    // The question line is numbered by position (3), not by question (2).
    EXPECT_EQ(model.Text_otg(0).text, "3. Въпрос 2?");
    EXPECT_EQ(model.Text_otg(1).text, " А.  Отговор 2.3");
    EXPECT_EQ(model.Text_otg(2).text, " Б.  Отговор 2.1");
    EXPECT_EQ(model.Text_otg(3).text, " В.  Отговор 2.2");
    EXPECT_EQ(run.correctPos[2], 2);
    EXPECT_EQ(model.Text_Dru(1).text, "№3/5/5");
    EXPECT_EQ(model.Text_otg(4).text, ""); // boxes beyond A are left alone
}

// Tooltips stay empty until Show_Weight and Supplementary_Help are on. Then the question box tells
// the weight, and the first answer box carries the question's answer help, or a fixed notice when
// it has none.
TEST_F(DisplayFixture, TooltipsTellWeightAndSupplementaryAnswerText) {
    show(2, 1, 1);
    EXPECT_EQ(model.Text_otg(0).toolTip, "");
    EXPECT_EQ(model.Text_otg(1).toolTip, "");

    s[Show_Weight] = 1;
    s[Supplementary_Help] = 1;
    show(2, 1, 1);
    EXPECT_EQ(model.Text_otg(0).toolTip, "Относителната тежест на въпроса при оценяване е 2");
    EXPECT_EQ(model.Text_otg(1).toolTip, "Помощ за отговорите 2");
    show(3, 2, 2);
    EXPECT_EQ(model.Text_otg(1).toolTip, "За този въпрос няма въведена допълнителна информация !");
    // A single blank counts as a present text, so it is shown as it is instead of the notice.
    bank.Distrak[3][0] = " ";
    show(3, 2, 2);
    EXPECT_EQ(model.Text_otg(1).toolTip, " ");
}

// An empty list gives one blank. Otherwise the text opens with a blank, and every row, empty ones
// too, ends with CR LF.
TEST(HelpTexts, ListTextIsABlankThenOneLinePerRow) {
    EXPECT_EQ(helpListText({}), " ");
    EXPECT_EQ(helpListText({"a", "", "b"}), " a\r\n\r\nb\r\n");
}

TEST_F(DisplayFixture, HelpItemsFollowTheQuestionsSupplementaryTexts) {
    QString marks = "00000";
    s[Supplementary_Help] = 1;
    // Question 2 has only a text on its answers.
    updateHelpItems(model, bank, marks, 2, s);
    EXPECT_FALSE(model.menu(MenuRole::QuestionMaterial).visible);
    EXPECT_TRUE(model.menu(MenuRole::AnswersMaterial).visible);
    EXPECT_FALSE(model.menu(MenuRole::ExtraHelp).visible);
    EXPECT_TRUE(model.cmdTest(0).visible && model.cmdTest(0).enabled);
    // Place 3 of the marks belongs to the answers material; it goes from '0' to '1' because the
    // material is offered.
    EXPECT_EQ(marks, "00100");

    // Question 3 has none: the button goes.
    marks = "00000";
    updateHelpItems(model, bank, marks, 3, s);
    EXPECT_FALSE(model.menu(MenuRole::AnswersMaterial).visible);
    EXPECT_FALSE(model.cmdTest(0).visible || model.cmdTest(0).enabled);

    // A question text of one blank counts as present; a used mark stays used.
    marks = "02000";
    updateHelpItems(model, bank, marks, 4, s);
    EXPECT_TRUE(model.menu(MenuRole::QuestionMaterial).visible);
    EXPECT_EQ(marks, "02000");

    // Without supplementary help nothing per question is offered.
    s[Supplementary_Help] = 0;
    marks = "00000";
    updateHelpItems(model, bank, marks, 2, s);
    EXPECT_FALSE(model.menu(MenuRole::AnswersMaterial).visible);
    EXPECT_FALSE(model.cmdTest(0).visible);
    EXPECT_EQ(marks, "00000");
}

// Place 1 is the hint: it is reset to '1' on every display, even after use. Place 5 is the
// explanation: it is set to '1' only when the question has an explanation list, and stays '2' once
// used.
TEST_F(DisplayFixture, HintAndExplanationMarks) {
    s[Hint_Button] = 1;
    s[Training_Mode] = 1;
    QString marks = "20002";
    updateHelpItems(model, bank, marks, 1, s);
    // The hint is offered anew on every display; a used explanation stays used.
    EXPECT_EQ(marks, "10002");
    marks = "00000";
    updateHelpItems(model, bank, marks, 1, s);
    EXPECT_EQ(marks, "10001");
    bank.Text_Opis[1].clear(); // no explanation list at all
    marks = "00000";
    updateHelpItems(model, bank, marks, 1, s);
    EXPECT_EQ(marks, "10000");
}

// Each menu item writes its list into the information box in helpListText form. A per-question
// item also raises its mark from '1' to '2'.
TEST(HelpMenu, ItemsShowTheirTextsAndMarkTheirUse) {
    test::RunHarness h({{Supplementary_Help, 1}, {Allow_Return, 1}, {Allow_Skip, 1}});
    h.core().mnu_Test_Dis_Otgowori0_Click();
    EXPECT_EQ(h.model().Text_otg(7).text, " Учебник 1\r\n");
    h.core().mnu_help_dopuln_pomosh_Click();
    EXPECT_EQ(h.model().Text_otg(7).text, " Справка 1\r\nСправка 2\r\n");
    // Before the first question the per-question items show the test-wide texts.
    h.core().mnu_help_dopuln_wypros_Click();
    EXPECT_EQ(h.model().Text_otg(7).text, " \r\nОчаквани 1\r\n");

    h.start();
    h.next();
    ASSERT_EQ(h.question(), 2);
    EXPECT_EQ(h.marks(), "00100");
    h.core().mnu_Test_Dis_OtgoworiN_Click();
    EXPECT_EQ(h.model().Text_otg(7).text, " Помощ за отговорите 2\r\n");
    EXPECT_EQ(h.marks(), "00200");
    h.core().mnu_help_Ochakw_rez_Click();
    EXPECT_EQ(h.model().Text_otg(7).text, " \r\nОчаквани 1\r\n");
    h.next();
    h.next();
    ASSERT_EQ(h.question(), 4);
    h.core().mnu_help_dopuln_wypros_Click();
    // Question 4's question text is one blank, so the box gets the opening blank, that blank and
    // CR LF.
    EXPECT_EQ(h.model().Text_otg(7).text, "  \r\n");
    EXPECT_EQ(h.marks(), "02000");
    // Moving on and back keeps what was used.
    h.back();
    h.next();
    EXPECT_EQ(h.marks(), "02000");
}

// The right mouse button pops up the help menu and the left does nothing. The help button is shown
// only for a question with supplementary text. Pressing it pops the same menu at the button, and
// an item chosen inside that popup takes effect.
TEST(HelpMenu, HelpButtonAndRightClickPopTheMenuUp) {
    test::RunHarness h({{Supplementary_Help, 1}, {Allow_Skip, 1}});
    h.core().Form_MouseDown(Qt::LeftButton);
    EXPECT_TRUE(h.host.poppedMenus.isEmpty());
    h.core().Form_MouseDown(Qt::RightButton);
    EXPECT_EQ(h.host.poppedMenus, QStringList({"mnu_help"}));

    h.start();
    EXPECT_EQ(h.model().cmdTest(0).text, "Помощ");
    EXPECT_EQ(h.model().cmdTest(0).toolTip,
              "Ще покаже допълнително обяснение (ако е въведено такова)");
    EXPECT_FALSE(h.model().cmdTest(0).visible); // question 1 has no supplementary text
    h.answer({true});
    h.next();
    // Choosing an item from the menu the button pops up.
    h.host.duringPopup = [&] { h.core().mnu_Test_Dis_OtgoworiN_Click(); };
    h.press(0);
    EXPECT_EQ(h.host.poppedMenus.size(), 2);
    // The right-click popup records no place; the button's popup records the button.
    EXPECT_EQ(h.host.popupPlaces, QStringList({"", "cmdTest(0)"}));
    EXPECT_EQ(h.model().Text_otg(7).text, " Помощ за отговорите 2\r\n");
    EXPECT_EQ(h.question(), 2); // never a second start
}
