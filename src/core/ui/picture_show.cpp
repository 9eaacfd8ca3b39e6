/*
 * Drives the picture panel for PictureShow: currentPicture picks the bank's question or
 * explanation picture by m_state.pictureMode, and Load_Panel_Picture and Draw_Panel hand it to a
 * PicturePanel built fresh over the window model on each call. A reveal runs as Start_Reveal, then
 * one revealTick per Timer2_Timer, each tick drawing the cell of the step the last tick reached,
 * until step 100 calls Finish_Reveal; Stop_Reveal ends it early. While a reveal runs, Timer1 is
 * off and the next button, both scroll bars and the panel are disabled; both endings switch them
 * back on.
 */
#include "ui/picture_show.h"

#include "ui/picture_panel.h"
#include "ui/reveal.h"
#include "ui/reveal_tables.h"

namespace orvanta {

PictureShow::PictureShow(WindowModel& model, const TestBank& bank, Host& host)
    : m_model(model), m_bank(bank), m_host(host) {
    // The effect count is static data of the program; reading it with the window keeps a
    // reveal from ever dividing by an unread count.
    m_state.effectCount = RevealTables::builtIn().effectCount();
}

// Returns null in NoPicture mode, so loading, drawing and the click all do nothing when no picture
// is chosen.
const BankPicture* PictureShow::currentPicture(int q) const {
    switch (m_state.pictureMode) {
    case PictureState::QuestionPicture:
        return m_bank.questionPicture(q);
    case PictureState::ExplanationPicture:
        return m_bank.explanationPicture(q);
    default:
        return nullptr;
    }
}

void PictureShow::Show_Question_Picture(int q) {
    Stop_Reveal();
    PicturePanel panel(m_model);
    panel.panel().visible = false;
    // The mode is reset before the flag test, so for a question without a picture the panel stays
    // hidden and the scroll handlers draw nothing.
    m_state.pictureMode = PictureState::NoPicture;
    if (!(m_bank.questionPictureFlag(q) > 0))
        return;
    m_state.pictureMode = PictureState::QuestionPicture;
    Load_Panel_Picture(q);
    Draw_Panel(q);
    panel.panel().visible = true;
}

void PictureShow::Show_Explanation_Picture(int q, bool reveal, quint8 orderStep,
                                           quint8 orderOffset) {
    quint8 mode = PictureState::NoPicture;
    if (m_bank.questionPictureFlag(q) > 0)
        mode = PictureState::QuestionPicture;
    // The explanation flag is tested second, so it wins when both flags are set.
    if (m_bank.explanationPictureFlag(q) > 0)
        mode = PictureState::ExplanationPicture;
    m_state.pictureMode = mode;
    PicturePanel panel(m_model);
    if (mode == PictureState::NoPicture) {
        panel.panel().visible = false;
        return;
    }
    // The mode is recorded, but the panel keeps what it already shows.
    if (mode == PictureState::QuestionPicture)
        return;
    if (!reveal) {
        Load_Panel_Picture(q);
        Draw_Panel(q);
        panel.panel().visible = true;
    } else {
        Start_Reveal(q, orderStep, orderOffset);
    }
}

void PictureShow::Load_Panel_Picture(int q) {
    // A flag above 0 without its picture is a fault of the bank, which the build refuses.
    if (const BankPicture* picture = currentPicture(q))
        PicturePanel(m_model).load(*picture);
}

void PictureShow::Draw_Panel(int q) {
    if (const BankPicture* picture = currentPicture(q))
        PicturePanel(m_model).draw(*picture);
}

// The value is stored before drawing, because draw takes the scroll positions from the controls.
void PictureShow::HScroll_T_Change(int q, int value) {
    PicturePanel(m_model).hScroll().scrollValue = value;
    if (m_state.pictureMode != PictureState::NoPicture)
        Draw_Panel(q);
}

void PictureShow::VScroll_T_Change(int q, int value) {
    PicturePanel(m_model).vScroll().scrollValue = value;
    if (m_state.pictureMode != PictureState::NoPicture)
        Draw_Panel(q);
}

void PictureShow::Picture_T_Click(int q) {
    const BankPicture* picture = currentPicture(q);
    if (!picture)
        return;
    if (PicturePanel(m_model).fits(picture->box))
        return;
    const PictureViewerGeometry g = pictureViewerGeometry(picture->box);
    m_host.showPictureViewer(picture->path, g.box, g.window);
    Draw_Panel(q);
}

void PictureShow::Start_Reveal(int q, quint8 orderStep, quint8 orderOffset) {
    m_state.revealEffect =
        reveal::chooseEffect(orderStep, orderOffset, qint16(q), m_state.effectCount);
    PicturePanel panel(m_model);
    // The panel is cleared so that the cells appear one at a time over the background colour.
    panel.clear();
    m_model.Timer1.enabled = false;
    m_model.Timer2.enabled = true;
    m_state.revealStep = 0;
    m_state.revealRunning = true;
    // The period is taken before the first tick changes it; Stop_Reveal works out the finished
    // period from it.
    m_state.revealStartPeriod = m_model.Timer2.interval;
    // The first tick runs at once with step 0: it draws no cell, only locks the controls, moves
    // the step to 1 and raises the period by kPeriodStep.
    revealTick(q);
    panel.panel().visible = true;
}

void PictureShow::Timer2_Timer(int q) {
    revealTick(q);
}

void PictureShow::revealTick(int q) {
    // A tick that arrives after Timer2 was switched off changes nothing.
    if (!m_model.Timer2.enabled)
        return;
    PicturePanel panel(m_model);
    m_model.control(Role::NextButton).enabled = false;
    panel.hScroll().enabled = false;
    panel.vScroll().enabled = false;
    panel.panel().enabled = false;
    // A tick draws the cell of the step the previous tick reached, so steps 1..100 are drawn on
    // ticks 2..101.
    if (m_state.revealStep > 0)
        Draw_Reveal_Cell(q, quint8(m_state.revealStep));
    ++m_state.revealStep;
    m_model.Timer2.interval = reveal::nextPeriod(m_model.Timer2.interval, m_state.revealStep);
}

void PictureShow::Draw_Reveal_Cell(int q, quint8 k) {
    PicturePanel panel(m_model);
    if (const BankPicture* picture = m_bank.explanationPicture(q)) {
        const reveal::CellSize cell =
            reveal::cellSize(panel.panel().width, panel.panel().height, picture->box.outerWidth,
                             picture->box.outerHeight);
        const int p = RevealTables::builtIn().positionOf(m_state.revealEffect, k);
        // Positions run row by row over the 10 x 10 grid: p = 37 gives column 7 and row 3, so x is
        // 7 cell widths and y is 3 cell heights.
        const qreal x = qreal(p % 10) * cell.width;
        const qreal y = qreal(p / 10) * cell.height;
        // The target is shifted by the vertical bar's width and the horizontal bar's height, into
        // the corner that draw also uses.
        panel.copy(*picture, QRectF(x, y, cell.width, cell.height),
                   QPointF(x + panel.vScroll().width, y + panel.hScroll().height));
    }
    // Step 100 finishes the reveal even when the bank has no explanation picture for q.
    if (k == 100)
        Finish_Reveal(q);
}

void PictureShow::Finish_Reveal(int q) {
    m_model.Timer2.enabled = false;
    m_model.Timer1.enabled = true;
    PicturePanel panel(m_model);
    panel.hScroll().enabled = true;
    panel.vScroll().enabled = true;
    panel.panel().enabled = true;
    m_state.revealRunning = false;
    // The whole picture is loaded and drawn at the scroll positions, over the copied cells.
    Load_Panel_Picture(q);
    Draw_Panel(q);
}

void PictureShow::Stop_Reveal() {
    // Without this test, a call with no reveal running would reset Timer2's period from an old
    // start period.
    if (!m_state.revealRunning)
        return;
    m_state.revealRunning = false;
    m_model.Timer2.enabled = false;
    // The clock is left as a finished reveal would have left it, so a reveal cut short does
    // not slow down the next one.
    m_model.Timer2.interval = m_state.revealStartPeriod + reveal::kPeriodStep;
    m_model.Timer1.enabled = true;
    PicturePanel panel(m_model);
    panel.hScroll().enabled = true;
    panel.vScroll().enabled = true;
    panel.panel().enabled = true;
}

} // namespace orvanta
