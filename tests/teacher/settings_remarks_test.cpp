// What the form tells the teacher: the remarks on an opened file beside the controls they are
// about, the grade rows checked as they are typed, the program's rules in words.

#include "config/config_ini.h"
#include "config/settings_catalogue.h"
#include "core/config_support.h"
#include "desk_support.h"
#include "grade_table_editor.h"
#include "notes_label.h"
#include "setting_field.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// Something wrong in every part: length, version, values, grade records.
QByteArray faultyFile(const QString& codeName) {
    // Each value below breaks a different rule the form reports: a version the program does not
    // accept, a minute count out of range, a setting value that is not in its list, and a
    // check-box setting stored as 2.
    ConfigSource s;
    s.codeName = codeName;
    s.version = QStringLiteral("1.26");
    // 600 lies outside the range of −32768 to 546 that the remark quotes, yet the spin box is
    // still expected to show 600.
    s.settings[Question_Minutes] = 600;
    s.settings[Results_Format] = 1;
    // 9 is not one of the listed values, but the combo box still shows it under its own caption.
    s.settings[Repeat_Window] = 9;
    // A check-box setting holding 2 is expected to be shown checked, with a remark that the
    // program reads it as "yes".
    s.settings[Allow_Return] = 2;
    // The 30 after the 70 breaks the rising order of minimum percentages, which a row's notes
    // report as "does not rise".
    s.grades = {GradeEntry{40, QStringLiteral("Среден (3.00)")},
                GradeEntry{70, QStringLiteral("Добър")},
                GradeEntry{30, QStringLiteral("По-нисък праг")},
                GradeEntry{85, QStringLiteral("Отличен (6.00)")}};
    // The put calls change records in the bytes after they are made, so the form meets values such
    // as 2.5 and NaN that are only found by reading the file itself.
    QByteArray file = configBytes(s);
    // The value goes into the record at the setting's index plus one, and the expected remarks
    // name the record by number.
    putValue(file, Penalty_Seconds + 1, 2.5);
    putValue(file, Mandatory_Count + 1, std::nan(""));
    // The form ignores this grade record and says so in the table notes. Four grades are written
    // but only three rows come back.
    putGradeText(file, 72, QStringLiteral("60    ab"));
    putTextRecord(file, 55, QStringLiteral("бележка"));
    // Three bytes past the expected length are reported by fileNotes as "the last 3 bytes".
    file.append("xyz");
    return file;
}

// Notes on a hidden label read as empty, so a test sees only the remarks a teacher could actually
// see; the caller must show the section first.
QString shown(NotesLabel* notes) {
    return notes->isVisible() ? notes->plainText() : QString();
}

} // namespace

using SettingsRemarks = DeskFixture;

TEST_F(SettingsRemarks, AnOpenedFileShowsTheToolsRemarksBesideTheirControls) {
    const QString cfg = path(QStringLiteral("GEOM10.CFG"));
    const QByteArray bytes = faultyFile(builtInBank().codeName);
    writeFile(cfg, bytes);
    // Opening a file with remarks does not count as a change; only edits do.
    ASSERT_TRUE(window.openPath(cfg));
    EXPECT_FALSE(tab->isModified());

    struct Case {
        int setting;
        const char* fragment; // nullptr: no notes at all
    } cases[] = {
        {Penalty_Seconds, "Внимание: Запис 36: стойността 2.5 не е цяло число"},
        {Mandatory_Count, "Внимание: Запис 32: стойността не е число"},
        {Question_Minutes, "Грешка: Question_Minutes трябва да е от −32768 до 546"},
        {Start_Question, "Бележка: Програмата вдига Start_Question до 1."},
        {Repeat_Window, "Бележка: Стойността 9 не е от изброените"},
        {Allow_Return, "Бележка: Във файла стойността е 2; програмата я чете като „да“."},
        {Random_Order, nullptr},
        {Test_Minutes, nullptr},
    };
    // Each setting's section is shown before its notes are read, because shown() returns nothing
    // for notes on a hidden page.
    for (const Case& c : cases) {
        SCOPED_TRACE(settingName(c.setting).toStdString());
        tab->showSection(tab->sectionOf(c.setting));
        const QString notes = shown(tab->field(c.setting)->notes());
        if (c.fragment) {
            EXPECT_TRUE(notes.contains(QString::fromUtf8(c.fragment))) << notes.toStdString();
        } else {
            // A nullptr fragment requires the notes to be empty, not merely to lack some text.
            EXPECT_TRUE(notes.isEmpty()) << notes.toStdString();
        }
        // A screen reader hears the notes with the control.
        EXPECT_EQ(tab->field(c.setting)->control()->accessibleDescription(),
                  tab->field(c.setting)->notes()->plainText());
    }
    // The controls show the values of the file as they are.
    EXPECT_EQ(qobject_cast<QSpinBox*>(tab->field(Question_Minutes)->control())->value(), 600);
    // The control keeps the 0 from the file, even though the remark says the program raises it to
    // 1.
    EXPECT_EQ(qobject_cast<QSpinBox*>(tab->field(Start_Question)->control())->value(), 0);
    EXPECT_EQ(qobject_cast<QComboBox*>(tab->field(Repeat_Window)->control())->currentText(),
              QStringLiteral("9 — без ограничение"));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(tab->field(Allow_Return)->control())->isChecked());

    // Section 0 holds the notes about the file as a whole: its version, its code name and its
    // length.
    tab->showSection(0);
    EXPECT_TRUE(shown(tab->versionNotes()).contains(QStringLiteral("съобщение 58")));
    EXPECT_TRUE(shown(tab->codeNameNotes()).startsWith(QStringLiteral("Проверено: Съвпада")));
    EXPECT_TRUE(shown(tab->fileNotes()).contains(QStringLiteral("последните 3 байта")));
    EXPECT_TRUE(shown(tab->fileNotes()).contains(QStringLiteral("Запис 55 носи текст „бележка“")));

    GradeTableEditor* grades = tab->gradeEditor();
    tab->showSection(tab->sectionOf(Mandatory_Count));
    // There are three rows: four grades were written and record 72 was ignored.
    ASSERT_EQ(grades->rowCount(), 3);
    EXPECT_TRUE(shown(grades->tableNotes()).contains(QStringLiteral("Запис 72 е пренебрегнат")));
    EXPECT_TRUE(shown(grades->rowNotes(1))
                    .contains(QStringLiteral("Запис 73: минималният "
                                             "процент не расте")));
    EXPECT_TRUE(shown(grades->rowNotes(1)).contains(QStringLiteral("над 40 %")));
    EXPECT_TRUE(shown(grades->rowNotes(0)).isEmpty());

    // The section list says where to look.
    const QString time = tab->sections()->item(tab->sectionOf(Question_Minutes))->text();
    // A section with remarks counts them in its list entry, while a section without remarks keeps
    // its plain group title.
    EXPECT_EQ(time, QStringLiteral("Време и задържане: 3 забележки"));
    EXPECT_EQ(tab->sections()->item(tab->sectionOf(Random_Order))->text(),
              settingGroupTitle(SettingGroup::Order));

    const QString screenshots = QStringLiteral(ORVANTA_BIN_DIR "/screenshots");
    QDir().mkpath(screenshots);
    for (int section : {0, tab->sectionOf(Question_Minutes), tab->sectionOf(Mandatory_Count)}) {
        tab->showSection(section);
        // Pending layout events run before the grab, so the screenshot shows the shown section.
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(
            QStringLiteral("%1/teacher_faulty_file_%2.png").arg(screenshots).arg(section)));
    }

    // Saving is refused with the reasons; the file stays as it was.
    window.action(DeskAction::Save)->trigger();
    // All reasons arrive together in one dialog, not one dialog per fault.
    ASSERT_EQ(dialogs.told.size(), 1);
    for (const char* reason : {"Версия:", "Време за един въпрос:", "Оценка 2:"})
        EXPECT_TRUE(dialogs.told[0].contains(QString::fromUtf8(reason))) << reason;
    // A refused save leaves the file on disk byte for byte as it was.
    EXPECT_EQ(readAll(cfg), bytes);

    // An edited value loses the file's remark on it.
    tab->showSection(tab->sectionOf(Penalty_Seconds));
    // A value set through the control counts as an edit and clears that setting's file remark.
    qobject_cast<QSpinBox*>(tab->field(Penalty_Seconds)->control())->setValue(3);
    EXPECT_TRUE(shown(tab->field(Penalty_Seconds)->notes()).isEmpty());
    EXPECT_TRUE(tab->isModified());
}

TEST_F(SettingsRemarks, GradeRowsAreCheckedAsTheTeacherTypes) {
    tab->showSection(tab->sectionOf(Mandatory_Count));
    GradeTableEditor* grades = tab->gradeEditor();
    // A new form starts with four grade rows, the lowest with a minimum of 30.
    ASSERT_EQ(grades->rowCount(), 4);
    // The fixed row is made anew with the rows.
    auto lowest = [grades] { return grades->findChild<QLabel*>(QStringLiteral("lowestRange")); };
    EXPECT_EQ(lowest()->text(), QStringLiteral("под 30 %"));

    QLineEdit* wording = grades->wordingEdit(1);
    // Exactly kMaxGradeWording characters is allowed; the typed "x" that follows makes one too
    // many.
    replaceText(wording, QString(kMaxGradeWording, u'Д'));
    EXPECT_TRUE(shown(grades->rowNotes(1)).isEmpty());
    typeText(wording, QStringLiteral("x"));
    EXPECT_TRUE(shown(grades->rowNotes(1)).contains(QStringLiteral("твърде дълга")));
    QTest::keyClick(wording, Qt::Key_Backspace);
    EXPECT_TRUE(shown(grades->rowNotes(1)).isEmpty());
    typeText(wording, QStringLiteral(" "));
    EXPECT_TRUE(shown(grades->rowNotes(1)).contains(QStringLiteral("интервал")));
    // The smiley cannot be written in code page 1251, and the note names that code page.
    replaceText(wording, QStringLiteral("Добър ☺"));
    EXPECT_TRUE(shown(grades->rowNotes(1)).contains(QStringLiteral("1251")));
    replaceText(wording, QStringLiteral("Добър (4.00)"));

    QSpinBox* minimum = grades->minimumBox(1);
    minimum->setFocus();
    minimum->selectAll();
    // 25 is below the 30 of row 0, so row 1's note asks for a value above 30 %. Typing 50 clears
    // it.
    QTest::keyClicks(minimum, QStringLiteral("25"));
    EXPECT_TRUE(shown(grades->rowNotes(1)).contains(QStringLiteral("над 30 %")));
    minimum->selectAll();
    QTest::keyClicks(minimum, QStringLiteral("50"));
    EXPECT_TRUE(shown(grades->rowNotes(1)).isEmpty());

    // With row 0 at 0 no percentage falls below the lowest minimum, so the fixed lowest grade is
    // never given.
    grades->minimumBox(0)->setValue(0);
    EXPECT_EQ(lowest()->text(), QStringLiteral("под 0 %"));
    EXPECT_TRUE(shown(grades->rowNotes(0)).contains(QStringLiteral("„Слаб (2.00)“ не се дава")));

    // A new row goes above the one being edited, with a minimum between the two.
    grades->wordingEdit(1)->setFocus();
    // The new row takes index 2, above row 1, which had focus. Its minimum of 60 lies between row
    // 1's 50 and the minimum of the row now above it. Focus moves to its empty wording, which is
    // reported as too short.
    QTest::keyClick(grades->addButton(), Qt::Key_Space);
    ASSERT_EQ(grades->rowCount(), 5);
    EXPECT_EQ(QApplication::focusWidget(), grades->wordingEdit(2));
    EXPECT_EQ(grades->minimumBox(2)->value(), 60);
    EXPECT_TRUE(shown(grades->rowNotes(2)).contains(QStringLiteral("твърде кратка")));
    typeText(grades->wordingEdit(2), QStringLiteral("Добър+ (4.50)"));
    EXPECT_TRUE(shown(grades->rowNotes(2)).isEmpty());

    // The add button turns itself off at 13 rows, and the remove button turns off when no rows are
    // left.
    while (grades->addButton()->isEnabled())
        QTest::keyClick(grades->addButton(), Qt::Key_Space);
    EXPECT_EQ(grades->rowCount(), 13);
    while (grades->removeButton()->isEnabled())
        QTest::keyClick(grades->removeButton(), Qt::Key_Space);
    EXPECT_EQ(grades->rowCount(), 0);
    // With no rows the fixed grade covers every percentage, and focus goes to the add button.
    EXPECT_EQ(lowest()->text(), QStringLiteral("при всеки процент"));
    EXPECT_TRUE(shown(grades->tableNotes()).contains(QStringLiteral("Без оценки")));
    EXPECT_EQ(QApplication::focusWidget(), grades->addButton());
}

TEST_F(SettingsRemarks, TheRulesAreSaidInWordsAsTheValuesChange) {
    tab->showSection(tab->sectionOf(Results_Format));
    auto* format = qobject_cast<QComboBox*>(tab->field(Results_Format)->control());
    auto* number = qobject_cast<QSpinBox*>(tab->field(Results_File_Number)->control());
    auto* repeat = qobject_cast<QComboBox*>(tab->field(Repeat_Window)->control());
    auto* keep = qobject_cast<QCheckBox*>(tab->field(Supplementary_Help)->control());
    const QString code = builtInBank().codeName;

    // The default label names a .CSV file under TEST that is built from the code name.
    EXPECT_EQ(
        tab->resultsFileLabel()->text(),
        QStringLiteral("Резултатите се записват в ") +
            QDir::toNativeSeparators(QStringLiteral("TEST/") + code + QStringLiteral("01.CSV")));
    // Results file number 12 appears in the name as "012", and format 3 gives the .TXT extension.
    number->setValue(12);
    format->setCurrentIndex(format->findData(3));
    EXPECT_EQ(
        tab->resultsFileLabel()->text(),
        QStringLiteral("Резултатите се записват в ") +
            QDir::toNativeSeparators(QStringLiteral("TEST/") + code + QStringLiteral("012.TXT")));
    EXPECT_EQ(tab->resultsKeepingLabel()->text(),
              QStringLiteral("Всеки опит се добавя в края на файла"));

    EXPECT_EQ(tab->repeatLockLabel()->text(), QStringLiteral("Без ограничение за нов опит"));
    // The choice with data 2 locks a new attempt for 90 minutes after the last one.
    repeat->setCurrentIndex(repeat->findData(2));
    EXPECT_EQ(tab->repeatLockLabel()->text(),
              QStringLiteral("Нов опит се разрешава 90 минути след последния"));

    tab->showSection(tab->sectionOf(Supplementary_Help));
    keep->setFocus();
    // Turning Supplementary_Help over changes both rule labels: the results file is deleted at
    // each start, and the repeat window no longer applies.
    QTest::keyClick(keep, Qt::Key_Space);
    EXPECT_TRUE(tab->resultsKeepingLabel()->text().startsWith(
        QStringLiteral("Файлът се изтрива при всяко ново стартиране")));
    EXPECT_TRUE(
        tab->repeatLockLabel()->text().startsWith(QStringLiteral("Без ограничение за нов опит:")));
    tab->showSection(tab->sectionOf(Repeat_Window));
    // The Repeat_Window field's own notes also say the setting does not act while the results file
    // is deleted at each start.
    EXPECT_TRUE(shown(tab->field(Repeat_Window)->notes()).contains(QStringLiteral("Не действа")));

    // Format 0 writes no results, so the label about keeping results is hidden.
    format->setCurrentIndex(format->findData(0));
    EXPECT_EQ(tab->resultsFileLabel()->text(), QStringLiteral("Резултати не се записват"));
    EXPECT_TRUE(tab->resultsKeepingLabel()->isHidden());
}
