/*
 * These tests check the main window against its design. Each control is checked for its pixel
 * geometry, parent, visibility, enabled state and accessible name, along with the menu bar and the
 * registration lists. Changes in the model must appear only after render is called. A picture at
 * the design size is saved for a person to look at. main runs every test inside a single
 * QApplication, on the offscreen platform unless another one is named.
 */
#include "bank/bank_loader.h"
#include "form/main_form.h"
#include "main_window.h"
#include "platform/console.h"
#include "support/fake_host.h"
#include "support/run_harness.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Members are built in declaration order, so the bank and host must come before the core that uses
// them, and the core before the window.
struct WindowFixture : ::testing::Test {
    TestBank bank = loadBank(QStringLiteral(ORVANTA_FIXTURES_DIR "/small")).bank;
    test::FakeHost host;
    Test_Nach core{bank, host, QStringLiteral("/nonexistent")};
    MainWindow window{core};
};

} // namespace

// The pixels are the design's twips at 15 to the pixel.
TEST_F(WindowFixture, ControlsStandInTheirDesignPlaces) {
    struct Case {
        const char* key;
        QRect pixels;
    } cases[] = {
        {"Text_otg(0)", QRect(100, 1, 653, 50)},     {"Text_otg(7)", QRect(247, 320, 507, 113)},
        {"Picture_T", QRect(10, 312, 227, 223)},     {"cmdTest(5)", QRect(760, 439, 25, 36)},
        {"Otgowor(2)", QRect(13, 57, 13, 17)},       {"klas(1)", QRect(597, 470, 60, 27)},
        {"Shape_Lenta(4)", QRect(767, 27, 17, 400)},
    };
    for (const Case& c : cases) {
        QWidget* w = window.widgetFor(QLatin1String(c.key));
        ASSERT_NE(w, nullptr) << c.key;
        EXPECT_EQ(w->geometry(), c.pixels) << c.key;
    }
    EXPECT_EQ(window.widgetFor("Otgowor(1)")->parentWidget(), window.widgetFor("Frame1"));
    // isVisibleTo gives the control's own hidden state even though the window is never shown.
    EXPECT_FALSE(window.widgetFor("cmdTest(5)")->isVisibleTo(&window));
    EXPECT_FALSE(window.widgetFor("cmdTest(1)")->isEnabled());
}

TEST_F(WindowFixture, EveryControlHasABulgarianAccessibleName) {
    for (const Control& c : core.model().controls) {
        // Shapes are skipped because only they may lack a name.
        if (c.kind == ControlKind::Shape)
            continue;
        EXPECT_FALSE(window.widgetFor(c.key())->accessibleName().isEmpty())
            << c.key().toStdString();
    }
    EXPECT_EQ(window.widgetFor("Text_otg(0)")->accessibleName(), "Въпрос");
    EXPECT_EQ(window.widgetFor("Text_Dru(2)")->accessibleName(), "Процент");
}

TEST_F(WindowFixture, MenuBarAndRegistrationListsAreAsDesigned) {
    QStringList bar;
    for (QAction* a : window.menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, QStringList({"Изход", "Цвят/шрифт", "Помощ", "Автори"}));
    auto* klass = qobject_cast<QComboBox*>(window.widgetFor("klas(1)"));
    // The 24 classes are grades 9 to 12 with six letters each. Numbers 1 to 30 are padded to two
    // characters, so index 8 holds " 9".
    ASSERT_EQ(klass->count(), 24);
    EXPECT_EQ(klass->itemText(0), " 9а");
    EXPECT_EQ(klass->itemText(23), "12е");
    auto* number = qobject_cast<QComboBox*>(window.widgetFor("klas(0)"));
    ASSERT_EQ(number->count(), 30);
    EXPECT_EQ(number->itemText(8), " 9");
    EXPECT_EQ(number->itemText(29), "30");
}

TEST(WindowOnARun, ModelChangesReachTheScreenOnRender) {
    test::RunHarness h;
    // The setting goes in before the window is built, and "Оценка" stays disabled until the run
    // starts.
    h.set(Allow_Evaluate, 1);
    MainWindow window{h.core()};
    EXPECT_FALSE(window.widgetFor("cmdTest(1)")->isEnabled());
    // "Въведи" arms "Оценка"; "За теста" fills the information box, its rows ended CR LF.
    h.start();
    h.core().mnu_help_Za_Test_Click();
    window.render();
    const QString text = h.model().Text_otg(7).text;
    ASSERT_TRUE(text.contains(QStringLiteral("\r\n")));
    auto* info = qobject_cast<QPlainTextEdit*>(window.widgetFor("Text_otg(7)"));
    // The plain text box takes the model's CR LF rows as single line breaks.
    EXPECT_EQ(info->toPlainText(), QString(text).replace(QStringLiteral("\r\n"), "\n"));
    EXPECT_TRUE(window.widgetFor("cmdTest(1)")->isEnabled());
}

TEST_F(WindowFixture, WindowPictureIsWrittenForAPerson) {
    // The menu bar's hinted height is added so the inner area matches the design size.
    window.resize(MainWindow::px(core.model().innerWidth),
                  MainWindow::px(core.model().innerHeight) + window.menuBar()->sizeHint().height());
    window.show();
    QApplication::processEvents();
    const QString path = QStringLiteral(ORVANTA_BIN_DIR "/screenshots/main_window_design.png");
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(window.grab().save(path));
}

int main(int argc, char** argv) {
    // Window tests need no display unless one is asked for.
#ifndef Q_OS_WIN
    // Offscreen; the static Windows build carries only the platform of the desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // QApplication lives in an inner scope so it is destroyed before endProcess, and it takes its
    // own options out of argc and argv before Google Test parses the rest.
    int code = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        code = RUN_ALL_TESTS();
    }
    // The process ends as the programs end, past the runtime's exit handlers on Windows.
    orvanta::platform::endProcess(code);
}
