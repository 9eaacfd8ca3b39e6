/*
 * Keeps the picture panel in the window model in step with a bank picture, through pointers to its
 * three controls taken at construction. load resets the panel to the picture and sizes both scroll
 * bars by how far the picture outgrows the panel. draw copies the scrolled part into the panel,
 * and fits tells whether the framed picture fits.
 */
#include "ui/picture_panel.h"

#include "bank/test_bank.h"
#include "text/numbers.h"
#include "window/window_model.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

PicturePanel::PicturePanel(WindowModel& model)
    : m_model(model), m_panel(&model.control(Role::PicturePanel)),
      m_hScroll(&model.control(Role::PictureHScroll)),
      m_vScroll(&model.control(Role::PictureVScroll)) {}

float PicturePanel::innerWidth() const {
    return m_panel->width - kPictureFrameTwips;
}

float PicturePanel::innerHeight() const {
    return m_panel->height - kPictureFrameTwips;
}

ScrollRange PicturePanel::scrollRange(double pictureInner, double panelInner) {
    const double d = pictureInner - panelInner;
    // Scrolling starts only past 10 twips: a picture 3000 wide in a 2500-wide panel gives maximum
    // 500 and a step of 50. A smaller overflow gives a default range.
    if (d > 10) {
        const int maximum = int(roundHalfEven(std::abs(d)));
        return {maximum, maximum / 10};
    }
    return {};
}

void PicturePanel::load(const BankPicture& picture) {
    m_model.panel.reset(picture.path);
    const ScrollRange h = scrollRange(picture.box.innerWidth, innerWidth());
    const ScrollRange v = scrollRange(roundHalfEven(picture.box.innerHeight), innerHeight());
    for (auto [bar, range] : {std::pair{m_hScroll, h}, std::pair{m_vScroll, v}}) {
        bar->scrollMin = 0;
        bar->scrollMax = range.maximum;
        bar->largeChange = range.change;
        bar->smallChange = range.change;
        // The current position is kept, but never past the new maximum.
        bar->scrollValue = std::min(bar->scrollValue, range.maximum);
    }
}

void PicturePanel::draw(const BankPicture& picture) {
    copy(picture,
         QRectF(m_hScroll->scrollValue, m_vScroll->scrollValue, innerWidth(), innerHeight()),
         QPointF(m_vScroll->width, m_hScroll->height));
}

void PicturePanel::clear() {
    m_model.panel.reset(QString());
}

void PicturePanel::copy(const BankPicture& picture, const QRectF& source, const QPointF& target) {
    m_model.panel.add(picture.path, source, target);
}

bool PicturePanel::fits(const PictureBox& box) const {
    return m_panel->width > box.outerWidth && m_panel->height > box.outerHeight;
}

PictureViewerGeometry pictureViewerGeometry(const PictureBox& box) {
    // The viewer box sits at 50, 50 twips, in a window 150 twips wider and 350 taller than the
    // framed picture.
    return {QRect(50, 50, box.outerWidth, box.outerHeight),
            QSize(box.outerWidth + 150, box.outerHeight + 350)};
}

} // namespace orvanta
