// Start-up as the student sees it, measured from outside the program: from just before the
// process is spawned to the moment its main window is on the screen AND fully painted.
//
//   orvanta-first-paint [--title TEXT] [--settle MS] [--timeout MS] PROGRAM [ARGS...]
//
// Watches the X server, not the program: the root window's substructure events tell when a
// top-level window of the child (by _NET_WM_PID) is mapped, and a DAMAGE object on the root
// window reports every drawing on the screen; the window counts as painted once the drawing
// after its map has covered all of it. Times come from CLOCK_MONOTONIC, taken as each event is
// read while this program does nothing but wait for it.
//
// Prints one line: milliseconds to the map, milliseconds to the full paint, the CPU time the
// child has used by then (ms, all threads), and its peak resident memory in KiB after it has
// run --settle milliseconds more (default 0). The
// child is then ended with SIGTERM. Exit status 1, with a reason on stderr, when the window
// does not appear in time or the child ends first.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

long cardinalProperty(Display* dpy, Window w, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(dpy, w, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            value = long(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return value;
}

std::string windowTitle(Display* dpy, Window w) {
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

// CPU time of all the child's threads so far, those already ended included, in ms, from the
// scheduler's nanosecond count: unlike the wall time it hardly moves when other programs load
// the machine.
double cpuMs(pid_t pid) {
    clockid_t clock{};
    timespec ts{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0)
        return -1;
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

long peakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

void endChild(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

int usage() {
    std::fprintf(stderr, "usage: orvanta-first-paint [--title TEXT] [--settle MS] [--timeout MS] "
                         "PROGRAM [ARGS...]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    std::string title;
    int settleMs = 0;
    int timeoutMs = 20000;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        const std::string opt = argv[i];
        if (i + 1 >= argc)
            return usage();
        if (opt == "--title")
            title = argv[++i];
        else if (opt == "--settle")
            settleMs = std::atoi(argv[++i]);
        else if (opt == "--timeout")
            timeoutMs = std::atoi(argv[++i]);
        else
            return usage();
    }
    if (i >= argc)
        return usage();

    // A server still busy with the last run's client may turn a connection away for a moment.
    Display* dpy = XOpenDisplay(nullptr);
    for (int tries = 0; !dpy && tries < 50; ++tries) {
        usleep(100000);
        dpy = XOpenDisplay(nullptr);
    }
    if (!dpy) {
        std::fprintf(stderr, "first-paint: no X display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first-paint: the X server has no DAMAGE extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(dpy);
    const Atom wmPid = XInternAtom(dpy, "_NET_WM_PID", False);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    // On the root window the damage covers every window on the screen, so no drawing of the
    // child can slip past between its window's creation and a watch set on it.
    const Damage damage = XDamageCreate(dpy, root, XDamageReportRawRectangles);
    XSync(dpy, False);
    while (XPending(dpy)) {
        XEvent stale;
        XNextEvent(dpy, &stale);
    }

    const double start = nowMs();
    // The child's output would mix with the figures on stdout.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[i], &files, nullptr, argv + i, environ);
    posix_spawn_file_actions_destroy(&files);
    if (int err = spawned) {
        std::fprintf(stderr, "first-paint: cannot start %s: %s\n", argv[i], std::strerror(err));
        return 1;
    }

    Window target = None;
    XRectangle area{};
    Region covered = XCreateRegion();
    double mappedAt = -1;
    double paintedAt = -1;
    double paintCpu = -1;
    const int fd = ConnectionNumber(dpy);
    while (paintedAt < 0) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "first-paint: %s ended before its window was painted\n", argv[i]);
            return 1;
        }
        const double left = start + timeoutMs - nowMs();
        if (left <= 0) {
            std::fprintf(stderr, "first-paint: no painted window of %s within %d ms\n", argv[i],
                         timeoutMs);
            endChild(child);
            return 1;
        }
        if (!XPending(dpy)) {
            pollfd p{fd, POLLIN, 0};
            // Wakes now and then to notice a child that has ended.
            poll(&p, 1, std::min(50, int(left) + 1));
            if (!XPending(dpy))
                continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        const double at = nowMs();
        if (ev.type == MapNotify && target == None && !ev.xmap.override_redirect &&
            cardinalProperty(dpy, ev.xmap.window, wmPid) == long(child) &&
            (title.empty() || windowTitle(dpy, ev.xmap.window).find(title) != std::string::npos)) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(dpy, ev.xmap.window, &a))
                continue;
            target = ev.xmap.window;
            mappedAt = at;
            area = XRectangle{short(a.x + a.border_width), short(a.y + a.border_width),
                              (unsigned short)a.width, (unsigned short)a.height};
        } else if (ev.type == ConfigureNotify && ev.xconfigure.window == target) {
            // Drawing before a move or resize does not count towards the window as it stands.
            area = XRectangle{short(ev.xconfigure.x + ev.xconfigure.border_width),
                              short(ev.xconfigure.y + ev.xconfigure.border_width),
                              (unsigned short)ev.xconfigure.width,
                              (unsigned short)ev.xconfigure.height};
            XDestroyRegion(covered);
            covered = XCreateRegion();
        } else if (ev.type == damageEvent + XDamageNotify && target != None) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
            XRectangle r = d.area;
            XUnionRectWithRegion(&r, covered, covered);
            if (XRectInRegion(covered, area.x, area.y, area.width, area.height) == RectangleIn) {
                paintedAt = at;
                paintCpu = cpuMs(child);
            }
        }
    }
    XDamageDestroy(dpy, damage);
    XDestroyRegion(covered);
    XCloseDisplay(dpy);

    if (settleMs > 0)
        usleep(useconds_t(settleMs) * 1000);
    const long peak = peakKib(child);
    endChild(child);
    std::printf("%.2f %.2f %.2f %ld\n", mappedAt - start, paintedAt - start, paintCpu, peak);
    return 0;
}
