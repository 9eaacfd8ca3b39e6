#pragma once
// What assistive technology is told about the main window's controls where Qt's own answer
// differs from what the window shows: combo boxes named by their purpose rather than by their
// text (Qt's choice on Unix), labels that carry a value, a picture panel that can be pressed.

#include <QString>

class QWidget;

namespace orvanta {

// Makes the window's own interfaces the ones Qt hands out for w; call before anything asks
// for w's interface, as Qt keeps the first one it made.
void useWindowAccessibility(QWidget* w);
// The value announced for a label of the window, beside its name; tells a listening tool
// when it changed.
void setAccessibleValue(QWidget* w, const QString& value);

} // namespace orvanta
