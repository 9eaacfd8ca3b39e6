// The desk's preview is the student's window set up by the window's own steps: it shows a
// question exactly as a run that reaches it does, in every marker style.

#include "support/run_harness.h"
#include "ui/question_display.h"
#include "ui/question_preview.h"

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// What the student sees of the question on screen.
struct Seen {
    QStringList boxes;    // Text_otg(0..7)
    QStringList toolTips; // of the question box and the first answer box
    QVector<bool> bold;   // answer boxes 1..A
    QString position;
    QVector<bool> helpItems; // the three per-question items of "Помощ", and the button
    bool panelShown = false;
    QString panelPicture;
    int hMax = 0, vMax = 0;
    bool operator==(const Seen&) const = default;
};

Seen seen(const Test_Nach& w) {
    const WindowModel& m = w.model();
    Seen s;
    for (int i = 0; i <= 7; ++i)
        s.boxes << m.Text_otg(i).text;
    s.toolTips << m.control(Role::QuestionBox).toolTip << m.control(Role::AnswerBox1).toolTip;
    for (int i = 1; i <= w.run().answerCount; ++i)
        s.bold << m.Text_otg(i).font.bold;
    s.position = m.control(Role::PositionBox).text;
    for (MenuRole item :
         {MenuRole::QuestionMaterial, MenuRole::AnswersMaterial, MenuRole::ExtraHelp})
        s.helpItems << m.menu(item).visible;
    s.helpItems << m.control(Role::StartButton).visible;
    s.panelShown = m.control(Role::PicturePanel).visible;
    s.panelPicture = m.panel.background;
    s.hMax = m.control(Role::PictureHScroll).scrollMax;
    s.vMax = m.control(Role::PictureVScroll).scrollMax;
    return s;
}

// The student's run with the settings a preview runs with.
void usePreviewSettings(RunHarness& run, qint16 style) {
    const Settings s = previewSettings(style);
    for (int k = 0; k < ConfigSource::kSettingCount; ++k)
        run.source.set(k, s[k]);
}

class Preview {
public:
    explicit Preview(const TestBank& b) : bank(b), window(bank, host, QString()) {}
    TestBank bank;
    FakeHost host;
    Test_Nach window;
};

} // namespace

TEST(QuestionPreview, ShowsTheFirstQuestionAsARunDoesInEveryMarkerStyle) {
    for (qint16 style = 0; style <= 10; ++style) {
        SCOPED_TRACE(style);
        RunHarness run;
        usePreviewSettings(run, style);
        run.start();
        ASSERT_EQ(run.question(), 1);

        Preview p(run.bank);
        p.window.Show_Preview(1, style, PreviewView::Question);
        EXPECT_EQ(seen(p.window), seen(run.core()));
        EXPECT_TRUE(p.window.model().Text_otg(1).text.startsWith(Answer_Marker(style, 1)));
        EXPECT_EQ(p.window.model().caption, run.bank.testTitle());
        EXPECT_TRUE(p.host.shown.isEmpty());
    }
}

TEST(QuestionPreview, ALaterQuestionAndItsExplanationAsTheStudentMeetsThem) {
    RunHarness run;
    usePreviewSettings(run, 7);
    run.start();
    run.choose(1);
    run.explain();
    run.next();
    ASSERT_EQ(run.question(), 2);
    run.choose(run.run().correctPos[2]);
    run.explain();

    Preview p(run.bank);
    p.window.Show_Preview(2, 7, PreviewView::Explanation);
    const Seen shown = seen(p.window);
    EXPECT_EQ(shown, seen(run.core()));
    // Question 2 has an explanation picture, and its right answer is in bold.
    EXPECT_EQ(shown.panelPicture, run.bank.explanationPicture(2)->path);
    EXPECT_TRUE(shown.bold.contains(true));
    EXPECT_EQ(shown.boxes[7], QStringLiteral("\r\nОбяснение 2, абзац 1\r\nОбяснение 2, абзац 2"));

    // Nothing in the preview moves the run on, grades it, ends it or changes its colours.
    const WindowModel& m = p.window.model();
    for (int i : {1, 3, 4})
        EXPECT_FALSE(m.cmdTest(i).enabled) << i;
    EXPECT_FALSE(m.menu(MenuRole::Exit).enabled);
    EXPECT_FALSE(m.menu(MenuRole::ColourFont).enabled);
    EXPECT_FALSE(m.Timer1.enabled);
}

TEST(QuestionPreview, TheHelpTextsAreTheOnesTheMenuShows) {
    RunHarness run;
    usePreviewSettings(run, 3);
    run.start();
    run.choose(1);
    run.explain();
    run.next();
    ASSERT_EQ(run.question(), 2);
    run.core().mnu_Test_Dis_OtgoworiN_Click();
    const QString answersHelp = run.model().Text_otg(7).text;
    run.core().mnu_Test_Dis_Otgowori0_Click();
    const QString textbooks = run.model().Text_otg(7).text;

    Preview answers(run.bank);
    answers.window.Show_Preview(2, 3, PreviewView::AnswerHelp);
    EXPECT_EQ(answers.window.model().Text_otg(7).text, answersHelp);
    EXPECT_EQ(answersHelp, QStringLiteral(" Помощ за отговорите 2\r\n"));
    Preview list(run.bank);
    list.window.Show_Preview(2, 3, PreviewView::Textbooks);
    EXPECT_EQ(list.window.model().Text_otg(7).text, textbooks);

    // A question number past the end shows the last question.
    Preview last(run.bank);
    last.window.Show_Preview(99, 3, PreviewView::Question);
    EXPECT_EQ(last.window.run().currentQuestion, 5);
}
