/*
 * Drives the run window through real mouse, keyboard and context-menu events, then checks both the
 * widgets and the harness's view of the core. The fixture builds the window only in open(), and
 * each test calls h.set before it. Widgets are looked up by their control keys through widgetFor.
 * The helpers w and option cast the result to the wanted widget type, and w also reports any key
 * it cannot find.
 */
#include "main_window.h"
#include "support/run_harness.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

struct RunWindow : ::testing::Test {
    test::RunHarness h;
    // Held in a unique_ptr so the window is built only in open(), after a test has made its
    // settings on the harness.
    std::unique_ptr<MainWindow> window;

    void open() {
        window = std::make_unique<MainWindow>(h.core());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // qobject_cast yields nullptr when the key is unknown or the widget has another type.
    // EXPECT_NE is non-fatal, so the test goes on and names the failing key.
    template <class W = QWidget> W* w(const char* key) {
        auto* widget = qobject_cast<W*>(window->widgetFor(QLatin1String(key)));
        EXPECT_NE(widget, nullptr) << key;
        return widget;
    }
    // Unlike w, this does no null check, so a missing option crashes at the caller's dereference.
    QRadioButton* option(int i) {
        return qobject_cast<QRadioButton*>(window->widgetFor(QStringLiteral("Otgowor(%1)").arg(i)));
    }
    // Typing, one key at a time; the Cyrillic letters have no key code of their own here.
    static void type(QWidget* target, const QString& text) {
        // Each character goes as one key click whose event text is that character, which is how a
        // QLineEdit receives letters that have no key code.
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    void rightClickAt(QWidget* target, QPoint pos) {
        // A Mouse-reason context menu event, sent straight to the target. pos is local to the
        // target, and the global position is derived from it with mapToGlobal.
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
        QApplication::sendEvent(target, &event);
    }
};

} // namespace

TEST_F(RunWindow, AShortRunWithMouseAndKeyboard) {
    h.set(Require_Registration, 1);
    h.set(Allow_Return, 1);
    h.set(Show_Correct, 1);
    open();

    // Registration, typed; the class is not one of the list's.
    type(w("Text_Dru(0)"), "Иван Петров Иванов");
    // The class boxes are combo boxes that take typed text, so the keys go to their line edit.
    type(w<QComboBox>("klas(0)")->lineEdit(), "7");
    type(w<QComboBox>("klas(1)")->lineEdit(), "10ж");
    QTest::mouseClick(w("cmdTest(0)"), Qt::LeftButton);
    ASSERT_EQ(h.question(), 1);
    EXPECT_TRUE(h.messages().isEmpty());
    EXPECT_EQ(w<QPlainTextEdit>("Text_otg(0)")->toPlainText(), "1. Въпрос 1?");
    EXPECT_EQ(w<QLineEdit>("Text_Dru(0)")->text(), "Иван Петров Иванов");
    EXPECT_FALSE(w("Text_Dru(0)")->isEnabled());
    auto* klass = w<QComboBox>("klas(1)");
    EXPECT_EQ(klass->currentText(), "10ж");
    // The typed class, though not one of the list's, ends up as the combo box's first item as well
    // as its current text.
    EXPECT_EQ(klass->itemText(0), "10ж");
    EXPECT_FALSE(klass->isEnabled());

    // The mouse chooses, the arrow keys move on and choose, each choice counted once.
    QTest::mouseClick(option(2), Qt::LeftButton);
    EXPECT_EQ(h.given(), 2);
    EXPECT_TRUE(option(2)->isChecked());
    QTest::keyClick(option(2), Qt::Key_Down);
    EXPECT_EQ(h.given(), 3);
    EXPECT_TRUE(option(3)->isChecked());
    EXPECT_FALSE(option(2)->isChecked());
    // From option 3, Down wraps to option 1, and Up from option 1 goes back to 3. The choices made
    // are 2, 3, 1 and 3, which gives the count of 4 below.
    QTest::keyClick(option(3), Qt::Key_Down); // round to the first
    QTest::keyClick(option(1), Qt::Key_Up);
    EXPECT_EQ(h.given(), 3);
    EXPECT_EQ(h.run().clickCount[1], 4);

    // Space and Enter press the buttons that have the focus.
    QTest::keyClick(w("cmdTest(2)"), Qt::Key_Space);
    EXPECT_TRUE(w("Text_otg(2)")->font().bold());      // the correct answer
    EXPECT_TRUE(w("Text_otg(3)")->font().underline()); // the wrong choice
    EXPECT_FALSE(option(1)->isEnabled());
    QTest::keyClick(w("cmdTest(4)"), Qt::Key_Return);
    EXPECT_EQ(h.question(), 2);
    EXPECT_FALSE(w("Text_otg(2)")->font().bold());
    // Allow_Return lets cmdTest(3) go back to question 1, where the earlier choice, option 3, is
    // shown checked again.
    QTest::keyClick(w("cmdTest(3)"), Qt::Key_Enter);
    EXPECT_EQ(h.question(), 1);
    EXPECT_TRUE(option(3)->isChecked());
    // The core re-selected the answer; drawing that selection is no second choice.
    EXPECT_EQ(h.run().clickCount[1], 5);

    QTest::mouseClick(w("cmdTest(4)"), Qt::LeftButton);
    EXPECT_EQ(h.question(), 2);

    // "Изход" from the keyboard, confirmed.
    h.answer({true});
    // F10 activates the menu bar, and its active action must be mnuKrajtest, so that Return
    // triggers that item.
    QTest::keyClick(window.get(), Qt::Key_F10);
    ASSERT_EQ(window->menuBar()->activeAction(), window->actionFor("mnuKrajtest"));
    QTest::keyClick(window->menuBar(), Qt::Key_Return);
    EXPECT_TRUE(h.ended());
    EXPECT_EQ(h.messages(), QVector<int>({2}));
}

TEST_F(RunWindow, RightClickOnTheSurfaceOnlyPopsTheHelpMenuUp) {
    open();
    // Neither a label nor the menu bar pops a menu. Only the central widget itself pops the help
    // menu.
    rightClickAt(w("Label1(2)"), QPoint(5, 5));
    rightClickAt(window->menuBar(), QPoint(5, 5));
    EXPECT_TRUE(h.host.poppedMenus.isEmpty());
    QWidget* surface = window->centralWidget();
    rightClickAt(surface, QPoint(5, 5));
    EXPECT_EQ(h.host.poppedMenus, QStringList({"mnu_help"}));
}

TEST_F(RunWindow, HelpItemsOfTheMenuReachTheCore) {
    open();
    // The actions are triggered directly, with no menu shown. Each one's text lands in
    // Text_otg(7), replacing the text the one before put there.
    window->actionFor("mnu_Test_Dis_Otgowori0")->trigger();
    EXPECT_EQ(w<QPlainTextEdit>("Text_otg(7)")->toPlainText(), " Учебник 1\n");
    window->actionFor("mnu_help_Za_Test")->trigger();
    EXPECT_EQ(w<QPlainTextEdit>("Text_otg(7)")->toPlainText(), " \nРед 1\nРед 2\n");
}
