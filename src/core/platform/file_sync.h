#pragma once
// Pushing a file's written bytes through to the disk itself, so that a power cut after the
// call cannot take them back; and telling a full disk from other failures to write.

#include <QFileDevice>
#include <QString>

namespace orvanta::platform {

// Flushes Qt's buffer and the system's caches of an open file; false when the system refuses.
bool syncToDisk(QFileDevice& file);

// True when writing in folder failed for lack of room: errorText (a file's errorString(), or
// empty when there is none) is the system's text for a full disk, or the disk holding folder
// has not one block left.
bool outOfSpace(const QString& folder, const QString& errorText);

} // namespace orvanta::platform
