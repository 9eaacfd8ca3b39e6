#pragma once
// Drives the core's one-second clock from a monotonic clock, so that a run of many minutes
// lasts exactly as long on the wall: every elapsed whole period is delivered once, periods
// missed while the machine was busy are caught up, and the wait is always aimed at the next
// whole-period boundary since the clock was switched on.

#include "window/window_model.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace orvanta {

class SecondClock : public QObject {
    Q_OBJECT
public:
    // tick runs once per elapsed period. now gives monotonic milliseconds; the default is the
    // system's monotonic clock.
    explicit SecondClock(std::function<void()> tick, QObject* parent = nullptr,
                         std::function<qint64()> now = {});

    // Switches on, off or to another period as the model says. Switching on starts the
    // count of periods afresh; staying on keeps the phase.
    void follow(const TimerState& state);

    bool isRunning() const { return m_running; }
    qint64 delivered() const { return m_delivered; }
    // Milliseconds until the pending wait ends; −1 when switched off.
    int remainingWait() const { return m_running ? m_timer.remainingTime() : -1; }

    // Delivers every period that has elapsed and not been delivered yet. The timer calls it;
    // tests call it to step a clock of their own.
    void catchUp();

private:
    void start(int interval);
    void arm();

    std::function<void()> m_tick;
    std::function<qint64()> m_now;
    QElapsedTimer m_monotonic;
    QTimer m_timer;
    qint64 m_startedAt = 0;
    qint64 m_delivered = 0;
    int m_interval = 1000;
    quint64 m_generation = 0;
    bool m_running = false;
};

} // namespace orvanta
