#pragma once
// The pictures of a run on the panel Picture_T: the question's picture, the explanation's
// shown at once or revealed cell by cell on the reveal clock Timer2, the scroll bars and the
// full-size viewer. It works on the window model; every call names the question on screen.

#include "bank/test_bank.h"
#include "ui/host.h"
#include "ui/picture_panel.h"
#include "window/window_model.h"

namespace orvanta {

class PictureShow {
public:
    PictureShow(WindowModel& model, const TestBank& bank, Host& host);

    const PictureState& state() const { return m_state; }

    // The picture of question q (0 for the title picture), or the panel hidden when it has
    // none. A running reveal ends first, so it never draws over another question's picture.
    void Show_Question_Picture(int q);
    // "Обясни" on question q: its explanation picture, drawn at once or revealed, with an
    // effect that follows from the question and the run's order. With only a question
    // picture the panel stays as it is; with neither it is hidden.
    void Show_Explanation_Picture(int q, bool reveal, quint8 orderStep, quint8 orderOffset);
    // A scroll bar of the panel has a new value.
    void HScroll_T_Change(int q, int value);
    void VScroll_T_Change(int q, int value);
    // A click on the panel: the full-size viewer, unless the panel is larger than the picture
    // both ways.
    void Picture_T_Click(int q);
    // One tick of the reveal clock.
    void Timer2_Timer(int q);
    // Ends a running reveal without drawing the rest: the test clock, the scroll bars and the
    // panel come back as at its finish; nothing happens when no reveal runs.
    void Stop_Reveal();

private:
    const BankPicture* currentPicture(int q) const;
    void Load_Panel_Picture(int q);
    void Draw_Panel(int q);
    void Start_Reveal(int q, quint8 orderStep, quint8 orderOffset);
    void revealTick(int q);
    void Draw_Reveal_Cell(int q, quint8 k);
    void Finish_Reveal(int q);

    WindowModel& m_model;
    const TestBank& m_bank;
    Host& m_host;
    PictureState m_state;
};

} // namespace orvanta
