#include "platform/file_hold.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvanta::platform {

#ifdef Q_OS_WIN

namespace {

std::wstring windowsName(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
}

} // namespace

bool holdOpenFile(QFile& file) {
    // Qt opens without FILE_SHARE_DELETE: the open file is held already.
    return file.isOpen();
}

RemoveOutcome removeEmptyUnlessHeld(const QString& path, QString* why) {
    const std::wstring name = windowsName(path);
    // Opened for deleting, and shared with nobody who writes or deletes: while a program holds
    // the file this fails, and while it is open here nobody can start holding it.
    const HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            return RemoveOutcome::Held;
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return RemoveOutcome::Changed;
        if (why)
            *why = error == ERROR_ACCESS_DENIED
                       ? QStringLiteral("няма право за изтриване на файла")
                       : QStringLiteral("системата не отвори файла (грешка %1)").arg(error);
        return RemoveOutcome::Failed;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h, &size) || size.QuadPart != 0) {
        CloseHandle(h);
        return RemoveOutcome::Changed;
    }
    // A read-only marker is deleted as the program deletes its files: attributes cleared first.
    FILE_BASIC_INFO basic{};
    if (GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic)) {
        basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        SetFileInformationByHandle(h, FileBasicInfo, &basic, sizeof basic);
    }
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    const bool deleted =
        SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition);
    const DWORD error = deleted ? 0 : GetLastError();
    CloseHandle(h);
    if (deleted)
        return RemoveOutcome::Removed;
    if (why)
        *why = error == ERROR_ACCESS_DENIED
                   ? QStringLiteral("няма право за изтриване на файла")
                   : QStringLiteral("системата не изтри файла (грешка %1)").arg(error);
    return RemoveOutcome::Failed;
}

bool isHeld(const QString& path) {
    const std::wstring name = windowsName(path);
    const HANDLE h = CreateFileW(name.c_str(), DELETE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

#else

namespace {

// Whether a lock of another open file (of any program, this one too) is on fd's file. flock
// locks belong to the open file, so two opens in one program see each other's, and NFS and
// SMB mounts carry them to the server.
bool lockedElsewhere(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return false;
    // A folder that keeps no locks tells nothing: the teacher's confirmation has to.
    return errno == EWOULDBLOCK;
}

} // namespace

bool holdOpenFile(QFile& file) {
    const int fd = file.handle();
    return fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0;
}

RemoveOutcome removeEmptyUnlessHeld(const QString& path, QString* why) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return RemoveOutcome::Changed;
        if (why)
            *why = errno == EACCES ? QStringLiteral("няма право за четене на файла")
                                   : QStringLiteral("системата не отвори файла");
        return RemoveOutcome::Failed;
    }
    RemoveOutcome outcome = RemoveOutcome::Removed;
    struct stat opened {};
    struct stat named {};
    if (lockedElsewhere(fd)) {
        outcome = RemoveOutcome::Held;
    } else if (::fstat(fd, &opened) != 0 || opened.st_size != 0 ||
               ::stat(name.constData(), &named) != 0 || named.st_ino != opened.st_ino ||
               named.st_dev != opened.st_dev) {
        // Filled by an orderly end, or replaced by a new run, since it was listed.
        outcome = RemoveOutcome::Changed;
    } else if (::unlink(name.constData()) != 0) {
        if (why)
            *why = errno == EACCES || errno == EPERM
                       ? QStringLiteral("няма право за изтриване в папката")
                       : QStringLiteral("системата не изтри файла");
        outcome = RemoveOutcome::Failed;
    }
    // Closing lets go of the lock taken here.
    ::close(fd);
    return outcome;
}

bool isHeld(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = lockedElsewhere(fd);
    ::close(fd);
    return held;
}

#endif

} // namespace orvanta::platform
