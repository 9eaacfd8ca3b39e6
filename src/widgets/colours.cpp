#include "colours.h"

#include <QApplication>
#include <QPalette>

namespace orvanta {

QColor toQColor(ColourValue value) {
    if (value >= 0)
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    const QPalette p = QApplication::palette();
    switch (value & 0xFF) {
    case 5: // window background
        return p.color(QPalette::Base);
    case 8: // window text
        return p.color(QPalette::Text);
    case 15: // button face
        return p.color(QPalette::Button);
    case 18: // button text
        return p.color(QPalette::ButtonText);
    default:
        return p.color(QPalette::Window);
    }
}

QFont toQFont(const FontSpec& f) {
    QFont font(f.name);
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

} // namespace orvanta
