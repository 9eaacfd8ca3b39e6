// The colour and font dialog on screen: it shows its model, forwards what the student does,
// and, opened from the main window's menu, recolours the window when saved.

#include "bank/bank_loader.h"
#include "colours.h"
#include "cwiat_dialog.h"
#include "form/main_form.h"
#include "main_window.h"
#include "qt_host.h"
#include "support/run_harness.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Reads the colour the widget's palette holds for the role, so the checks compare what the dialog
// set rather than the pixels a style draws.
QColor colourOf(QWidget* w, QPalette::ColorRole role) {
    return w->palette().color(role);
}

// Looks a control up by its key and casts it to the expected class; a missing key or another class
// gives null, the failure names the key, the test goes on and the caller receives the null
// pointer.
template <class W> W* part(CwiatDialog& d, const char* key) {
    auto* w = qobject_cast<W*>(d.widgetFor(QLatin1String(key)));
    EXPECT_NE(w, nullptr) << key;
    return w;
}

// The model is built over the bank, and the dialog over the loaded model, so each test starts with
// option 0 chosen and the first colour group shown.
struct DialogOnScreen : ::testing::Test {
    TestBank bank;
    Cwiat model{bank};
    std::unique_ptr<CwiatDialog> dialog;

    DialogOnScreen() {
        // After the name, a blank and the size "12" come four groups of a colour code and its red,
        // green and blue: for example 8421504 = 128·65536 + 128·256 + 128, and 13158600 is
        // 200,200,200 the same way. The group at 11..14 is all zeros. The last two entries fill
        // the family list.
        bank.List_font = {"Times New Roman",
                          "",
                          "12",
                          "8421504",
                          "128",
                          "128",
                          "128",
                          "13158600",
                          "200",
                          "200",
                          "200",
                          "0",
                          "0",
                          "0",
                          "0",
                          "13290186",
                          "202",
                          "202",
                          "202",
                          "Liberation Serif",
                          "Liberation Sans"};
        // The list must be filled before Form_Load reads it, and the dialog made only after, or it
        // would show an unloaded model.
        model.Form_Load();
        dialog = std::make_unique<CwiatDialog>(model);
    }
};

} // namespace

TEST_F(DialogOnScreen, ShowsTheModel) {
    CwiatDialog& d = *dialog;
    EXPECT_EQ(d.windowTitle(), "Формиране на цвят/избор на шрифт");
    // Only option 0 starts checked; each option's button is painted in that option's colour from
    // the model.
    for (int i = 0; i < 4; ++i) {
        auto* option = part<QRadioButton>(d, QStringLiteral("Option1(%1)").arg(i).toLatin1());
        EXPECT_EQ(option->toolTip(), Cwiat::optionToolTips[i]);
        EXPECT_EQ(option->isChecked(), i == 0);
        EXPECT_EQ(colourOf(option, QPalette::Button), toQColor(model.optionColours[i])) << i;
    }
    // The first group's 128,128,128 reaches the swatch, the label in decimal and hex, and each
    // slider with its 0..255 range.
    EXPECT_EQ(colourOf(part<QLabel>(d, "picColor"), QPalette::Window), QColor(128, 128, 128));
    EXPECT_EQ(part<QLabel>(d, "Label_Cv(3)")->text(), "Цвят в 10/16-тичен код =8421504 /H808080");
    EXPECT_EQ(part<QLabel>(d, "Label_ST(1)")->text(), "128");
    // The number beside a slider is announced with the part of the colour it is.
    EXPECT_EQ(part<QLabel>(d, "Label_ST(1)")->accessibleName(), "Зелено: 128");
    EXPECT_EQ(part<QSlider>(d, "Slider1(2)")->value(), 128);
    EXPECT_EQ(part<QSlider>(d, "Slider1(2)")->maximum(), 255);
    auto* preview = part<QLineEdit>(d, "Text_Cv(0)");
    EXPECT_EQ(preview->text(), "Шрифт");
    EXPECT_DOUBLE_EQ(preview->font().pointSizeF(), 12.0);
    auto* sizes = part<QListWidget>(d, "List_font(1)");
    // The size list has seven entries, with the bank's "12" selected.
    ASSERT_EQ(sizes->count(), 7);
    EXPECT_EQ(sizes->currentItem()->text(), "12");
    EXPECT_EQ(part<QListWidget>(d, "List_font(0)")->count(), 2);
    QStringList menus;
    for (const char* name : {"mnu_zapis", "mnu_Otkaz", "mnu_Danni"})
        menus << d.actionFor(QLatin1String(name))->text();
    EXPECT_EQ(menus, QStringList({"Запис", "Отказ", "Данни"}));

    // A picture for a person to look at.
    d.show();
    QApplication::processEvents();
    // The picture's name carries the device pixel ratio, so runs at different screen scales do not
    // overwrite each other; the folder is made first because saving does not create it.
    const QString path = QStringLiteral(ORVANTA_BIN_DIR "/screenshots/colour_font_dialog_x%1.png")
                             .arg(d.devicePixelRatioF());
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(d.grab().save(path));
}

TEST_F(DialogOnScreen, ForwardsClicksSlidersListsAndSave) {
    CwiatDialog& d = *dialog;
    // Choosing option 2 loads that option's all-zero group, so the red slider drops to 0.
    part<QRadioButton>(d, "Option1(2)")->click();
    EXPECT_EQ(model.selectedOption, 2);
    EXPECT_FALSE(part<QRadioButton>(d, "Option1(0)")->isChecked());
    EXPECT_TRUE(part<QRadioButton>(d, "Option1(2)")->isChecked());
    EXPECT_EQ(part<QSlider>(d, "Slider1(0)")->value(), 0);

    // Setting the slider updates the number, the swatch and the preview's text colour at once,
    // with no event loop turn.
    part<QSlider>(d, "Slider1(0)")->setValue(255);
    EXPECT_EQ(part<QLabel>(d, "Label_ST(0)")->text(), "255");
    EXPECT_EQ(colourOf(part<QLabel>(d, "picColor"), QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(colourOf(part<QLineEdit>(d, "Text_Cv(0)"), QPalette::Text), QColor(255, 0, 0));

    part<QListWidget>(d, "List_font(1)")->setCurrentRow(1);
    // The comparison is with the size the font resolved to, so it does not rest on the text of row
    // 1.
    const double shown = QFontInfo(part<QLineEdit>(d, "Text_Cv(0)")->font()).pointSizeF();
    EXPECT_EQ(model.V[2], qRound(shown));
    part<QListWidget>(d, "List_font(0)")->setCurrentRow(1);
    EXPECT_EQ(part<QLineEdit>(d, "Text_Cv(0)")->font().family(), "Liberation Sans");

    // The dialog is shown first, so its being hidden after the save proves that saving closed it.
    d.show();
    d.actionFor("mnu_zapis")->trigger();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    // The saved group at 11..14 is the code 255 = 255 + 0·256 + 0·65536 followed by red 255, green
    // 0 and blue 0.
    EXPECT_EQ(bank.List_font.mid(11, 4), QStringList({"255", "255", "0", "0"}));
    EXPECT_EQ(bank.appearanceRow(1), "Liberation Sans");
}

TEST(DialogFromTheMenu, SavedColoursReachTheWindowAndACancelLeavesIt) {
    TestBank bank = loadBank(QStringLiteral(ORVANTA_FIXTURES_DIR "/small")).bank;
    QTemporaryDir folder;
    ConfigSource source;
    source.codeName = bank.codeName();
    source.set(Colour_Menu, 1);
    // The configuration is written under the bank's code name in the temporary folder before the
    // core is built from that folder.
    test::writeConfiguration(folder.filePath(bank.codeName() + ".CFG"), source);
    QtHost host;
    Test_Nach core{bank, host, folder.path()};
    core.Form_Load();
    ASSERT_FALSE(core.ended());
    MainWindow window{core};
    // The host needs the window as a parent for its dialogs, and a renderer, so that saved changes
    // are redrawn.
    host.setParentWindow(&window);
    host.setRenderer([&window] { window.render(); });
    QWidget* answer = window.widgetFor("Text_otg(1)");
    const QColor designText = colourOf(answer, QPalette::Text);

    // What the student does in the dialog once it is open.
    auto inTheDialog = [](std::function<void(CwiatDialog&)> act) {
        QTimer::singleShot(0, [act] {
            auto* d = qobject_cast<CwiatDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            act(*d);
        });
    };

    inTheDialog([](CwiatDialog& d) {
        qobject_cast<QRadioButton*>(d.widgetFor("Option1(2)"))->click();
        qobject_cast<QSlider*>(d.widgetFor("Slider1(0)"))->setValue(255);
        d.reject(); // closed by its frame
    });
    window.actionFor("mnu_cwiat_fint")->trigger();
    // A rejected dialog leaves the answer's text colour as designed, even after the slider was
    // moved.
    EXPECT_EQ(colourOf(answer, QPalette::Text), designText);

    inTheDialog([](CwiatDialog& d) {
        qobject_cast<QRadioButton*>(d.widgetFor("Option1(2)"))->click();
        qobject_cast<QSlider*>(d.widgetFor("Slider1(0)"))->setValue(255);
        d.actionFor("mnu_zapis")->trigger();
    });
    window.actionFor("mnu_cwiat_fint")->trigger();
    // A saved colour reaches every answer box, and no modal dialog stays open.
    EXPECT_EQ(colourOf(answer, QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(colourOf(window.widgetFor("Text_otg(6)"), QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
