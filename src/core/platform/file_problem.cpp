/*
 * Turns a failed Qt file operation, or a path about to be read, into a Bulgarian reason, first
 * from the error Qt recorded and then from the disk itself. Open errors and unexplained ones fall
 * to openProblem, which checks the path from the plainest cause down. Write errors ask outOfSpace
 * before blaming the disk.
 */
#include "platform/file_problem.h"

#include "platform/file_sync.h"

#include <QDir>
#include <QFileInfo>

namespace orvanta::platform {

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The nearest folder on the way to path that is missing, or nothing when its folder is there.
QString missingFolder(const QString& path) {
    // Walks up from the file's folder, so the result is the missing folder nearest the root: for
    // /a/b/c/f with only /a present it visits /a/b/c, then /a/b, and returns /a/b.
    QString folder = QFileInfo(path).absolutePath();
    QString missing;
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        missing = folder;
        const QString up = QFileInfo(folder).absolutePath();
        if (up == folder)
            break;
        folder = up;
    }
    return missing;
}

QString openProblem(const QString& path, FileAccess access) {
    const QFileInfo info(path);
    // Each check returns the first cause found: an empty name, a folder in place of the file, a
    // missing folder on the way, and only then the file itself.
    if (path.isEmpty())
        return QStringLiteral("не е дадено име на файл");
    if (info.isDir())
        return QStringLiteral("това е папка, а не файл");
    if (const QString folder = missingFolder(path); !folder.isEmpty())
        return QStringLiteral("папката „%1“ липсва").arg(native(folder));
    if (!info.exists()) {
        if (access == FileAccess::Read)
            return QStringLiteral("файлът липсва");
        if (!QFileInfo(info.absolutePath()).isWritable())
            return QStringLiteral("няма право за запис в папката „%1“")
                .arg(native(info.absolutePath()));
        return QStringLiteral("файлът не може да се създаде");
    }
    if (access == FileAccess::Read && !info.isReadable())
        return QStringLiteral("няма право за четене на файла");
    if (access == FileAccess::Write && !info.isWritable())
        return QStringLiteral("файлът е само за четене или няма право за запис в него");
    // A writable file can still fail when its folder refuses writes, as a writer putting a
    // temporary file beside it needs the folder too.
    if (access == FileAccess::Write && !QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("няма право за запис в папката „%1“")
            .arg(native(info.absolutePath()));
    return QStringLiteral("файлът е зает от друга програма или системата не го отвори");
}

} // namespace

QString fileProblem(const QFileDevice& file, FileAccess access) {
    const QString path = file.fileName();
    switch (file.error()) {
    case QFileDevice::NoError:
    case QFileDevice::OpenError:
        return openProblem(path, access);
    case QFileDevice::ReadError:
        return QStringLiteral("грешка при четенето (повреден диск или прекъсната връзка)");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        // A full disk is sought first by Qt's error text and by free space in the file's folder,
        // before the error code decides.
        if (outOfSpace(QFileInfo(path).absolutePath(), file.errorString()))
            return QStringLiteral("дискът е пълен");
        return file.error() == QFileDevice::ResourceError
                   ? QStringLiteral("системата няма средства за записа (пълен ли е дискът?)")
                   : QStringLiteral("грешка при записа (повреден диск или прекъсната връзка)");
    case QFileDevice::PermissionsError:
        return QStringLiteral("правата на файла не могат да се сменят");
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
        return QStringLiteral("старият файл не може да се замени: зает ли е от друга програма, "
                              "или е само за четене?");
    case QFileDevice::AbortError:
        return QStringLiteral("записът е прекъснат");
    default:
        break;
    }
    if (const QString problem = readProblem(path); !problem.isEmpty())
        return problem;
    return access == FileAccess::Read ? QStringLiteral("файлът не може да се прочете")
                                      : QStringLiteral("файлът не може да се запише");
}

QString readProblem(const QString& path) {
    const QFileInfo info(path);
    // A readable regular file yields an empty string; anything else is explained as a read.
    if (info.isFile() && info.isReadable())
        return {};
    return openProblem(path, FileAccess::Read);
}

} // namespace orvanta::platform
