#pragma once
// Colour and font values of the window model as Qt values, and the palettes the windows paint
// their controls with.

#include "window/window_model.h"

#include <QColor>
#include <QFont>

class QWidget;

namespace orvanta {

// A system colour (negative value) is taken from the application palette.
QColor toQColor(ColourValue value);
QFont toQFont(const FontSpec& font);

// The share of the way from one colour to another.
QColor blend(const QColor& from, const QColor& to, double share);
// Black or white, whichever reads better on the background.
QColor readableOn(const QColor& back);

// A control of the main window in its colours. A locked control keeps its background and its
// ink goes halfway into it; an answer option's circle is the platform's white while it can be
// chosen.
void paintControl(QWidget* w, const Control& c);
// A widget of the colour and font dialog in one background and one text colour.
void paint(QWidget* w, const QColor& back, const QColor& text);

} // namespace orvanta
