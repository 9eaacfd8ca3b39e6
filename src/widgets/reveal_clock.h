#pragma once
// Drives the core's reveal clock from a monotonic clock, so that a reveal lasts the sum of its
// periods however busy the machine is. The core changes the period on every tick; each tick is
// due one period after the tick before it was DUE, not after it was delivered, so lateness
// does not add up: a late wake-up delivers every tick that has come due, and the next wait is
// aimed at the next due time.

#include "window/window_model.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace orvanta {

class RevealClock : public QObject {
    Q_OBJECT
public:
    // tick runs once per due time. now gives monotonic milliseconds; the default is the
    // system's monotonic clock.
    explicit RevealClock(std::function<void()> tick, QObject* parent = nullptr,
                         std::function<qint64()> now = {});

    // Runs once after a catch-up that has delivered ticks, so that ticks which came due
    // together are drawn together.
    void setCaughtUp(std::function<void()> caughtUp) { m_caughtUp = std::move(caughtUp); }

    // Switches on, off or to another period as the model says. A period changed by a tick
    // of this clock counts from that tick's due time; one changed from elsewhere (a reveal
    // started over) counts from now, as does switching on.
    void follow(const TimerState& state);

    bool isRunning() const { return m_running; }
    // The period the clock is waiting out; the due time of the next tick minus that of the last.
    int period() const { return m_period; }
    // Monotonic milliseconds at which the last tick was due (while a tick runs, its own; before
    // the first, the start) and the next one is due; meaningless when switched off.
    qint64 lastDue() const { return m_lastDue; }
    qint64 nextDue() const { return m_lastDue + m_period; }
    qint64 delivered() const { return m_delivered; }
    // Milliseconds until the pending wait ends; −1 when switched off.
    int remainingWait() const { return m_running ? m_timer.remainingTime() : -1; }

    // Delivers every tick that has come due. The timer calls it; tests call it to step a
    // clock of their own.
    void catchUp();

private:
    void arm();

    std::function<void()> m_tick;
    std::function<void()> m_caughtUp;
    std::function<qint64()> m_now;
    QElapsedTimer m_monotonic;
    QTimer m_timer;
    qint64 m_lastDue = 0; // due time of the last tick delivered, or when the clock started
    qint64 m_delivered = 0;
    int m_period = 0;
    quint64 m_generation = 0;
    bool m_running = false;
    bool m_ticking = false;
};

} // namespace orvanta
