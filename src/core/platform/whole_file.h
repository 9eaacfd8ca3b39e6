#pragma once
// Writing a file whole or not at all, as every writer of the project does: the bytes go to a
// temporary file beside it, pushed to the disk, which takes the file's name only once all of
// them are there. A reader never meets half a file, and a failed write leaves the old one.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace orvanta::platform {

// Writes bytes as the file path; with permissions, the file gets them too. False, with the
// reason in the teacher's words in *why, when it could not be written; the file is then as it was.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* why,
                    QFileDevice::Permissions permissions = {});

} // namespace orvanta::platform
