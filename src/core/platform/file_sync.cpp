#include "platform/file_sync.h"

#include <QStorageInfo>
#include <algorithm>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace orvanta::platform {

bool syncToDisk(QFileDevice& file) {
    if (!file.flush())
        return false;
    const int fd = file.handle();
    if (fd < 0)
        return false;
#ifdef Q_OS_WIN
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) != 0;
#else
    // A special file or share that cannot sync at all has still taken the bytes.
    return ::fsync(fd) == 0 || errno == EINVAL;
#endif
}

bool outOfSpace(const QString& folder, const QString& errorText) {
    if (!errorText.isEmpty()) {
#ifdef Q_OS_WIN
        for (const DWORD code : {DWORD(ERROR_DISK_FULL), DWORD(ERROR_HANDLE_DISK_FULL)}) {
            if (errorText == qt_error_string(int(code)))
                return true;
        }
#else
        // Qt words some errors itself and leaves others to the C library, which may speak the
        // user's language.
        if (errorText == qt_error_string(ENOSPC) ||
            errorText == QString::fromLocal8Bit(std::strerror(ENOSPC)))
            return true;
#endif
    }
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0 &&
           storage.bytesAvailable() < std::max(storage.blockSize(), 1);
}

} // namespace orvanta::platform
