// Appearance and layout: colours and fonts from the appearance list, the colour and font
// dialog, and the proportional layout of the window.

#include "form/main_form.h"
#include "ui/appearance.h"

namespace orvanta {

void Test_Nach::Capture_Design_Colours() {
    captureDesignColours(m_model, m_bank);
    applyAppearance(m_bank, m_model);
}

void Test_Nach::mnu_cwiat_fint_Click() {
    handle([&] {
        if (!m_model.menu(MenuRole::ColourFont).enabled)
            return;
        m_cwiat.load();
        m_host.render();
        m_host.runColourFontDialog(m_cwiat);
        // The clock keeps ticking while the dialog is open and may have ended the program.
        if (m_ended)
            throw ProgramEnded();
        // However it closed, the dialog is unloaded: the next opening starts from the list.
        m_cwiat.unload();
        applyAppearance(m_bank, m_model);
    });
}

void Test_Nach::Record_Layout() {
    m_layout.Record_Layout(m_model, m_bank.answerCount());
    m_barGeometry = m_layout.initialBarGeometry(m_model.innerWidth, m_model.innerHeight,
                                                m_bank.questionCount(), timeLimitSeconds());
    m_barBaseWidth = m_model.innerWidth;
    m_barBaseHeight = m_model.innerHeight;
    for (int i = 0; i <= 6; ++i)
        m_barShapes[i] = geometryOf(m_model.Shape_Lenta(i));
}

void Test_Nach::setGeometry(Control& c, const QRectF& r) {
    c.left = float(r.left());
    c.top = float(r.top());
    c.width = float(r.width());
    c.height = float(r.height());
}

void Test_Nach::placeBarShapes() {
    if (m_barBaseWidth <= 0 || m_barBaseHeight <= 0)
        return;
    const double sx = m_model.innerWidth / m_barBaseWidth;
    const double sy = m_model.innerHeight / m_barBaseHeight;
    for (int i = 0; i <= 6; ++i) {
        const QRectF& r = m_barShapes[i];
        setGeometry(m_model.Shape_Lenta(i),
                    QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy));
    }
}

void Test_Nach::Form_Resize(float innerWidth, float innerHeight) {
    handle([&] {
        // A minimised window has no area to lay out; its controls wait for the restore.
        if (innerWidth <= 0 || innerHeight <= 0)
            return;
        m_model.innerWidth = innerWidth;
        m_model.innerHeight = innerHeight;
        m_layout.Form_Resize(m_model);
        placeBarShapes();
    });
}

} // namespace orvanta
