// Figures of the window layer: the one-second clock against the wall over ten seconds, and the
// 30000 spots of a pace hold drawn onto the window. Run offscreen by `make bench`.

#include "engine/clock.h"
#include "second_clock.h"
#include "spot_layer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <random>

using namespace orvanta;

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
    std::printf("one-second clock: %d ticks in %.1f s with a busy machine, the last %lld ms "
                "after its second (target: within a second over a whole test)\n",
                ticks, wall.elapsed() / 1000.0, lastTickAt - qint64(ticks) * 1000);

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
