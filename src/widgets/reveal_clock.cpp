/*
 * follow() starts, stops or retimes a single-shot timer whose timeout runs catchUp(). catchUp()
 * delivers the ticks now due and re-arms the timer for the next due time. m_generation changes on
 * each restart and stop, so a tick that restarts the clock ends the catch-up in progress.
 * m_ticking marks a running tick, so a period set from inside it keeps that tick's due time.
 */
#include "reveal_clock.h"

#include <algorithm>

namespace orvanta {

RevealClock::RevealClock(std::function<void()> tick, QObject* parent, std::function<qint64()> now)
    : QObject(parent), m_tick(std::move(tick)), m_now(std::move(now)), m_timer(this) {
    if (!m_now) {
        m_monotonic.start();
        m_now = [this] { return m_monotonic.elapsed(); };
    }
    m_timer.setObjectName(QStringLiteral("Timer2"));
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RevealClock::catchUp);
}

void RevealClock::follow(const TimerState& state) {
    if (state.enabled && state.interval > 0) {
        if (m_running && state.interval == m_period)
            return;
        if (!m_running || !m_ticking) {
            // Switched on, or a reveal started over by the student: the count starts now.
            ++m_generation;
            m_running = true;
            m_lastDue = m_now();
            m_delivered = 0;
        }
        // Within a tick catchUp() arms the timer once the catch-up is over.
        m_period = state.interval;
        if (!m_ticking)
            arm();
    } else if (m_running) {
        m_running = false;
        ++m_generation;
        m_timer.stop();
    }
}

void RevealClock::arm() {
    m_timer.start(int(std::max<qint64>(0, nextDue() - m_now())));
}

void RevealClock::catchUp() {
    if (!m_running || m_ticking)
        return;
    const quint64 generation = m_generation;
    bool delivered = false;
    // Example: period 100, last due 0, woken at 250. The ticks due at 100 and 200 are delivered,
    // then arm() waits 50 ms for 300. A tick that sets the period to 50 makes 250 due at once.
    while (m_running && generation == m_generation && m_now() >= nextDue()) {
        m_lastDue = nextDue();
        ++m_delivered;
        m_ticking = true;
        m_tick();
        m_ticking = false;
        delivered = true;
    }
    if (m_running)
        arm();
    if (delivered && m_caughtUp)
        m_caughtUp();
}

} // namespace orvanta
