// The picture panel and the reveal of explanation pictures.

#include "form/main_form.h"
#include "ui/picture_panel.h"
#include "ui/reveal.h"
#include "ui/reveal_tables.h"

namespace orvanta {

PictureState Test_Nach::initialPictureState() {
    // The effect count is static data of the program; reading it with the window keeps a
    // reveal from ever dividing by an unread count.
    PictureState s;
    s.effectCount = RevealTables::builtIn().effectCount();
    return s;
}

const BankPicture* Test_Nach::currentPicture() const {
    const int q = m_run.currentQuestion;
    switch (m_pictures.pictureMode) {
    case PictureState::QuestionPicture:
        return m_bank.questionPicture(q);
    case PictureState::ExplanationPicture:
        return m_bank.explanationPicture(q);
    default:
        return nullptr;
    }
}

void Test_Nach::Show_Question_Picture() {
    Stop_Reveal();
    PicturePanel panel(m_model);
    panel.panel().visible = false;
    m_pictures.pictureMode = PictureState::NoPicture;
    if (!(m_bank.questionPictureFlag(m_run.currentQuestion) > 0))
        return;
    m_pictures.pictureMode = PictureState::QuestionPicture;
    Load_Panel_Picture();
    Draw_Panel();
    panel.panel().visible = true;
}

void Test_Nach::Show_Explanation_Picture() {
    const int q = m_run.currentQuestion;
    quint8 mode = PictureState::NoPicture;
    if (m_bank.questionPictureFlag(q) > 0)
        mode = PictureState::QuestionPicture;
    if (m_bank.explanationPictureFlag(q) > 0)
        mode = PictureState::ExplanationPicture;
    m_pictures.pictureMode = mode;
    PicturePanel panel(m_model);
    if (mode == PictureState::NoPicture) {
        panel.panel().visible = false;
        return;
    }
    if (mode == PictureState::QuestionPicture)
        return;
    if (settings()[Reveal_Effects] < 1) {
        Load_Panel_Picture();
        Draw_Panel();
        panel.panel().visible = true;
    } else {
        Start_Reveal();
    }
}

void Test_Nach::Load_Panel_Picture() {
    // A flag above 0 without its picture is a fault of the bank, which the build refuses.
    if (const BankPicture* picture = currentPicture())
        PicturePanel(m_model).load(*picture);
}

void Test_Nach::Draw_Panel() {
    if (const BankPicture* picture = currentPicture())
        PicturePanel(m_model).draw(*picture);
}

void Test_Nach::HScroll_T_Change(int value) {
    handle([&] {
        PicturePanel(m_model).hScroll().scrollValue = value;
        if (m_pictures.pictureMode != PictureState::NoPicture)
            Draw_Panel();
    });
}

void Test_Nach::HScroll_T_Scroll(int value) {
    HScroll_T_Change(value);
}

void Test_Nach::VScroll_T_Change(int value) {
    handle([&] {
        PicturePanel(m_model).vScroll().scrollValue = value;
        if (m_pictures.pictureMode != PictureState::NoPicture)
            Draw_Panel();
    });
}

void Test_Nach::VScroll_T_Scroll(int value) {
    VScroll_T_Change(value);
}

void Test_Nach::Picture_T_Click() {
    handle([&] { Open_Picture_Viewer(); });
}

void Test_Nach::Open_Picture_Viewer() {
    const BankPicture* picture = currentPicture();
    if (!picture)
        return;
    if (PicturePanel(m_model).fits(picture->box))
        return;
    const PictureViewerGeometry g = pictureViewerGeometry(picture->box);
    m_host.showPictureViewer(picture->path, g.box, g.window);
    Draw_Panel();
}

void Test_Nach::Start_Reveal() {
    m_pictures.revealEffect = reveal::chooseEffect(m_run.orderStep, m_run.orderOffset,
                                                   m_run.currentQuestion, m_pictures.effectCount);
    PicturePanel panel(m_model);
    panel.clear();
    m_model.Timer1.enabled = false;
    m_model.Timer2.enabled = true;
    m_pictures.revealStep = 0;
    m_pictures.revealRunning = true;
    m_pictures.revealStartPeriod = m_model.Timer2.interval;
    revealTick();
    panel.panel().visible = true;
}

void Test_Nach::Timer2_Timer() {
    handle([&] { revealTick(); });
}

void Test_Nach::revealTick() {
    if (!m_model.Timer2.enabled)
        return;
    PicturePanel panel(m_model);
    m_model.control(Role::NextButton).enabled = false;
    panel.hScroll().enabled = false;
    panel.vScroll().enabled = false;
    panel.panel().enabled = false;
    if (m_pictures.revealStep > 0)
        Draw_Reveal_Cell(quint8(m_pictures.revealStep));
    ++m_pictures.revealStep;
    m_model.Timer2.interval = reveal::nextPeriod(m_model.Timer2.interval, m_pictures.revealStep);
}

void Test_Nach::Draw_Reveal_Cell(quint8 k) {
    PicturePanel panel(m_model);
    if (const BankPicture* picture = m_bank.explanationPicture(m_run.currentQuestion)) {
        const reveal::CellSize cell =
            reveal::cellSize(panel.panel().width, panel.panel().height, picture->box.outerWidth,
                             picture->box.outerHeight);
        const int p = RevealTables::builtIn().positionOf(m_pictures.revealEffect, k);
        const qreal x = qreal(p % 10) * cell.width;
        const qreal y = qreal(p / 10) * cell.height;
        panel.copy(*picture, QRectF(x, y, cell.width, cell.height),
                   QPointF(x + panel.vScroll().width, y + panel.hScroll().height));
    }
    if (k == 100)
        Finish_Reveal();
}

void Test_Nach::Finish_Reveal() {
    m_model.Timer2.enabled = false;
    m_model.Timer1.enabled = true;
    PicturePanel panel(m_model);
    panel.hScroll().enabled = true;
    panel.vScroll().enabled = true;
    panel.panel().enabled = true;
    m_pictures.revealRunning = false;
    Load_Panel_Picture();
    Draw_Panel();
}

void Test_Nach::Stop_Reveal() {
    if (!m_pictures.revealRunning)
        return;
    m_pictures.revealRunning = false;
    m_model.Timer2.enabled = false;
    // The clock is left as a finished reveal would have left it, so a reveal cut short does
    // not slow down the next one.
    m_model.Timer2.interval = m_pictures.revealStartPeriod + reveal::kPeriodStep;
    m_model.Timer1.enabled = true;
    PicturePanel panel(m_model);
    panel.hScroll().enabled = true;
    panel.vScroll().enabled = true;
    panel.panel().enabled = true;
}

} // namespace orvanta
