#pragma once
// How a program's file is named on this system.

#include <QString>

namespace orvanta::platform {

// base.exe on Windows, base itself elsewhere.
QString executableName(const QString& base);

} // namespace orvanta::platform
