#pragma once
// The system's word that the desktop session is ending, delivered to the event loop: SIGTERM,
// SIGHUP and SIGINT on Unix, WM_ENDSESSION on Windows.

#include <functional>
#include <memory>

namespace orvanta::platform {

// While it exists, the news runs onEnd from the event loop that is running at the time (a
// message box's or a menu's loop included), never from inside a signal handler. One watcher
// at a time. Once a signal has come, later ones are ignored for the rest of the process, so
// that a second one cannot cut the orderly end short.
class SessionEndWatcher {
public:
    explicit SessionEndWatcher(std::function<void()> onEnd);
    ~SessionEndWatcher();

    SessionEndWatcher(const SessionEndWatcher&) = delete;
    SessionEndWatcher& operator=(const SessionEndWatcher&) = delete;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace orvanta::platform
