#pragma once
// Registration of the student: the name box and the two combo boxes of class and number.

#include "window/window_model.h"

namespace orvanta {

// The name a run takes when registration is not required and the name box is empty.
inline const QString kAnonymousName = QStringLiteral("Анонимен");

// 0 when name, number and class are all filled in; otherwise 1 when the last empty field
// found, in the window's order, is a combo box and 2 when it is the name box.
quint8 checkRegistration(const WindowModel& model);

} // namespace orvanta
