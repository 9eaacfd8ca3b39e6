// How the desk's "Резултати" opens a whole school's results: 1000 results files (20 tests, two
// runs of 15 questions in each file) written with the program's own record functions, opened in
// the tab as the teacher opens a folder. Prints the time until the tables show them and the
// longest time the window did not answer while it read (measured by a 5 ms timer on the window's
// thread), the median of five openings, each with its target.
//
// Usage: orvanta-desk-figures (offscreen)

#include "desk_dialogs.h"
#include "results/results_records.h"
#include "results_tab.h"
#include "text/cp1251.h"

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

namespace {

constexpr int kFiles = 1000;
constexpr int kRunsPerFile = 2;
constexpr int kQuestions = 15;
constexpr int kTests = 20;

void writeSchool(const QString& folder) {
    for (int f = 0; f < kFiles; ++f) {
        const QString sep = resultsSeparator(f % 2 ? 1 : 3);
        const QString code = QStringLiteral("TEST%1").arg(f % kTests, 2, 10, QLatin1Char('0'));
        QStringList lines{titleRow(sep)};
        for (int r = 0; r < kRunsPerFile; ++r) {
            const int student = f * kRunsPerFile + r;
            const StudentFields who{code, QStringLiteral("%1а").arg(5 + student % 8),
                                    QString::number(student % 30 + 1),
                                    QStringLiteral("Ученик Номер %1").arg(student)};
            lines << startRecord(who, QDateTime(QDate(2026, 3, 1 + student % 28), QTime(8, 0)),
                                 QStringLiteral("2314"), sep);
            lines << summaryLine(percentText(qint16(student * 37 % 101)),
                                 QStringLiteral("Добър (4.00)"), sep);
            for (int q = 1; q <= kQuestions; ++q) {
                QuestionOutcome o;
                o.question = q;
                o.answer = (student + q) % 5;
                o.correct = q % 4 + 1;
                o.validity = o.answer == 0 ? 0 : o.answer == o.correct ? 1 : -1;
                o.weight = q % 3 + 1;
                o.seconds = (student * q) % 90;
                o.attempts = o.answer ? 1 : 0;
                o.helpMarks = QStringLiteral("00000");
                lines << questionRecord(who, o, sep);
            }
        }
        QByteArray bytes;
        for (const QString& l : lines)
            bytes += cp1251::encode(l) + "\r\n";
        QFile file(QStringLiteral("%1/pc%2/%3.CSV").arg(folder).arg(f / 20).arg(f));
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
}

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
    writeSchool(dir.path());

    NoDialogs dialogs;
    ResultsTab tab(dialogs);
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
        if (tab.collection().filesRead != kFiles) {
            std::fprintf(stderr, "read %d files of %d\n", tab.collection().filesRead, kFiles);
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
