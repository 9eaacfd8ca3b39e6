#include "ui/question_preview.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

Settings previewSettings(qint16 markerStyle) {
    Settings s;
    s[Answer_Label_Style] = markerStyle;
    s[Training_Mode] = 1;      // "Обясни" shows the explanation and its picture
    s[Show_Correct] = 1;       // ... and the right answer in bold
    s[Show_Weight] = 1;        // the weight in the question's tooltip
    s[Supplementary_Help] = 1; // the three supplementary texts in the menu "Помощ"
    s[Hint_Button] = 1;        // "?" takes away a wrong answer
    s[Allow_Return] = 1;
    s[Allow_Skip] = 1;
    return s;
}

void showPreview(Test_Nach& w, int q, qint16 markerStyle, PreviewView view) {
    const TestBank& bank = w.bank();
    WindowModel& m = w.model();
    RunState& run = w.run();
    w.settings() = previewSettings(markerStyle);

    // The parts of the start-up that concern the window, in its order.
    run.questionCount = bank.questionCount();
    run.answerCount = bank.answerCount();
    const int a = run.answerCount;
    m.menu(QStringLiteral("awtor_T")).caption = bank.authorLine();
    const float pitch = std::abs(m.Text_otg(2).top - m.Text_otg(1).top);
    m.c(QStringLiteral("Frame1")).height = float(a) * pitch;
    w.mnu_help_Za_Test_Click();
    for (int k = 6; k > a; --k) {
        m.Text_otg(k).visible = false;
        m.Otgowor(k).visible = false;
    }
    w.Capture_Design_Colours();
    for (const char* item :
         {"mnu_help_dopuln_wypros", "mnu_Test_Dis_OtgoworiN", "mnu_help_dopuln_pomoshN"})
        m.menu(QLatin1String(item)).enabled = true;
    w.Record_Layout();

    // "Въведи", as an anonymous student; the clock stays still.
    w.cmdTest_Click(0);
    m.Timer1.enabled = false;

    // Then a step to the question, as "Напред" shows one reached for the first time.
    const int shown = std::clamp(q, 1, int(run.questionCount));
    if (shown != run.currentQuestion) {
        run.position = qint16(shown);
        run.highestPosition = qint16(shown);
        w.Load_Question();
        w.Restore_Answer_Mark();
        w.Show_Question_Picture();
        w.Clear_Question_Panels();
        w.Update_Help_Items();
        w.Unlock_Answers();
        if (run.givenAnswer[shown] == -1)
            run.givenAnswer[shown] = 0;
    }

    switch (view) {
    case PreviewView::Question:
        break;
    case PreviewView::Explanation: {
        const int right = run.correctPos[shown];
        w.Otgowor_Click(right >= 1 && right <= a ? right : 1);
        w.cmdTest_Click(2);
        break;
    }
    case PreviewView::QuestionHelp:
        w.mnu_help_dopuln_wypros_Click();
        break;
    case PreviewView::AnswerHelp:
        w.mnu_Test_Dis_OtgoworiN_Click();
        break;
    case PreviewView::ExtraHelp:
        w.mnu_help_dopuln_pomoshN_Click();
        break;
    case PreviewView::StartInstructions:
        w.mnu_help_Za_Test_Click();
        break;
    case PreviewView::Textbooks:
        w.mnu_Test_Dis_Otgowori0_Click();
        break;
    case PreviewView::Curriculum:
        w.mnu_help_Ochakw_rez_Click();
        break;
    case PreviewView::Reference:
        w.mnu_help_dopuln_pomosh_Click();
        break;
    }

    // A preview shows one question: it cannot grade, move, end the test or change colours.
    for (int i : {1, 3, 4})
        m.cmdTest(i).enabled = false;
    m.menu(QStringLiteral("mnuKrajtest")).enabled = false;
    m.menu(QStringLiteral("mnu_cwiat_fint")).enabled = false;
}

} // namespace orvanta
