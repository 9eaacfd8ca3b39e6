#include "platform/console.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace orvanta::platform {

#ifdef Q_OS_WIN

namespace {

UINT g_earlierCodePage = 0;
bool g_codePageChanged = false;

void restoreCodePage() {
    if (g_codePageChanged)
        SetConsoleOutputCP(g_earlierCodePage);
    g_codePageChanged = false;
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
    if (g_earlierCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        g_codePageChanged = true;
        std::atexit(restoreCodePage);
    }
}

void endProcess(int code) {
    std::fflush(nullptr);
    restoreCodePage();
    std::_Exit(code);
}

#else

void prepareConsole(bool) {}

void endProcess(int code) {
    std::exit(code);
}

#endif

} // namespace orvanta::platform
