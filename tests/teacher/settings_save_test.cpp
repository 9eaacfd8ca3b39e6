// What the form writes: the same bytes as orvanta-cfg for the same values, never a file the
// program would refuse, and the INI form in and out.

#include "config/config_ini.h"
#include "config/config_reader.h"
#include "config/settings_catalogue.h"
#include "desk_support.h"
#include "grade_table_editor.h"
#include "setting_field.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// Every named setting away from its default, some unnamed ones, three grades.
const QString kEverythingIni = QStringLiteral(
    "code = GEOM10\nversion = 1.27\n\n[settings]\n"
    "Random_Order = 0\nRandom_Answers = 0\nAllow_Return = 0\nAllow_Evaluate = 1\n"
    "Show_Correct = 1\nTraining_Mode = 1\nAllow_Skip = 1\nPenalty_Holds = 1\n"
    "End_At_Mandatory = 1\nShow_Clock = 0\nShow_Weight = 1\nSupplementary_Help = 0\n"
    "Show_Time_Bar = 0\nCountdown_Clock = 1\nProgress_Strip = 0\nColour_Menu = 0\n"
    "Reveal_Effects = 1\nRequire_Registration = 0\nHint_Button = 1\nStart_Question = 3\n"
    "Mandatory_Count = 12\nResults_File_Number = 7\nQuestion_Minutes = 2\nTest_Minutes = 45\n"
    "Penalty_Seconds = 20\nResults_Format = 3\nRepeat_Window = 2\nAnswer_Label_Style = 9\n"
    "Hint_Penalty_Percent = 25\nS12 = -5\nS50 = 7\nS69 = 32767\n\n[grades]\n"
    "45 = Среден (3.00)\n65 = Добър (4.00)\n90 = Отличен (6.00)\n");

// Sets setting k to value with its control, the way a teacher does: Space on a check box,
// digits typed into a spin box, arrow keys through a choice list.
void setThroughWidget(SettingsTab* tab, int k, qint16 value) {
    tab->showSection(tab->sectionOf(k));
    QWidget* control = tab->field(k)->control();
    control->setFocus();
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
        if (check->isChecked() != (value != 0))
            QTest::keyClick(check, Qt::Key_Space);
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        if (settingInfo(k).group == SettingGroup::Other) {
            spin->setValue(value);
        } else {
            spin->selectAll();
            QTest::keyClicks(spin, QString::number(value));
        }
    } else if (auto* choice = qobject_cast<QComboBox*>(control)) {
        const int target = choice->findData(int(value));
        ASSERT_GE(target, 0);
        QTest::keyClick(choice, Qt::Key_Home);
        for (int i = 0; i < target; ++i)
            QTest::keyClick(choice, Qt::Key_Down);
    }
    ASSERT_EQ(tab->form().setting(k), value) << settingName(k).toStdString();
}

} // namespace

using SettingsSave = DeskFixture;

TEST_F(SettingsSave, ValuesSetOnTheFormWriteTheBytesOfTheTool) {
    const QString ini = path(QStringLiteral("everything.ini"));
    writeFile(ini, kEverythingIni.toUtf8());
    const QString byTool = path(QStringLiteral("TOOL.CFG"));
    QString errors;
    ASSERT_EQ(cfgTool({QStringLiteral("write"), ini, byTool}, &errors), 0) << errors.toStdString();
    const ConfigSource wanted = parseConfigIni(kEverythingIni).source.value();

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    replaceText(tab->codeNameEdit(), QStringLiteral("GEOM10"));
    for (int k = 0; k < ConfigSource::kSettingCount; ++k) {
        if (tab->form().setting(k) != wanted.settings[k])
            setThroughWidget(tab, k, wanted.settings[k]);
    }

    // The grades: the top one removed, the rest typed over.
    GradeTableEditor* grades = tab->gradeEditor();
    tab->showSection(tab->sectionOf(Mandatory_Count));
    ASSERT_EQ(grades->rowCount(), 4);
    grades->wordingEdit(3)->setFocus();
    QTest::keyClick(grades->removeButton(), Qt::Key_Space);
    ASSERT_EQ(grades->rowCount(), 3);
    for (int row = 2; row >= 0; --row) {
        QSpinBox* minimum = grades->minimumBox(row);
        minimum->setFocus();
        minimum->selectAll();
        QTest::keyClicks(minimum, QString::number(wanted.grades[row].minPercent));
        replaceText(grades->wordingEdit(row), wanted.grades[row].wording);
    }
    EXPECT_TRUE(tab->isModified());
    EXPECT_TRUE(window.isWindowModified());

    const QString byDesk = path(QStringLiteral("GEOM10.CFG"));
    dialogs.saveNames << byDesk;
    window.action(DeskAction::Save)->trigger();
    EXPECT_TRUE(dialogs.told.isEmpty()) << dialogs.told.join(u'\n').toStdString();
    EXPECT_EQ(readAll(byDesk), readAll(byTool));
    EXPECT_FALSE(tab->isModified());
    EXPECT_EQ(tab->filePath(), QFileInfo(byDesk).absoluteFilePath());
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("GEOM10.CFG")));

    // Saved again under its own name: no dialog.
    setThroughWidget(tab, Test_Minutes, 40);
    window.action(DeskAction::Save)->trigger();
    EXPECT_TRUE(dialogs.saveNames.isEmpty());
    EXPECT_EQ(ConfigReader::parse(readAll(byDesk), QStringLiteral("GEOM10")).settings[Test_Minutes],
              40);
}

TEST_F(SettingsSave, AFileTheProgramWouldRefuseIsNeverWritten) {
    const QString target = path(QStringLiteral("GEOM10.CFG"));
    writeFile(target, "earlier");

    replaceText(tab->versionEdit(), QStringLiteral("1.26"));
    dialogs.saveNames << target;
    EXPECT_FALSE(tab->save());
    ASSERT_EQ(dialogs.told.size(), 1);
    EXPECT_TRUE(dialogs.told[0].contains(QStringLiteral("програмата приема само версия 1.27")))
        << dialogs.told[0].toStdString();
    EXPECT_EQ(readAll(target), QByteArray("earlier"));

    // A grade whose wording the file cannot carry.
    replaceText(tab->versionEdit(), QStringLiteral("1.27"));
    replaceText(tab->gradeEditor()->wordingEdit(0), QStringLiteral("Ср"));
    dialogs.saveNames << target;
    EXPECT_FALSE(tab->save());
    ASSERT_EQ(dialogs.told.size(), 2);
    EXPECT_TRUE(dialogs.told[1].contains(QStringLiteral("Оценка 1: Оценката „Ср“ е твърде кратка")))
        << dialogs.told[1].toStdString();
    EXPECT_EQ(readAll(target), QByteArray("earlier"));

    // Another test's code name: written only when the teacher says so.
    replaceText(tab->gradeEditor()->wordingEdit(0), QStringLiteral("Среден (3.00)"));
    replaceText(tab->codeNameEdit(), QStringLiteral("GEOM11"));
    dialogs.saveNames << target;
    dialogs.confirmations << false;
    EXPECT_FALSE(tab->save());
    ASSERT_EQ(dialogs.confirmed.size(), 1);
    EXPECT_TRUE(dialogs.confirmed[0].contains(QStringLiteral("съобщение 54")));
    EXPECT_EQ(readAll(target), QByteArray("earlier"));
    dialogs.saveNames << target;
    dialogs.confirmations << true;
    EXPECT_TRUE(tab->save());
    EXPECT_EQ(readAll(target).size(), 83 * 48);
    EXPECT_EQ(dialogs.told.size(), 2);
    // The name does not match the code name now: the form says where the program looks.
    tab->showSection(0);
    EXPECT_TRUE(tab->findChild<QWidget*>(QStringLiteral("fileName_notes"))->isVisible());
}

// Where the program reads: TEST, under the name it looks for, made when it is missing (and
// taken away again when the teacher saves elsewhere).
TEST_F(SettingsSave, SavingOffersTheFolderTheProgramReads) {
    const QString test = path(QStringLiteral("TEST"));
    ASSERT_FALSE(QFileInfo::exists(test));
    EXPECT_FALSE(tab->saveAs());
    ASSERT_EQ(dialogs.suggestedSaves.size(), 1);
    EXPECT_EQ(dialogs.suggestedSaves[0], test + QStringLiteral("/GEOM10.CFG"));
    EXPECT_FALSE(QFileInfo::exists(test));

    dialogs.saveNames << test + QStringLiteral("/GEOM10.CFG");
    EXPECT_TRUE(tab->saveAs());
    EXPECT_EQ(dialogs.suggestedSaves[1], test + QStringLiteral("/GEOM10.CFG"));
    EXPECT_EQ(readAll(test + QStringLiteral("/GEOM10.CFG")).size(), 83 * 48);

    // A file written to a folder that is gone says so in the teacher's words.
    dialogs.saveNames << path(QStringLiteral("gone/GEOM10.CFG"));
    EXPECT_FALSE(tab->saveAs());
    ASSERT_FALSE(dialogs.told.isEmpty());
    EXPECT_TRUE(dialogs.told.last().contains(
        QStringLiteral("папката „%1“ липсва")
            .arg(QDir::toNativeSeparators(path(QStringLiteral("gone"))))))
        << dialogs.told.last().toStdString();
}

TEST_F(SettingsSave, TheIniFormGoesInAndOut) {
    const QString demo = QStringLiteral(ORVANTA_SAMPLE_BANK_DIR "/demo.ini");
    const ConfigSource wanted = parseConfigIni(QString::fromUtf8(readAll(demo))).source.value();
    dialogs.openNames << demo;
    window.action(DeskAction::Import)->trigger();
    EXPECT_TRUE(dialogs.told.isEmpty()) << dialogs.told.join(u'\n').toStdString();
    EXPECT_EQ(formatConfigIni(tab->form().source()), formatConfigIni(wanted));
    EXPECT_TRUE(tab->isModified());
    // What the controls show, not only what the form holds.
    EXPECT_EQ(qobject_cast<QSpinBox*>(tab->field(Test_Minutes)->control())->value(), 20);
    EXPECT_EQ(tab->gradeEditor()->rowCount(), 4);
    EXPECT_EQ(tab->gradeEditor()->wordingEdit(3)->text(), QStringLiteral("Отличен (6.00)"));

    const QString out = path(QStringLiteral("out.ini"));
    dialogs.saveNames << out;
    window.action(DeskAction::Export)->trigger();
    EXPECT_EQ(QString::fromUtf8(readAll(out)), formatConfigIni(wanted));

    // A broken INI file changes nothing and names its line; the unsaved import is asked about.
    const QString broken = path(QStringLiteral("broken.ini"));
    writeFile(broken, "code = GEOM10\n[settings]\nTest_Minutes = 600\n");
    dialogs.saveAnswers << DeskDialogs::Answer::No;
    dialogs.openNames << broken;
    window.action(DeskAction::Import)->trigger();
    EXPECT_EQ(dialogs.askedToSave, 1);
    ASSERT_EQ(dialogs.told.size(), 1);
    EXPECT_TRUE(dialogs.told[0].contains(QStringLiteral("ред 3:")))
        << dialogs.told[0].toStdString();
    EXPECT_EQ(tab->form().setting(Test_Minutes), 20);

    // Not UTF-8.
    writeFile(broken, "code = \xCA\xCE\xD0\n");
    dialogs.saveAnswers << DeskDialogs::Answer::No;
    dialogs.openNames << broken;
    window.action(DeskAction::Import)->trigger();
    ASSERT_EQ(dialogs.told.size(), 2);
    EXPECT_TRUE(dialogs.told[1].contains(QStringLiteral("UTF-8")));
}
