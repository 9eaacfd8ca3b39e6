// Figures of the window layer: the one-second clock against the wall over ten seconds, the
// length of a picture reveal on the window against the sum of its periods, with the machine
// idle and with two busy processes beside it, and the 30000 spots of a pace hold drawn onto
// the window. Run offscreen by `make bench`.

#include "bank/bank_loader.h"
#include "config/config_writer.h"
#include "form/main_form.h"
#include "main_window.h"
#include "second_clock.h"
#include "spot_layer.h"
#include "ui/bars.h"
#include "ui/reveal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace orvanta;

namespace {

// Answers Yes to the one box on the way: moving on without having read the explanation.
class QuietHost : public Host {
public:
    bool messageBox(const QString&, int) override { return true; }
    void endProgram() override {}
    QDateTime now() override { return QDateTime::currentDateTime(); }
    double random() override { return 0; }
    void seedRandomFromClock() override {}
    QStringList screenFonts() override { return {}; }
    void render() override {}
};

// The first reveal of the sample test's question 2, on the window as the student sees it, in
// training mode with reveals and the questions in order: from "Обясни" to the last cell drawn,
// in ms.
double revealLength(TestBank& bank) {
    QTemporaryDir folder;
    ConfigSource source;
    source.codeName = bank.codeName();
    source.set(Training_Mode, 1);
    source.set(Reveal_Effects, 1);
    QFile cfg(folder.filePath(bank.codeName() + QStringLiteral(".CFG")));
    if (!cfg.open(QIODevice::WriteOnly) || cfg.write(writeConfigFile(source).value()) < 0)
        return 0;
    cfg.close();
    QuietHost host;
    Test_Nach core(bank, host, folder.path());
    core.Form_Load();
    core.cmdTest_Click(0); // "Въведи": question 1
    core.Otgowor_Click(1);
    core.cmdTest_Click(4); // question 2
    core.Otgowor_Click(1);
    if (core.ended() || core.run().currentQuestion != 2)
        return 0;
    MainWindow window(core);
    window.show();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    core.cmdTest_Click(2); // "Обясни"
    window.render();
    while (core.pictures().revealStep < 101 && clock.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return double(clock.nsecsElapsed()) / 1e6;
}

// Processes that keep a core each busy for as long as they live.
std::vector<std::unique_ptr<QProcess>> busyProcesses(int count) {
    std::vector<std::unique_ptr<QProcess>> busy;
    for (int i = 0; i < count; ++i) {
        busy.push_back(std::make_unique<QProcess>());
        busy.back()->start(QStringLiteral("sh"),
                           {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        busy.back()->waitForStarted();
    }
    return busy;
}

void printReveal(const char* how, double measured) {
    const double nominal = double(reveal::nominalLength(0));
    std::printf("picture reveal %s: %.0f ms against %.0f ms nominal, %+.1f %% (target: within "
                "3 %%)\n",
                how, measured, nominal, 100 * (measured - nominal) / nominal);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // The clock: every tick is stamped against a monotonic clock; the last one's lateness is
    // the drift. A busy handler every few seconds stands for a slow machine.
    QElapsedTimer wall;
    qint64 lastTickAt = 0;
    int ticks = 0;
    SecondClock clock([&] {
        ++ticks;
        lastTickAt = wall.elapsed();
        if (ticks % 3 == 0) {
            QElapsedTimer busy;
            busy.start();
            while (busy.elapsed() < 400) {
            }
        }
    });
    wall.start();
    TimerState on;
    on.enabled = true;
    on.interval = 1000;
    clock.follow(on);
    QTimer::singleShot(10600, Qt::PreciseTimer, &app, &QApplication::quit);
    QApplication::exec();
    // Its busy ticks would stall the figures that follow.
    on.enabled = false;
    clock.follow(on);
    std::printf("one-second clock: %d ticks in %.1f s with a busy machine, the last %lld ms "
                "after its second (target: within a second over a whole test)\n",
                ticks, wall.elapsed() / 1000.0, lastTickAt - qint64(ticks) * 1000);

    // The reveal: its cells are due at the sums of the periods, so a busy machine may draw
    // some late but does not lengthen the whole.
    BankLoadResult sample = loadBank(QStringLiteral(ORVANTA_SAMPLE_BANK_DIR));
    if (!sample.ok()) {
        std::fprintf(stderr, "the sample test cannot be read\n");
        return 1;
    }
    printReveal("idle", revealLength(sample.bank));
    {
        const auto busy = busyProcesses(2);
        printReveal("with two busy processes beside it", revealLength(sample.bank));
        for (const auto& p : busy) {
            p->kill();
            p->waitForFinished();
        }
    }

    // The spots of a pace hold, over the window's inner area.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> uniform(0, 1);
    const QVector<Spot> spots = penaltySpots([&] { return uniform(random); }, 11880, 8310, 30000);
    QWidget surface;
    surface.resize(792, 554);
    SpotLayer layer(&surface);
    layer.resize(surface.size());
    QElapsedTimer paint;
    paint.start();
    layer.sync(spots, 2);
    QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
    layer.render(&image);
    std::printf("pace hold: %lld spots drawn in %lld ms (target: well under a second)\n",
                qint64(spots.size()), paint.elapsed());
    return 0;
}
