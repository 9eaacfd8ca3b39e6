#pragma once
// Pushing a file's written bytes through to the disk itself, so that a power cut after the
// call cannot take them back.

#include <QFileDevice>

namespace orvanta::platform {

// Flushes Qt's buffer and the system's caches of an open file; false when the system refuses.
bool syncToDisk(QFileDevice& file);

} // namespace orvanta::platform
