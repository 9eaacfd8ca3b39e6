// The main window follows its size: the core lays the controls out in twips from the inner
// area the window reports, and at any size nothing overlaps that does not overlap as designed.
// Pictures of the window at the design size and maximised go to the screenshots folder, with
// the screen scale in their names. The Windows fonts of the design are drawn in the family the
// system stands in for them.

#include "bank/bank_loader.h"
#include "colours.h"
#include "form/main_form.h"
#include "main_window.h"
#include "support/run_harness.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenuBar>
#include <QScreen>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

struct SizedWindow : ::testing::Test {
    test::RunHarness h; // the small bank: A = 3
    std::unique_ptr<MainWindow> window;

    SizedWindow() {
        // The window with question 1 in the boxes, as "Въведи" shows it.
        h.start();
        window = std::make_unique<MainWindow>(h.core());
    }

    void showInner(int widthPx, int heightPx) {
        window->resize(widthPx, heightPx + window->menuBar()->sizeHint().height());
        window->show();
        QApplication::processEvents();
        // A style may give the menu bar another height than it hints (Windows' own does): the
        // surface is what is measured.
        if (surface() != QSize(widthPx, heightPx)) {
            window->resize(window->size() + QSize(widthPx, heightPx) - surface());
            QApplication::processEvents();
        }
    }

    QSize surface() const { return window->centralWidget()->size(); }

    // Pairs of controls of the window's own surface that overlap on screen but not as
    // designed, the bars included: they follow the window in proportion.
    QStringList newOverlaps() {
        const WindowModel design = WindowModel::design();
        QStringList found;
        const auto& cs = h.model().controls;
        for (int i = 0; i < cs.size(); ++i) {
            for (int j = i + 1; j < cs.size(); ++j) {
                const Control& a = cs[i];
                const Control& b = cs[j];
                // The rectangles of one bar touch as designed; rounding may make them share a
                // pixel.
                if (!a.container.isEmpty() || !b.container.isEmpty() || !a.visible || !b.visible ||
                    (a.kind == ControlKind::Shape && b.kind == ControlKind::Shape))
                    continue;
                const auto rect = [](const Control& c) {
                    return QRectF(c.left, c.top, c.width, c.height);
                };
                if (rect(design.control(a.role)).intersects(rect(design.control(b.role))))
                    continue;
                const QRect wa = window->widgetFor(a.key())->geometry();
                const QRect wb = window->widgetFor(b.key())->geometry();
                if (wa.intersects(wb))
                    found << a.key() + QStringLiteral(" / ") + b.key();
            }
        }
        return found;
    }

    void savePicture(const QString& name) const {
        const QString path = QStringLiteral(ORVANTA_BIN_DIR "/screenshots/%1_x%2.png")
                                 .arg(name)
                                 .arg(window->devicePixelRatioF());
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    }
};

} // namespace

TEST_F(SizedWindow, TheModelFollowsTheWindowAtEverySize) {
    showInner(MainWindow::px(11880), MainWindow::px(8310));
    EXPECT_EQ(surface(), QSize(792, 554));
    EXPECT_FLOAT_EQ(h.core().model().innerWidth, 11880);
    EXPECT_FLOAT_EQ(h.core().model().innerHeight, 8310);
    // The first display moves the information box up into the room of answers 4..6.
    EXPECT_EQ(window->widgetFor("Text_otg(7)")->geometry(), QRect(247, 227, 507, 193));
    EXPECT_TRUE(newOverlaps().isEmpty()) << newOverlaps().join(", ").toStdString();

    showInner(2 * 792, 554);
    EXPECT_FLOAT_EQ(h.core().model().innerWidth, 2 * 11880);
    EXPECT_EQ(window->widgetFor("Text_otg(0)")->geometry(), QRect(200, 1, 1307, 50));
    EXPECT_EQ(window->widgetFor("klas(1)")->geometry(), QRect(1193, 470, 120, 27));
    // The strip goes with the window, twice as far right and twice as wide.
    EXPECT_EQ(window->widgetFor("Shape_Lenta(4)")->geometry(), QRect(1533, 27, 33, 400));
    const WindowModel& m = h.core().model();
    EXPECT_NEAR(m.control(Role::AnswerFrame).height, 3 * (m.Text_otg(2).top - m.Text_otg(1).top),
                0.01f);
    EXPECT_EQ(window->widgetFor("Frame1")->height(), 130);

    window->showMaximized();
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(h.core().model().innerWidth, float(surface().width()) * 15);
    EXPECT_FLOAT_EQ(h.core().model().innerHeight, float(surface().height()) * 15);
}

TEST_F(SizedWindow, PicturesAtTheDesignSizeAndMaximisedOnAFullHdScreen) {
    showInner(MainWindow::px(11880), MainWindow::px(8310));
    savePicture(QStringLiteral("appearance_design"));
    // Maximised on a screen of 1920 × 1080 device pixels: the screen less a task bar and the
    // window's caption, in the logical pixels of the screen's scale.
    const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    showInner(int(1920 / scale),
              int((1080 - 40 - 30) / scale) - window->menuBar()->sizeHint().height());
    EXPECT_TRUE(newOverlaps().isEmpty()) << newOverlaps().join(", ").toStdString();
    savePicture(QStringLiteral("appearance_maximised"));
}

// A Windows font of the design is asked for by its installed twin of the same metrics, and is
// drawn in the very family the system would have stood in for it, in every style.
TEST(DesignFonts, AWindowsFontIsDrawnInTheFamilyTheSystemStandsInForIt) {
    for (const char* name : {"Times New Roman", "Arial", "Courier New", "DejaVu Sans"}) {
        for (const bool italic : {false, true}) {
            SCOPED_TRACE(std::string(name) + (italic ? " italic" : ""));
            FontSpec design{QString::fromLatin1(name), 12.0f};
            design.italic = italic;
            QFont asNamed(design.name);
            asNamed.setPointSizeF(design.size);
            asNamed.setItalic(italic);
            const QFontInfo drawn(toQFont(design));
            EXPECT_EQ(drawn.family(), QFontInfo(asNamed).family());
            EXPECT_EQ(drawn.italic(), QFontInfo(asNamed).italic());
        }
    }
    const QStringList installed = QFontDatabase::families();
    if (installed.contains("Times New Roman") || !installed.contains("Liberation Serif"))
        GTEST_SKIP() << "the twin is asked for only where Times New Roman is missing";
    EXPECT_EQ(toQFont({QStringLiteral("Times New Roman"), 12.0f}).family(), "Liberation Serif");
}
