#pragma once
// Colour and font values of the window model as Qt values.

#include "window/window_model.h"

#include <QColor>
#include <QFont>

namespace orvanta {

// A system colour (negative value) is taken from the application palette.
QColor toQColor(ColourValue value);
QFont toQFont(const FontSpec& font);

} // namespace orvanta
