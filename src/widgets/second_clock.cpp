/*
 * follow() turns the clock on, off or to a new interval, and start() counts from m_now(). Each
 * wait aims at startedAt plus (delivered + 1) intervals, so late wake-ups do not shift the phase.
 * catchUp() delivers the whole intervals elapsed. m_generation changes on each start and stop, so
 * a tick that restarts or stops the clock ends the loop.
 */
#include "second_clock.h"

#include <algorithm>

namespace orvanta {

SecondClock::SecondClock(std::function<void()> tick, QObject* parent, std::function<qint64()> now)
    : QObject(parent), m_tick(std::move(tick)), m_now(std::move(now)) {
    if (!m_now) {
        m_monotonic.start();
        m_now = [this] { return m_monotonic.elapsed(); };
    }
    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SecondClock::catchUp);
}

void SecondClock::follow(const TimerState& state) {
    if (state.enabled && state.interval > 0) {
        if (!m_running || state.interval != m_interval)
            start(state.interval);
    } else if (m_running) {
        m_running = false;
        ++m_generation;
        m_timer.stop();
    }
}

void SecondClock::start(int interval) {
    m_running = true;
    ++m_generation;
    m_interval = interval;
    m_startedAt = m_now();
    m_delivered = 0;
    arm();
}

void SecondClock::arm() {
    const qint64 boundary = m_startedAt + (m_delivered + 1) * m_interval;
    m_timer.start(int(std::max<qint64>(0, boundary - m_now())));
}

void SecondClock::catchUp() {
    if (!m_running)
        return;
    const quint64 generation = m_generation;
    // Whole intervals since the start, rounded down; follow() passes only positive intervals.
    // Example: interval 1000, started at 0, now 3500: due is 3, three ticks run, then a 500 ms
    // wait for 4000.
    const qint64 due = (m_now() - m_startedAt) / m_interval;
    while (m_running && generation == m_generation && m_delivered < due) {
        ++m_delivered;
        // Armed before the tick runs: a tick may hold a message box open, and the clock goes
        // on inside it.
        arm();
        m_tick();
    }
    // Woken before a boundary with nothing delivered, the spent single-shot timer is still idle,
    // so it is aimed at the same boundary again.
    if (m_running && generation == m_generation && !m_timer.isActive())
        arm();
}

} // namespace orvanta
