#include "platform/session_end.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <windows.h>
#endif

namespace orvanta::platform {

#if defined(Q_OS_UNIX)

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

// The write end of the watcher's pipe; -1 while there is none.
volatile std::sig_atomic_t g_wakeFd = -1;

// Only write(2) is safe here; the event loop does the rest when the byte arrives.
void noteSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // The pipe does not block: when it is full, the news is already waiting.
    [[maybe_unused]] const ssize_t written = ::write(g_wakeFd, &byte, 1);
    errno = savedErrno;
}

bool prepare(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
           ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

} // namespace

struct SessionEndWatcher::Private {
    std::function<void()> onEnd;
    int readFd = -1;
    int writeFd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::array<struct sigaction, kSignals.size()> previous{};
    bool installed = false;
    bool heard = false;
};

SessionEndWatcher::SessionEndWatcher(std::function<void()> onEnd) : d(std::make_unique<Private>()) {
    d->onEnd = std::move(onEnd);
    int fds[2];
    if (::pipe(fds) != 0)
        return; // without a pipe the signals keep their usual effect
    d->readFd = fds[0];
    d->writeFd = fds[1];
    if (!prepare(d->readFd) || !prepare(d->writeFd))
        return;
    g_wakeFd = d->writeFd;

    d->notifier = std::make_unique<QSocketNotifier>(d->readFd, QSocketNotifier::Read);
    QObject::connect(d->notifier.get(), &QSocketNotifier::activated, [p = d.get()] {
        char drained[16];
        while (::read(p->readFd, drained, sizeof drained) > 0) {
        }
        p->heard = true;
        p->onEnd();
    });

    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &d->previous[i]);
    d->installed = true;
}

SessionEndWatcher::~SessionEndWatcher() {
    if (d->installed) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], d->heard ? &ignore : &d->previous[i], nullptr);
    }
    g_wakeFd = -1;
    d->notifier.reset();
    for (int fd : {d->readFd, d->writeFd}) {
        if (fd >= 0)
            ::close(fd);
    }
}

#elif defined(Q_OS_WIN)

namespace {

// Windows ends the process soon after WM_ENDSESSION has been handled, so the program must be
// done by the time the filter returns. The query before it (WM_QUERYENDSESSION) reaches the
// program through Qt's session management; whatever that has left undone is done here.
class EndSessionFilter : public QAbstractNativeEventFilter {
public:
    explicit EndSessionFilter(const std::function<void()>& onEnd) : m_onEnd(onEnd) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType == "windows_generic_MSG") {
            const auto* msg = static_cast<const MSG*>(message);
            if (msg->message == WM_ENDSESSION && msg->wParam)
                m_onEnd();
        }
        return false; // Qt still does its own part
    }

private:
    const std::function<void()>& m_onEnd;
};

} // namespace

struct SessionEndWatcher::Private {
    std::function<void()> onEnd;
    std::unique_ptr<EndSessionFilter> filter;
};

SessionEndWatcher::SessionEndWatcher(std::function<void()> onEnd) : d(std::make_unique<Private>()) {
    d->onEnd = std::move(onEnd);
    d->filter = std::make_unique<EndSessionFilter>(d->onEnd);
    QCoreApplication::instance()->installNativeEventFilter(d->filter.get());
}

SessionEndWatcher::~SessionEndWatcher() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(d->filter.get());
}

#else

struct SessionEndWatcher::Private {};

SessionEndWatcher::SessionEndWatcher(std::function<void()>) : d(std::make_unique<Private>()) {}

SessionEndWatcher::~SessionEndWatcher() = default;

#endif

} // namespace orvanta::platform
