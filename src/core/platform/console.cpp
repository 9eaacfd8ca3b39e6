#include "platform/console.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <cstdio>
#include <cstdlib>
#include <windows.h>
#endif

namespace orvanta::platform {

#ifdef Q_OS_WIN

namespace {

UINT g_earlierCodePage = 0;

void restoreCodePage() {
    SetConsoleOutputCP(g_earlierCodePage);
}

bool isConsole(DWORD which) {
    const HANDLE h = GetStdHandle(which);
    DWORD mode = 0;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

bool hasStream(DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE;
}

} // namespace

void prepareConsole(bool borrow) {
    // A windowed program started from a command prompt has no standard output; one whose output
    // is redirected has it already and keeps it.
    if (borrow && !hasStream(STD_OUTPUT_HANDLE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        // Failing, the text is lost as it was before.
        (void)std::freopen("CONOUT$", "w", stdout);
        (void)std::freopen("CONOUT$", "w", stderr);
    }
    if (g_earlierCodePage != 0 || !(isConsole(STD_OUTPUT_HANDLE) || isConsole(STD_ERROR_HANDLE)))
        return;
    g_earlierCodePage = GetConsoleOutputCP();
    if (g_earlierCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit(restoreCodePage);
}

#else

void prepareConsole(bool) {}

#endif

} // namespace orvanta::platform
