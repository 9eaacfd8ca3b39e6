#pragma once
// A file a running program keeps open as a sign that it runs, told apart from the same file
// left behind by a program that was killed or lost its power: the two look alike on the disk.
//
// On Windows an open file cannot be deleted: Qt opens files without letting others delete
// them, on a local disk and on a shared folder alike. Elsewhere an open file can be deleted,
// so the holder also takes an advisory lock on it, which another program sees and which goes
// with the holder however it ends.

#include <QFile>
#include <QString>

namespace orvanta::platform {

// Marks the open file as held by this program for as long as it stays open. False when the
// system cannot mark it (a folder shared without locks); the file is still open.
bool holdOpenFile(QFile& file);

enum class RemoveOutcome {
    Removed,
    Held,    // a running program holds the file: nothing was done
    Changed, // the file is no longer empty, or no longer there: nothing was done
    Failed,
};

// Removes the file at path if no program holds it and it is still empty. *why is the system's
// reason in Bulgarian when it failed.
RemoveOutcome removeEmptyUnlessHeld(const QString& path, QString* why);

// Whether a running program holds the file at path (false when it is not there).
bool isHeld(const QString& path);

} // namespace orvanta::platform
