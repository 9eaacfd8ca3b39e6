// The real window while its results wait for a file another program holds: it goes on
// painting, its clock goes on ticking, it says that it is saving, and the start record is
// written once the file is free.

#include "bank/bank_loader.h"
#include "config/config_writer.h"
#include "form/main_form.h"
#include "main_window.h"
#include "qt_host.h"
#include "results/results_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TEST(WindowWhileResultsWait, PaintsTicksAndSaysItIsSaving) {
    QTemporaryDir dir;
    TestBank bank = loadBank(QStringLiteral(ORVANTA_FIXTURES_DIR "/small")).bank;
    ConfigSource source;
    source.codeName = bank.codeName();
    source.set(Results_Format, 1);
    source.set(Show_Clock, 1);
    QFile cfg(dir.filePath(bank.codeName() + QStringLiteral(".CFG")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write(writeConfigFile(source).value());
    cfg.close();

    QtHost host;
    Test_Nach core(bank, host, dir.path());
    core.Form_Load();
    ASSERT_FALSE(core.ended());
    MainWindow window(core);
    host.setParentWindow(&window);
    host.setRenderer([&window] { window.render(); });
    window.resize(MainWindow::px(core.model().innerWidth),
                  MainWindow::px(core.model().innerHeight) + window.menuBar()->sizeHint().height());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Another program holds the results file for a little over a second.
    const QString file = dir.filePath(QStringLiteral("SMALL00.CSV"));
    QLockFile other(ResultsWriter::lockPathFor(file));
    ASSERT_TRUE(other.tryLock(0));
    QString shownMeanwhile;
    bool visibleMeanwhile = false;
    int paintsMeanwhile = 0;
    QWidget* line = window.widgetFor(QStringLiteral("Text_Dru(4)"));
    ASSERT_NE(line, nullptr);
    PaintCounter painted;
    line->installEventFilter(&painted);
    QTimer::singleShot(400, [&] {
        shownMeanwhile = qobject_cast<QLineEdit*>(line)->text();
        visibleMeanwhile = line->isVisible();
        paintsMeanwhile = painted.paints;
        const QString shot = QStringLiteral(ORVANTA_BIN_DIR "/screenshots/results_wait.png");
        QDir().mkpath(QFileInfo(shot).path());
        window.grab().save(shot);
    });
    QTimer::singleShot(1300, [&] { other.unlock(); });

    core.Text_Dru_Change(0, QStringLiteral("Иван Петров Иванов"));
    core.klas_Change(0, QStringLiteral(" 7"));
    core.klas_Change(1, QStringLiteral("10б"));
    window.render();
    QTest::mouseClick(window.widgetFor(QStringLiteral("cmdTest(0)")), Qt::LeftButton);

    EXPECT_EQ(shownMeanwhile, QStringLiteral("Записване…"));
    EXPECT_TRUE(visibleMeanwhile);
    EXPECT_GE(paintsMeanwhile, 1) << "the notice was painted during the wait";
    EXPECT_GE(core.runSeconds(), 1) << "the one-second clock ticked during the wait";
    EXPECT_EQ(core.run().position, 1);
    EXPECT_FALSE(line->isVisible());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("SMALL,10"));
}
