// How long a whole picture reveal lasts on this machine against its nominal length, the sum
// of the reveal clock's periods (5200 ms for the first reveal after start-up). The platform
// timer's resolution and the work of each tick lengthen it; one reveal is one iteration.

#include "ui/reveal.h"
#include "ui/test_nach.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace orvanta;

class QuietHost : public Host {
public:
    bool messageBox(const QString&, int) override { return false; }
    void endProgram() override {}
    QDateTime now() override { return QDateTime::currentDateTime(); }
    double random() override { return 0; }
    void seedRandomFromClock() override {}
    QStringList screenFonts() override { return {}; }
    void render() override {}
};

// Five questions; question 1 has an explanation picture. The core never decodes pictures.
TestBank revealBank() {
    TestBank b;
    b.List_awtori[0] = {"S", "T", "A", "bench", "5", "3"};
    b.Grafika_Spi_W = {"0", "0", "0", "0", "0", "0"};
    b.Grafika_Spi_O = {"", "1", "0", "0", "0", "0"};
    b.Grafika_O[1] = BankPicture{QStringLiteral("e1.gif"), PictureBox{1860, 1560, 1800, 1500}};
    return b;
}

void ensureApplication() {
    static int argc = 1;
    static char name[] = "orvanta-bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

void BM_RevealLength(benchmark::State& state) {
    ensureApplication();
    for (auto _ : state) {
        QuietHost host;
        TestBank bank = revealBank();
        Test_Nach nach(bank, host, QDir::tempPath());
        nach.settings()[Reveal_Effects] = 1;
        nach.run().orderStep = 1;
        nach.run().currentQuestion = 1;

        // Drives the reveal clock the way the window does: a precise timer whose period
        // follows the model after every tick.
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QEventLoop loop;
        auto follow = [&] {
            const TimerState& t = nach.model().Timer2;
            if (t.enabled && t.interval > 0) {
                if (!timer.isActive() || timer.interval() != t.interval)
                    timer.start(t.interval);
            } else {
                timer.stop();
                loop.quit();
            }
        };
        QObject::connect(&timer, &QTimer::timeout, [&] {
            nach.Timer2_Timer();
            follow();
        });
        QElapsedTimer clock;
        clock.start();
        nach.Show_Explanation_Picture();
        follow();
        loop.exec();
        const double measured = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(measured / 1000);
        state.counters["nominal_ms"] = double(reveal::nominalLength(0));
        state.counters["measured_ms"] = measured;
    }
    state.SetLabel("nominal: sum of the periods of the first reveal");
}
BENCHMARK(BM_RevealLength)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
