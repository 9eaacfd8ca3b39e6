// The picture panel and the reveal of explanation pictures, for the question on screen.

#include "form/main_form.h"

namespace orvanta {

void Test_Nach::Show_Question_Picture() {
    m_pictures.Show_Question_Picture(m_run.currentQuestion);
}

// Reveal_Effects at 1 or more turns the reveal effect on; the run's order step and offset go along
// with the question.
void Test_Nach::Show_Explanation_Picture() {
    m_pictures.Show_Explanation_Picture(m_run.currentQuestion, settings()[Reveal_Effects] >= 1,
                                        m_run.orderStep, m_run.orderOffset);
}

void Test_Nach::HScroll_T_Change(int value) {
    handle([&] { m_pictures.HScroll_T_Change(m_run.currentQuestion, value); });
}

// Scrolling and a finished change take the same path, so the panel gets one call per value
// whichever event brought it.
void Test_Nach::HScroll_T_Scroll(int value) {
    HScroll_T_Change(value);
}

void Test_Nach::VScroll_T_Change(int value) {
    handle([&] { m_pictures.VScroll_T_Change(m_run.currentQuestion, value); });
}

void Test_Nach::VScroll_T_Scroll(int value) {
    VScroll_T_Change(value);
}

void Test_Nach::Picture_T_Click() {
    handle([&] { m_pictures.Picture_T_Click(m_run.currentQuestion); });
}

void Test_Nach::Timer2_Timer() {
    handle([&] { m_pictures.Timer2_Timer(m_run.currentQuestion); });
}

} // namespace orvanta
