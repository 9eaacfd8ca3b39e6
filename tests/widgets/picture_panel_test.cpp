// The picture panel on screen: the core's copies land in the back buffer where the twips put
// them, the panel's colour shows beyond the picture, the bars and a click reach the core, and
// the reveal clock follows the model. Pictures of the panel go to the screenshots folder.

#include "bank/bank_loader.h"
#include "colours.h"
#include "form/main_form.h"
#include "main_window.h"
#include "picture_panel.h"
#include "picture_viewer.h"
#include "reveal_clock.h"
#include "support/run_harness.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

const QString kPictures = QStringLiteral(ORVANTA_FIXTURES_DIR "/small/pictures/");

QString screenshot(const QString& name) {
    const QString folder = QStringLiteral(ORVANTA_BIN_DIR "/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// The small bank's window after its start-up, with the title picture on the panel; training
// mode with reveals, so that "Обясни" reveals question 2's explanation picture.
struct PanelOnScreen : ::testing::Test {
    test::RunHarness h{
        test::SettingList{{Training_Mode, 1}, {Reveal_Effects, 1}, {Colour_Menu, 1}}};
    MainWindow window{h.core()};
    PicturePanelWidget* panel = qobject_cast<PicturePanelWidget*>(window.widgetFor("Picture_T"));

    // Question 1 and its picture, after "Въведи".
    void showFirstQuestion() {
        h.start();
        window.render();
    }
    // "Обясни" on question 2, reached in the sequential order.
    void explainSecondQuestion() {
        h.start();
        h.choose(1);
        h.answer({true}); // on without having read the explanation
        h.next();
        h.choose(1);
        h.explain();
        window.render();
    }
    QColor at(int x, int y) const { return panel->buffer().pixelColor(x, y); }
    static QColor imageAt(const QString& file, int x, int y) {
        return QImage(kPictures + file).pixelColor(x, y);
    }
};

} // namespace

TEST_F(PanelOnScreen, PictureStartsRightOfAndBelowTheBarsAndTheColourShowsBeyondIt) {
    ASSERT_NE(panel, nullptr);
    // The window's colour, which the panel shows too, chosen in "Цвят/шрифт": blue 0x33,
    // green 0x66, red 0x99.
    h.host.colourFontDialog = [](Cwiat& d) {
        d.Option1_Click(0);
        for (const auto& [part, value] : {std::pair{0, 0x99}, std::pair{1, 0x66}, {2, 0x33}})
            d.Slider1_Scroll(part, value);
        d.mnu_zapis_Click();
    };
    h.core().mnu_cwiat_fint_Click();
    ASSERT_EQ(h.model().control(Role::PicturePanel).backColour, 0x336699);
    window.render();
    ASSERT_EQ(panel->buffer().size(), QSize(227 - 4, 223 - 4)); // inside a 2-pixel frame
    // The copy starts at (150, 150) twips: the width of VScroll_T, the height of HScroll_T.
    for (QPoint p : {QPoint(0, 0), QPoint(50, 40), QPoint(99, 79)})
        EXPECT_EQ(at(10 + p.x(), 10 + p.y()), imageAt("title.gif", p.x(), p.y())) << p.x();
    // The title picture is 100 × 80 pixels: beyond it, the panel's own colour.
    const QColor background(0x99, 0x66, 0x33);
    EXPECT_EQ(at(10 + 100, 20), background);
    EXPECT_EQ(at(30, 10 + 80), background);
    EXPECT_EQ(at(222, 218), background);
    // Under the bars the background picture shows from the panel's corner.
    EXPECT_EQ(at(3, 3), imageAt("title.gif", 3, 3));
    // The bars stand inside the frame.
    EXPECT_EQ(window.widgetFor("HScroll_T")->geometry(), QRect(2 + 10, 2 + 0, 217, 10));
    EXPECT_EQ(window.widgetFor("VScroll_T")->geometry(), QRect(2 + 0, 2 + 7, 10, 217));

    EXPECT_TRUE(panel->grab().save(screenshot("picture_panel.png")));
}

TEST_F(PanelOnScreen, ScrollBarsAndClickReachTheCore) {
    showFirstQuestion(); // 300 × 290 pixels in a box of 4560 × 4410 twips
    auto* bar = qobject_cast<QScrollBar*>(window.widgetFor("HScroll_T"));
    ASSERT_EQ(bar->maximum(), 1160);
    bar->setValue(300); // 20 pixels
    EXPECT_EQ(h.model().control(Role::PictureHScroll).scrollValue, 300);
    EXPECT_EQ(at(10, 10), imageAt("q1.jpg", 20, 0));
    EXPECT_EQ(at(100, 50), imageAt("q1.jpg", 110, 40));

    const QPointF inside(100, 100);
    QMouseEvent press(QEvent::MouseButtonPress, inside, panel->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, panel->mapToGlobal(inside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    QApplication::sendEvent(panel, &release);
    ASSERT_EQ(h.host.viewers.size(), 1);
    EXPECT_EQ(h.host.viewers[0].box, QRect(50, 50, 4560, 4410));
}

TEST_F(PanelOnScreen, RevealClockTicksWithTheModelsPeriod) {
    explainSecondQuestion(); // the sequential order: question 2 shows effect 2
    auto* timer = window.findChild<QTimer*>("Timer2");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(window.revealClock()->period(), 2);
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    // A few cells come by the clock alone; the panel is disabled meanwhile.
    const QDeadlineTimer deadline(5000);
    while (h.core().pictures().revealStep < 5 && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(h.core().pictures().revealStep, 5);
    EXPECT_EQ(window.revealClock()->period(), h.model().Timer2.interval);
    EXPECT_FALSE(panel->isEnabled());
    // Effect 2 fills each row from the right: the top-right cell is in, the top-left one not.
    EXPECT_EQ(at(10 + 115, 10 + 2), imageAt("e2.gif", 115, 2));
    EXPECT_EQ(at(15, 15), toQColor(h.model().control(Role::PicturePanel).backColour));
    EXPECT_TRUE(panel->grab().save(screenshot("picture_reveal.png")));
}

TEST(PictureViewerWindow, ShowsThePictureInItsBoxAndIsReused) {
    QWidget owner;
    PictureViewer viewer(&owner);
    viewer.showPicture(kPictures + "q1.jpg", QRect(50, 50, 4560, 4410), QSize(4710, 4760));
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_FALSE(viewer.isModal());
    EXPECT_EQ(viewer.windowTitle(), "Максимален размер награфиката");
    EXPECT_EQ(viewer.box()->geometry(), QRect(3, 3, 304, 294));
    viewer.showPicture(kPictures + "title.gif", QRect(50, 50, 1560, 1260), QSize(1710, 1610));
    EXPECT_EQ(viewer.box()->geometry(), QRect(3, 3, 104, 84));
    const QImage shown = viewer.box()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2 + 40, 2 + 30), QImage(kPictures + "title.gif").pixelColor(40, 30));
}
