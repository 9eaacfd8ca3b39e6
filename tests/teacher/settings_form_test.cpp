// The form covers the whole configuration file, every control says what it is, and the keyboard
// reaches everything the mouse does.

#include "config/config_ini.h"
#include "config/settings_catalogue.h"
#include "desk_support.h"
#include "grade_table_editor.h"
#include "mnemonics.h"
#include "notes_label.h"
#include "setting_field.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// The letter after the mnemonic mark, lower case; a null character when there is none.
QChar mnemonicOf(const QString& text) {
    // Stops one short of the end, so a trailing '&' has no letter. A doubled "&&" is a literal
    // ampersand and is skipped whole: in "A&&B&c" the pair at 1–2 is passed over and 'c' after
    // index 4 is returned.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&')
                return text[i + 1].toLower();
            ++i;
        }
    }
    return QChar();
}

// Assumes the tab holds a single QStackedWidget whose page indexes match the section list's rows.
QWidget* pageOf(SettingsTab* tab, int section) {
    return tab->findChild<QStackedWidget*>()->widget(section);
}

} // namespace

using SettingsForm = DeskFixture;

// A setting added to the file and forgotten here fails: every S0..S69 has its control.
TEST_F(SettingsForm, EverySettingOfTheFileHasALabelledControl) {
    for (int k = 0; k < ConfigSource::kSettingCount; ++k) {
        // SCOPED_TRACE adds the setting's name to every failure inside this iteration.
        SCOPED_TRACE(settingName(k).toStdString());
        const SettingInfo& info = settingInfo(k);
        SettingField* field = tab->field(k);
        ASSERT_NE(field, nullptr);
        QWidget* control = field->control();
        EXPECT_EQ(control->accessibleName(), info.label);
        EXPECT_FALSE(control->toolTip().isEmpty());
        EXPECT_TRUE(control->toolTip().contains(settingName(k)));
        // A check box carries its own text, so it needs no separate label. Every other control
        // must have a label whose buddy it is, so the label's mnemonic moves focus to it.
        if (auto* check = qobject_cast<QCheckBox*>(control)) {
            EXPECT_EQ(info.kind, SettingKind::Check);
            EXPECT_EQ(withoutMnemonic(check->text()), info.label);
        } else {
            ASSERT_NE(field->label(), nullptr);
            EXPECT_EQ(field->label()->buddy(), control);
            EXPECT_EQ(withoutMnemonic(field->label()->text()), info.label);
            // A combo box is used exactly when the catalogue marks the setting as a choice, and
            // for no other kind.
            EXPECT_EQ(info.kind == SettingKind::Choice,
                      qobject_cast<QComboBox*>(control) != nullptr);
        }
        // On the page of its group, and the page's title is the group's.
        const int section = tab->sectionOf(k);
        EXPECT_TRUE(pageOf(tab, section)->isAncestorOf(control));
        EXPECT_TRUE(
            tab->sections()->item(section)->text().startsWith(settingGroupTitle(info.group)));
    }
    // One section more than there are setting groups.
    EXPECT_EQ(tab->sectionCount(), 1 + int(std::size(kSettingGroups)));
}

TEST_F(SettingsForm, EveryControlOfTheWindowHasABulgarianName) {
    // findChildren is recursive, so controls nested inside pages and group boxes are included.
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    int checked = 0;
    for (QWidget* w : widgets) {
        // The text field inside a spin box or combo box speaks for its owner; Qt's own scroll
        // and overflow buttons have names from Qt's translations.
        if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
            qobject_cast<QComboBox*>(w->parentWidget()) ||
            qobject_cast<QTabBar*>(w->parentWidget()) || w->objectName().startsWith(u"qt_"))
            continue;
        // Only these input widget kinds are checked; labels and containers are passed over.
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QListWidget*>(w);
        if (!control)
            continue;
        ++checked;
        const QString name = w->accessibleName();
        EXPECT_FALSE(name.isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
        // At least one Cyrillic letter shows the name is Bulgarian and not an English or empty
        // fallback.
        EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](QChar c) {
            return c.script() == QChar::Script_Cyrillic;
        })) << name.toStdString();
        // For buttons the spoken name must equal the visible text without its '&'.
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_EQ(withoutMnemonic(button->text()), name);
        }
    }
    // Requires more than 81 checked controls, so a filter that skipped most widgets cannot pass
    // unnoticed.
    EXPECT_GT(checked, 70 + 8 + 3);
}

TEST_F(SettingsForm, MnemonicsOfAPageAreDistinctAndLeaveTheMenuItsLetters) {
    // These are the mnemonic letters of the "&Файл" menu and the "&Настройки" tab checked below,
    // so no page control may take them.
    const QString windowLetters = QStringLiteral("фн");
    for (int section = 0; section < tab->sectionCount(); ++section) {
        QWidget* page = pageOf(tab, section);
        QString seen;
        int labels = 0;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            QString text;
            // A label counts only when it has a buddy; without one its mnemonic would move focus
            // nowhere.
            if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            else
                continue;
            const QChar m = mnemonicOf(text);
            if (m.isNull())
                continue; // a page with more controls than letters leaves the rest to Tab
            ++labels;
            EXPECT_FALSE(seen.contains(m)) << text.toStdString();
            EXPECT_FALSE(windowLetters.contains(m)) << text.toStdString();
            seen += m;
        }
        // The unused settings are reached by Tab alone.
        if (section == tab->sectionOf(12)) {
            EXPECT_EQ(labels, 0);
        } else {
            EXPECT_GT(labels, 1) << section;
        }
    }
    // The first menu-bar action is expected to be the File menu.
    QMenu* file = window.menuBar()->actions().first()->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(window.menuBar()->actions().first()->text(), QStringLiteral("&Файл"));
    QString seen;
    QStringList items;
    for (QAction* a : file->actions()) {
        // Separators and hidden actions are skipped. Each visible item needs its own mnemonic,
        // distinct within the menu.
        if (a->isSeparator() || !a->isVisible())
            continue;
        items << withoutMnemonic(a->text());
        const QChar m = mnemonicOf(a->text());
        EXPECT_FALSE(m.isNull()) << a->text().toStdString();
        EXPECT_FALSE(seen.contains(m)) << a->text().toStdString();
        seen += m;
    }
    // Both the wording and the order of the visible File items are fixed.
    EXPECT_EQ(items, QStringList({"Отвори…", "Запиши", "Запиши като…", "Внос от INI…",
                                  "Износ в INI…", "Отключване на тест…", "Изход"}));
    EXPECT_EQ(window.tabWidget()->tabText(0), QStringLiteral("&Настройки"));
}

TEST_F(SettingsForm, TabReachesEveryControlOfEachSection) {
    // Key clicks only move focus inside an active window, so the test waits for activation first.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (int section = 0; section < tab->sectionCount(); ++section) {
        SCOPED_TRACE(section);
        // Alt and the section's number, then Tab through the page until the list again.
        QTest::keyClick(&window, Qt::Key(Qt::Key_1 + section), Qt::AltModifier);
        ASSERT_EQ(tab->sections()->currentRow(), section);
        ASSERT_EQ(QApplication::focusWidget(), tab->sections());
        QSet<QWidget*> reached;
        // The 200-press cap ends the loop even if focus never comes back to the list.
        for (int presses = 0; presses < 200; ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            if (focus == tab->sections())
                break;
            reached << focus;
        }
        for (int k = 0; k < ConfigSource::kSettingCount; ++k) {
            if (tab->sectionOf(k) == section) {
                EXPECT_TRUE(reached.contains(tab->field(k)->control()))
                    << settingName(k).toStdString();
            }
        }
        // The grade editor is checked only on its own page: each row's minimum box and wording
        // edit, plus the add and remove buttons.
        if (pageOf(tab, section)->isAncestorOf(tab->gradeEditor())) {
            GradeTableEditor* grades = tab->gradeEditor();
            for (int row = 0; row < grades->rowCount(); ++row) {
                EXPECT_TRUE(reached.contains(grades->minimumBox(row)));
                EXPECT_TRUE(reached.contains(grades->wordingEdit(row)));
            }
            EXPECT_TRUE(reached.contains(grades->addButton()));
            EXPECT_TRUE(reached.contains(grades->removeButton()));
        }
        // The first section must also reach the code-name and version edits.
        if (section == 0) {
            EXPECT_TRUE(reached.contains(tab->codeNameEdit()));
            EXPECT_TRUE(reached.contains(tab->versionEdit()));
        }
    }
}

TEST_F(SettingsForm, ANewConfigurationStartsFromTheCatalogueForTheKnownBank) {
    const KnownBank bank = builtInBank();
    ASSERT_TRUE(bank.isKnown());
    EXPECT_EQ(tab->codeNameEdit()->text(), bank.codeName);
    EXPECT_EQ(tab->versionEdit()->text(), QStringLiteral("1.27"));
    // Filling in the defaults must not mark the form as modified.
    EXPECT_FALSE(tab->isModified());
    for (const SettingInfo& s : settingsCatalogue())
        EXPECT_EQ(tab->form().setting(s.number), s.defaultValue) << s.name.toStdString();
    // The answer-marker choice must show the catalogue default as its visible text.
    auto* markers = qobject_cast<QComboBox*>(tab->field(Answer_Label_Style)->control());
    EXPECT_EQ(markers->currentText(), QStringLiteral("8 — а) б) в) …"));
    // The code-name notes must begin by reporting a successful check against the built-in bank.
    EXPECT_TRUE(tab->codeNameNotes()->plainText().startsWith(QStringLiteral("Проверено: Съвпада")))
        << tab->codeNameNotes()->plainText().toStdString();
    // A clean new form shows no remarks anywhere.
    for (int k = 0; k < ConfigSource::kSettingCount; ++k)
        EXPECT_TRUE(tab->field(k)->notes()->isHidden()) << settingName(k).toStdString();
    // The "[*]" placeholder is where Qt shows its modified marker; the clean form has none, so the
    // placeholder stays in the raw title.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Нова конфигурация[*] — Orvanta – учител"));
}
