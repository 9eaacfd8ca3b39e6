#include "window/panel_state.h"

#include <algorithm>

namespace orvanta {

void PanelState::reset(const QString& backgroundPicture) {
    background = backgroundPicture;
    copies.clear();
    ++generation;
}

void PanelState::add(const QString& picture, const QRectF& source, const QPointF& target) {
    PanelCopy c{picture, source, target, ++lastSerial};
    // Scrolling adds a panel-sized copy for every move of a bar: without this the list would
    // grow for as long as the student scrolls.
    const QRectF covers = c.targetRect();
    copies.erase(
        std::remove_if(copies.begin(), copies.end(),
                       [&](const PanelCopy& old) { return covers.contains(old.targetRect()); }),
        copies.end());
    copies.push_back(std::move(c));
}

} // namespace orvanta
