#pragma once
// Bulgarian text on a Windows console. The programs print UTF-8, which a file, a pipe and a
// Linux terminal take as it is; a Windows console shows its own code page (866 on a Bulgarian
// system) unless it is told the text is UTF-8.

namespace orvanta::platform {

// Tells a Windows console that standard output and error are UTF-8 for as long as the program
// runs (the console's code page is put back at the exit). A windowed program, which has no
// console of its own, first takes the one it was started from when borrow is true, so that its
// --help reaches the command prompt. Does nothing where text needs nothing.
void prepareConsole(bool borrow);

// Ends a windowed program with code once its application object is gone and everything it
// writes is closed. On Windows the C runtime's exit handlers are skipped: one of them deletes
// the C++ runtime's key for thread-local objects, and winpthreads can wait for ever on that
// key's lock once worker threads that held such objects (Qt's thread pool running a regular
// expression, the animation timers) have ended; the window is gone and the process stays.
// Standard output and error are flushed and the console's code page put back first.
[[noreturn]] void endProcess(int code);

} // namespace orvanta::platform
