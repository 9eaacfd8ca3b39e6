// The desk's window: opening by kind of file, unsaved changes asked about, and how each section
// looks at the size of a school computer's screen.

#include "config/settings_catalogue.h"
#include "desk_support.h"
#include "setting_field.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>

using namespace orvanta;
using namespace orvanta::test;

using TeacherDesk = DeskFixture;

TEST_F(TeacherDesk, OpensAConfigurationFileAndAsksAboutUnsavedChanges) {
    ConfigSource s;
    s.codeName = builtInBank().codeName;
    s.settings[Test_Minutes] = 33;
    const QString cfg = path(QStringLiteral("GEOM10.CFG"));
    // The file is written by writeConfigFile with Test_Minutes 33, so a successful open is seen as
    // the spin box changing from 10 to 33.
    writeFile(cfg, writeConfigFile(s).value());

    // Not a kind of file the desk knows.
    writeFile(path(QStringLiteral("results.xlsx")), "PK");
    // An unknown extension is refused with a message, even though the file exists.
    EXPECT_FALSE(window.openPath(path(QStringLiteral("results.xlsx"))));
    ASSERT_EQ(dialogs.told.size(), 1);
    EXPECT_TRUE(dialogs.told[0].startsWith(QStringLiteral("Бюрото не отваря")));

    auto* minutes = qobject_cast<QSpinBox*>(tab->field(Test_Minutes)->control());
    minutes->setValue(10);
    ASSERT_TRUE(window.isWindowModified());

    dialogs.openNames << cfg;
    // Cancel stops the open: the edited 10 stays and no file path is set.
    dialogs.saveAnswers << DeskDialogs::Answer::Cancel;
    window.action(DeskAction::Open)->trigger();
    EXPECT_EQ(dialogs.askedToSave, 1);
    EXPECT_EQ(minutes->value(), 10);
    EXPECT_TRUE(tab->filePath().isEmpty());

    dialogs.openNames << cfg;
    // No drops the edit and opens the file, which leaves the window unmodified.
    dialogs.saveAnswers << DeskDialogs::Answer::No;
    window.action(DeskAction::Open)->trigger();
    EXPECT_EQ(dialogs.askedToSave, 2);
    EXPECT_EQ(minutes->value(), 33);
    EXPECT_FALSE(window.isWindowModified());
    // The "[*]" in the title is the spot where Qt shows the modified mark.
    EXPECT_EQ(window.windowTitle(), QDir::toNativeSeparators(QFileInfo(cfg).absoluteFilePath()) +
                                        QStringLiteral("[*] — Orvanta – учител"));

    // A file that cannot be read is said so, and the form keeps what it had.
    EXPECT_FALSE(window.openPath(path(QStringLiteral("MISSING.CFG"))));
    // A file that cannot be read leaves the form with the values it already had.
    EXPECT_TRUE(dialogs.told.last().contains(QStringLiteral("не може да се отвори")));
    EXPECT_EQ(minutes->value(), 33);
}

TEST_F(TeacherDesk, ClosingWithUnsavedChangesAsksFirst) {
    auto* clock = qobject_cast<QCheckBox*>(tab->field(Show_Clock)->control());
    clock->click();
    ASSERT_TRUE(tab->isModified());

    // Cancel on quit keeps the window open.
    dialogs.saveAnswers << DeskDialogs::Answer::Cancel;
    window.action(DeskAction::Quit)->trigger();
    EXPECT_EQ(dialogs.askedToSave, 1);
    EXPECT_TRUE(window.isVisible());

    // "Yes" saves first: with no file yet, where to is asked.
    const QString target = path(QStringLiteral("GEOM10.CFG"));
    // Yes on a form that has no file asks for a name, saves there and then closes. The saved file
    // has the same size as every saved configuration in these tests.
    dialogs.saveAnswers << DeskDialogs::Answer::Yes;
    dialogs.saveNames << target;
    window.action(DeskAction::Quit)->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(readAll(target).size(), 83 * 48);
}

// Each section at 1024 × 768 into build/screenshots, with nothing cut off.
TEST_F(TeacherDesk, EverySectionFitsTheScreenOfASchoolComputer) {
    const QString folder = QStringLiteral(ORVANTA_BIN_DIR "/screenshots");
    QDir().mkpath(folder);
    auto* pages = tab->findChild<QStackedWidget*>();
    for (int section = 0; section < tab->sectionCount(); ++section) {
        SCOPED_TRACE(section);
        tab->showSection(section);
        QApplication::processEvents();
        auto* scroll = qobject_cast<QScrollArea*>(pages->currentWidget());
        ASSERT_NE(scroll, nullptr);
        // No page may need sideways scrolling at the window's size.
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        for (QWidget* w : scroll->widget()->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            // Word-wrapping labels are skipped because their width hint does not show whether
            // their text is cut off. Any other visible label or button must be at least as wide as
            // its hint.
            const bool wraps = qobject_cast<QLabel*>(w) && qobject_cast<QLabel*>(w)->wordWrap();
            if (!wraps && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) {
                EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
            }
        }
        EXPECT_TRUE(window.grab().save(
            QStringLiteral("%1/teacher_settings_%2.png").arg(folder).arg(section)));
    }
}
