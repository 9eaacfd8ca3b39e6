#pragma once
// Why a file could not be opened, read or written, in the teacher's words. Qt's own words are
// English and name no cause it cannot see ("No such file or directory" for a missing folder
// on the way); these are found from the error Qt reports and from what is on the disk: a
// missing file or folder is called missing, a folder is named a folder, rights are rights.

#include <QFileDevice>
#include <QString>

namespace orvanta::platform {

enum class FileAccess { Read, Write };

// The reason, without the file's name (the caller names it), after an operation on file
// failed: "файлът липсва", "папката „/home/ana/TEST“ липсва", "няма право за запис в папката
// „…“", "дискът е пълен".
QString fileProblem(const QFileDevice& file, FileAccess access);

// The same for a path that is not there or cannot be used, before anything is opened: why
// path cannot be read as a file, or nothing when it can.
QString readProblem(const QString& path);

} // namespace orvanta::platform
