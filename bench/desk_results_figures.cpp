// How the desk's "Резултати" opens a whole school's results (bench/school_results.h), opened in
// the tab as the teacher opens a folder. Prints the time until the tables show them and the
// longest time the window did not answer while it read (measured by a 5 ms timer on the window's
// thread), the median of five openings, each with its target.
//
// Usage: orvanta-desk-figures (offscreen)

#include "desk/desk_session.h"
#include "desk_dialogs.h"
#include "results_tab.h"
#include "school_results.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace orvanta;
using namespace orvanta::bench;

namespace {

// No dialog is ever asked for here.
class NoDialogs : public DeskDialogs {
public:
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString folderName(QWidget*, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    Answer askToSave(QWidget*, const QString&) override { return Answer::Cancel; }
    bool confirm(QWidget*, const QString&) override { return false; }
    void tell(QWidget*, const QString& text, bool) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
};

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (writeSchoolResults(dir.path()) < 0) {
        std::fprintf(stderr, "could not write the results files\n");
        return 1;
    }

    NoDialogs dialogs;
    DeskSession session;
    ResultsTab tab(dialogs, session);
    tab.resize(1024, 700);
    tab.show();
    QApplication::processEvents();

    QList<double> opened, pauses;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer sinceTick;
        qint64 longest = 0;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { longest = std::max(longest, sinceTick.restart()); });
        QSignalSpy done(&tab, &ResultsTab::readingFinished);
        QElapsedTimer clock;
        clock.start();
        sinceTick.start();
        tick.start();
        tab.openPaths({dir.path()});
        if (!done.wait(60000)) {
            std::fprintf(stderr, "the reading did not end within a minute\n");
            return 1;
        }
        QApplication::processEvents();
        longest = std::max(longest, sinceTick.elapsed());
        opened << double(clock.elapsed());
        tick.stop();
        pauses << double(longest);
        if (tab.room().collection().filesRead != kFiles) {
            std::fprintf(stderr, "read %d files of %d\n", tab.room().collection().filesRead,
                         kFiles);
            return 1;
        }
    }
    std::printf("Резултати, %d файла (%d изпълнения): показани за %.0f ms (цел: под 2000 ms)\n",
                kFiles, kFiles * kRunsPerFile, median(opened));
    std::printf("Резултати, %d файла: най-дълго неотговаряне на прозореца %.0f ms "
                "(цел: под 100 ms)\n",
                kFiles, median(pauses));
    return 0;
}
