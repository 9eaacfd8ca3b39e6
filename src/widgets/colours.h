#pragma once
// Colour values of the window model as Qt colours.

#include "ui/window_model.h"

#include <QColor>

namespace orvanta {

// A system colour (negative value) is taken from the application palette.
QColor toQColor(ColourValue value);

} // namespace orvanta
