/*
 * Appends the Windows program suffix to a base name only on Windows.
 */
#include "platform/executable.h"

namespace orvanta::platform {

QString executableName(const QString& base) {
#ifdef Q_OS_WIN
    return base + QStringLiteral(".exe");
#else
    return base;
#endif
}

} // namespace orvanta::platform
