#include "platform/whole_file.h"

#include "platform/file_problem.h"

#include <QSaveFile>

namespace orvanta::platform {

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* why,
                    QFileDevice::Permissions permissions) {
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    if (ok && permissions != QFileDevice::Permissions())
        ok = file.setPermissions(permissions);
    if (ok && file.commit())
        return true;
    // The temporary file goes with the object: nothing of a half-written file stays.
    if (why)
        *why = fileProblem(file, FileAccess::Write);
    return false;
}

} // namespace orvanta::platform
