#pragma once
// Registration of the student: the name box and the two combo boxes of class and number.

#include <QString>

namespace orvanta {

// The name a run takes when registration is not required and the name box is empty.
inline const QString kAnonymousName = QStringLiteral("Анонимен");

// 0 when name, number and class are all filled in; otherwise, walking the fields in the
// window's order (name, number, class), 1 when the last empty one is a combo box (number or
// class) and 2 when it is the name box.
quint8 checkRegistration(const QString& name, const QString& number, const QString& klass);

} // namespace orvanta
