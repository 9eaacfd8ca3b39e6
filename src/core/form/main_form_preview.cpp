// The preview of one question for the teacher's desk: the window's own start-up, start and
// display steps, so that what the teacher sees cannot drift from what the student will see.

#include "form/main_form.h"
#include "ui/help_texts.h"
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

void Test_Nach::Show_Preview(int q, qint16 markerStyle, PreviewView view) {
    handle([&] {
        WindowModel& m = m_model;
        m_config.settings = previewSettings(markerStyle);

        // The parts of the start-up that concern the window, in its order.
        m_run.questionCount = m_bank.questionCount();
        m_run.answerCount = m_bank.answerCount();
        const int a = m_run.answerCount;
        m.menu(MenuRole::AuthorLine).caption = m_bank.authorLine();
        const float pitch =
            std::abs(m.control(Role::AnswerBox2).top - m.control(Role::AnswerBox1).top);
        m.control(Role::AnswerFrame).height = float(a) * pitch;
        mnu_help_Za_Test_Click();
        for (int k = 6; k > a; --k) {
            m.Text_otg(k).visible = false;
            m.Otgowor(k).visible = false;
        }
        Capture_Design_Colours();
        for (MenuRole item :
             {MenuRole::QuestionMaterial, MenuRole::AnswersMaterial, MenuRole::ExtraHelp})
            m.menu(item).enabled = true;
        Record_Layout();

        // "Въведи", as an anonymous student; the clock stays still.
        cmdTest_Click(0);
        m.Timer1.enabled = false;

        // Then a step to the question, as "Напред" shows one reached for the first time.
        const int shown = std::clamp(q, 1, int(m_run.questionCount));
        if (shown != m_run.currentQuestion) {
            m_run.position = qint16(shown);
            m_run.highestPosition = qint16(shown);
            Load_Question();
            Restore_Answer_Mark();
            Show_Question_Picture();
            Clear_Question_Panels();
            updateHelpItems(m_model, m_bank, m_run.helpMarks[shown], shown, settings());
            Unlock_Answers();
            if (m_run.givenAnswer[shown] == -1)
                m_run.givenAnswer[shown] = 0;
        }

        switch (view) {
        case PreviewView::Question:
            break;
        case PreviewView::Explanation: {
            const int right = m_run.correctPos[shown];
            Otgowor_Click(right >= 1 && right <= a ? right : 1);
            cmdTest_Click(2);
            break;
        }
        case PreviewView::QuestionHelp:
            mnu_help_dopuln_wypros_Click();
            break;
        case PreviewView::AnswerHelp:
            mnu_Test_Dis_OtgoworiN_Click();
            break;
        case PreviewView::ExtraHelp:
            mnu_help_dopuln_pomoshN_Click();
            break;
        case PreviewView::StartInstructions:
            mnu_help_Za_Test_Click();
            break;
        case PreviewView::Textbooks:
            mnu_Test_Dis_Otgowori0_Click();
            break;
        case PreviewView::Curriculum:
            mnu_help_Ochakw_rez_Click();
            break;
        case PreviewView::Reference:
            mnu_help_dopuln_pomosh_Click();
            break;
        }

        // A preview shows one question: it cannot grade, move, end the test or change colours.
        for (Role button : {Role::EvaluateButton, Role::PreviousButton, Role::NextButton})
            m.control(button).enabled = false;
        m.menu(MenuRole::Exit).enabled = false;
        m.menu(MenuRole::ColourFont).enabled = false;
    });
}

} // namespace orvanta
