// The desk's view of a configuration: the catalogue of settings, the remarks of a described
// file tied to what they are about, and the form's checks and explanations.

#include "config/answer_marker.h"
#include "config/config_form.h"
#include "config/config_ini.h"
#include "config/config_reader.h"
#include "config/settings_catalogue.h"
#include "config_support.h"

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::configfile;
using namespace orvanta::test;
using Subject = ConfigRemark::Subject;
using Level = FormNote::Level;

namespace {

// The check is true when any note of the given level contains the fragment. A matching text at
// another level does not count.
bool mentions(const FormNotes& notes, const QString& fragment, Level level) {
    return std::any_of(notes.begin(), notes.end(), [&](const FormNote& n) {
        return n.level == level && n.text.contains(fragment);
    });
}

// The note texts are joined only for failure messages.
QString texts(const FormNotes& notes) {
    QStringList out;
    for (const FormNote& n : notes)
        out << n.text;
    return out.join(u'\n');
}

// A file with something wrong in every part: length, version, values, grades.
QByteArray faultyFile() {
    ConfigSource s = korvelSource();
    s.version = QStringLiteral("1.26");
    // 600 is above the range the form later names for this setting, which tops out at 546.
    s.settings[Question_Minutes] = 600;
    // Record 72 is skipped and 73 does not rise: rows 40, 30, 85.
    s.grades = {GradeEntry{40, QStringLiteral("Среден")}, GradeEntry{70, QStringLiteral("Добър")},
                GradeEntry{30, QStringLiteral("По-нисък праг")},
                GradeEntry{85, QStringLiteral("Отличен")}};
    QByteArray file = configBytes(s);
    // Setting k is stored in record k + 1. A value of 2.5 rounds half to even, to 2, and the
    // description warns about it.
    putValue(file, Penalty_Seconds + 1, 2.5);
    putValue(file, Mandatory_Count + 1, std::nan(""));
    // A grade text of exactly eight characters is rejected by the grade rule, so record 72 is
    // dropped when read.
    putGradeText(file, 72, QStringLiteral("60    ab"));
    putTextRecord(file, 55, QStringLiteral("бележка"));
    // Three extra bytes make the file length wrong, and the description reports that as a remark
    // on the whole file.
    file.append("xyz");
    return file;
}

} // namespace

TEST(SettingsCatalogue, DescribesEverySettingOfTheFile) {
    const QVector<SettingInfo>& all = settingsCatalogue();
    // The catalogue has one entry per setting, in setting-number order, so s.number must equal its
    // index.
    ASSERT_EQ(all.size(), ConfigSource::kSettingCount);
    QSet<QString> labels;
    for (int k = 0; k < all.size(); ++k) {
        const SettingInfo& s = all[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(s.number, k);
        EXPECT_EQ(s.name, settingName(k));
        EXPECT_FALSE(s.label.isEmpty());
        EXPECT_FALSE(labels.contains(s.label)) << s.label.toStdString();
        labels << s.label;
        EXPECT_TRUE(s.toolTip.endsWith(u'.')) << s.toolTip.toStdString();
        // A setting the program uses has a group of its own; the rest are "Други".
        EXPECT_EQ(s.group == SettingGroup::Other, s.name == QStringLiteral("S%1").arg(k))
            << s.name.toStdString();
        const SettingLimits limits = settingLimits(k);
        // Each kind has its own rules. A check's default is 0 or 1. A spin range holds its default
        // and stays within the file's limits. Every choice lies within the limits and its label
        // starts with "<value> — ".
        switch (s.kind) {
        case SettingKind::Check:
            EXPECT_TRUE(s.defaultValue == 0 || s.defaultValue == 1);
            break;
        case SettingKind::Spin:
            EXPECT_LE(s.minimum, s.defaultValue);
            EXPECT_GE(s.maximum, s.defaultValue);
            EXPECT_GE(s.minimum, limits.low);
            EXPECT_LE(s.maximum, limits.high);
            break;
        case SettingKind::Choice:
            ASSERT_FALSE(s.choices.isEmpty());
            for (const SettingChoice& c : s.choices) {
                EXPECT_GE(c.value, limits.low);
                EXPECT_LE(c.value, limits.high);
                EXPECT_TRUE(c.label.startsWith(QString::number(c.value) + QStringLiteral(" — ")));
            }
            break;
        }
    }
}

TEST(SettingsCatalogue, ChoicesSayWhatTheProgramDoes) {
    // The repeat windows come from the reader itself.
    const SettingInfo& repeat = settingInfo(Repeat_Window);
    for (const SettingChoice& c : repeat.choices) {
        // The label says "no limit" exactly when the reader gives a window of zero seconds, so the
        // texts cannot drift from the reader.
        const qint64 window = ConfigReader::repeatWindowSeconds(c.value);
        EXPECT_EQ(c.label.contains(QStringLiteral("без ограничение")), window == 0)
            << c.label.toStdString();
    }
    EXPECT_EQ(repeat.choices.size(), 7);
    EXPECT_EQ(repeat.choices[1].label, QStringLiteral("1 — нов опит след 40 минути"));
    EXPECT_EQ(repeat.choices[2].label, QStringLiteral("2 — нов опит след 90 минути"));
    EXPECT_EQ(repeat.choices[3].label, QStringLiteral("3 — нов опит след 3 часа"));
    EXPECT_EQ(repeat.choices[4].label, QStringLiteral("4 — нов опит след 1 ден"));
    EXPECT_EQ(repeat.choices[5].label, QStringLiteral("5 — нов опит след 1 седмица"));
    EXPECT_EQ(repeat.choices[6].label, QStringLiteral("6 — нов опит след 30 дни"));
    // A value outside the listed choices still gets a label, here the unlimited one.
    EXPECT_EQ(choiceFor(Repeat_Window, 9).label, QStringLiteral("9 — без ограничение"));

    // Every answer marker style shows the markers the student sees.
    const SettingInfo& markers = settingInfo(Answer_Label_Style);
    ASSERT_EQ(markers.choices.size(), 11);
    for (const SettingChoice& c : markers.choices) {
        // Each marker style's label must show the markers for answers 1 to 3 as the student sees
        // them.
        for (quint8 n = 1; n <= 3; ++n)
            EXPECT_TRUE(c.label.contains(Answer_Marker(c.value, n).trimmed()))
                << c.label.toStdString();
    }
    EXPECT_EQ(markers.choices[8].label, QStringLiteral("8 — а) б) в) …"));
    EXPECT_EQ(markers.choices[0].label, QStringLiteral("0 — без означение"));

    const SettingInfo& format = settingInfo(Results_Format);
    EXPECT_EQ(format.choices[0].label, QStringLiteral("0 — резултати не се записват"));
    EXPECT_EQ(format.choices[2].label, QStringLiteral("2 — със запетаи, файл .CSV"));
    EXPECT_EQ(format.choices[3].label, QStringLiteral("3 — с табулации, файл .TXT"));
    // Format 7, which is not among the listed choices, is described like 3: tab-separated, .TXT.
    EXPECT_EQ(choiceFor(Results_Format, 7).label, QStringLiteral("7 — с табулации, файл .TXT"));

    // The same value of −1 reads as on for Random_Order and as off for Allow_Return, so each
    // setting has its own rule for "on".
    EXPECT_TRUE(settingIsOn(Random_Order, -1));
    EXPECT_FALSE(settingIsOn(Allow_Return, -1));
    EXPECT_EQ(durationText(59), QStringLiteral("59 секунди"));
    EXPECT_EQ(durationText(7200), QStringLiteral("2 часа"));
}

TEST(ConfigDescription, EachRemarkIsTiedToWhatItIsAbout) {
    const QByteArray file = faultyFile();
    const ConfigFileDescription d = describeConfigFileInDetail(file);
    // The detailed description yields the same text as the plain one, plus remarks tied to their
    // subjects.
    EXPECT_EQ(d.text, describeConfigFile(file));

    // The remarks are the comment lines of the text, in order.
    QStringList comments;
    for (const QString& line : d.text.split(u'\n')) {
        if (line.startsWith(QStringLiteral("; ")))
            comments << line.mid(2);
    }
    QStringList remarks;
    for (const ConfigRemark& r : d.remarks)
        remarks << r.text;
    EXPECT_EQ(remarks, comments);

    // The lookup returns the first remark containing the fragment. With none, it records a failure
    // and returns a default remark, so the checks that follow fail too.
    auto subjectOf = [&](const char* fragment) {
        for (const ConfigRemark& r : d.remarks) {
            if (r.text.contains(QString::fromUtf8(fragment)))
                return r;
        }
        ADD_FAILURE() << fragment;
        return ConfigRemark{};
    };
    // Setting and grade row are −1 where they do not apply. The file remark uses record 0.
    struct Case {
        const char* fragment;
        Subject subject;
        int setting;
        int gradeRow;
        int record;
    } cases[] = {
        {"последните 3 байта", Subject::File, -1, -1, 0},
        {"съобщение 58", Subject::Version, -1, -1, kVersionRecord},
        {"Запис 55 носи текст", Subject::TextRecord, -1, -1, 55},
        {"закръглява до 2", Subject::Setting, Penalty_Seconds, -1, Penalty_Seconds + 1},
        {"не е число", Subject::Setting, Mandatory_Count, -1, Mandatory_Count + 1},
        {"Question_Minutes трябва", Subject::Setting, Question_Minutes, -1, Question_Minutes + 1},
        {"вдига Start_Question", Subject::Setting, Start_Question, -1, Start_Question + 1},
        {"Запис 72 е пренебрегнат", Subject::Grade, -1, -1, 72},
        {"Запис 73: минималният процент не расте", Subject::Grade, -1, 1, 73},
    };
    for (const Case& c : cases) {
        const ConfigRemark r = subjectOf(c.fragment);
        EXPECT_EQ(r.subject, c.subject) << c.fragment;
        EXPECT_EQ(r.setting, c.setting) << c.fragment;
        EXPECT_EQ(r.gradeRow, c.gradeRow) << c.fragment;
        EXPECT_EQ(r.record, c.record) << c.fragment;
    }

    // The values as the program reads them, S30 and the time limits as stored.
    const Configuration read = ConfigReader::parse(file, QStringLiteral("KORVEL"));
    // Apart from the two settings named below, the description's values are exactly those the
    // reader produces.
    for (int k = 0; k < ConfigSource::kSettingCount; ++k) {
        if (k != Start_Question && k != Question_Minutes) {
            EXPECT_EQ(d.source.settings[k], read.settings[k]) << k;
        }
    }
    EXPECT_EQ(d.source.settings[Start_Question], 0);
    EXPECT_EQ(d.source.settings[Question_Minutes], 600);
    // The reader holds the stored 600 at kMaxLimitMinutes, while the description keeps the stored
    // value.
    EXPECT_EQ(read.settings[Question_Minutes], kMaxLimitMinutes);
    ASSERT_EQ(d.source.grades.size(), read.grades.count);
    for (int i = 0; i < d.source.grades.size(); ++i) {
        // The reader's grade entries start at index 1, so source row i matches entry i + 1.
        EXPECT_EQ(d.source.grades[i].minPercent, read.grades.entries[i + 1].minPercent);
        EXPECT_EQ(d.source.grades[i].wording, read.grades.entries[i + 1].wording);
    }
    EXPECT_EQ(d.source.codeName, QStringLiteral("KORVEL"));
    EXPECT_EQ(d.source.version, QStringLiteral("1.26"));
}

TEST(ConfigForm, ShowsTheFileRemarksUntilTheirSubjectIsEdited) {
    ConfigForm form;
    form.setKnownBank(KnownBank{QStringLiteral("KORVEL"), QStringLiteral("Корвел"), 20});
    form.load(faultyFile());
    // Loading a file does not mark the form modified; only later edits do.
    EXPECT_FALSE(form.isModified());

    EXPECT_TRUE(mentions(form.settingNotes(Penalty_Seconds), QStringLiteral("закръглява до 2"),
                         Level::Warning));
    // A value outside the file's range is an error. A value the program rounds is only a warning.
    EXPECT_TRUE(mentions(form.settingNotes(Question_Minutes), QStringLiteral("от −32768 до 546"),
                         Level::Error));
    EXPECT_TRUE(mentions(form.versionNotes(), QStringLiteral("съобщение 58"), Level::Error));
    EXPECT_TRUE(
        mentions(form.codeNameNotes(), QStringLiteral("Съвпада с теста „Корвел“"), Level::Good));
    EXPECT_TRUE(mentions(form.fileNotes(), QStringLiteral("Запис 55"), Level::Warning));
    EXPECT_TRUE(mentions(form.gradeTableNotes(), QStringLiteral("Запис 72"), Level::Warning));
    EXPECT_TRUE(mentions(form.gradeRowNotes(1), QStringLiteral("Запис 73"), Level::Warning));
    // Row 1 (30) must be above row 0 (40), so it gets a live error besides the file's remark about
    // record 73.
    EXPECT_TRUE(mentions(form.gradeRowNotes(1), QStringLiteral("над 40 %"), Level::Error));
    // Row 2 (85) rises above 30 and came from a readable record, so it has no notes.
    EXPECT_TRUE(form.gradeRowNotes(2).isEmpty());
    // A live note and the file's remark with the same words are shown once: the limit of the
    // file and the longest time the program counts.
    EXPECT_EQ(form.settingNotes(Question_Minutes).size(), 2)
        << texts(form.settingNotes(Question_Minutes)).toStdString();

    QString why;
    // fileBytes refuses to write while errors remain. Its explanation names each section the error
    // belongs to.
    EXPECT_FALSE(form.fileBytes(&why));
    EXPECT_TRUE(why.contains(QStringLiteral("Версия: ВНИМАНИЕ"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("Време за един въпрос: "))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("Оценка 2: "))) << why.toStdString();

    form.setSetting(Penalty_Seconds, 3);
    form.setSetting(Question_Minutes, 45);
    form.setVersion(QStringLiteral("1.27"));
    // After removeGrade(0), the remark for record 73 sits on row 0.
    form.removeGrade(0); // the remark of the record that became row 1 moves down with it
    EXPECT_TRUE(form.settingNotes(Penalty_Seconds).isEmpty());
    EXPECT_TRUE(form.settingNotes(Question_Minutes).isEmpty());
    EXPECT_TRUE(form.versionNotes().isEmpty());
    EXPECT_TRUE(mentions(form.gradeRowNotes(0), QStringLiteral("Запис 73"), Level::Warning));
    form.setGradeMinimum(0, 50);
    // Raising the only remaining low minimum clears that row's remark as well as its live error.
    EXPECT_TRUE(form.gradeRowNotes(0).isEmpty()) << texts(form.gradeRowNotes(0)).toStdString();
    EXPECT_TRUE(form.isModified());

    // Now it is the file orvanta-cfg writes for these values.
    ASSERT_TRUE(form.fileBytes(&why)) << why.toStdString();
    // Once every error is gone, the form's bytes are exactly what writeConfigFile makes of its
    // source.
    EXPECT_EQ(*form.fileBytes(), writeConfigFile(form.source()).value());
}

TEST(ConfigForm, ChecksTheGradeRowsAsTheyAreTyped) {
    ConfigForm form;
    form.setCodeName(QStringLiteral("GEOM10"));
    // A new form starts with four grade rows.
    ASSERT_EQ(form.grades().size(), 4);
    struct Case {
        int minPercent; // of row 1; row 0 stays at 30
        QString wording;
        const char* fragment; // nullptr: no fault
    } cases[] = {
        {50, QStringLiteral("Добър (4.00)"), nullptr},
        {50, QString(kMaxGradeWording, u'я'), nullptr},
        {50, QString(kMaxGradeWording + 1, u'я'), "твърде дълга"},
        {50, QStringLiteral("Др"), "твърде кратка"},
        {50, QStringLiteral("Добър "), "интервал"},
        {50, QStringLiteral("Добър ☺"), "1251"},
        {30, QStringLiteral("Добър (4.00)"), "над 30 %"},
    };
    // Each case edits row 1 in place and builds on the form the previous case left. A case without
    // a fragment must leave no warnings and nothing blocking a save, and one with a fragment must
    // leave an error that blocks saving.
    for (const Case& c : cases) {
        form.setGradeMinimum(1, c.minPercent);
        form.setGradeWording(1, c.wording);
        const FormNotes notes = form.gradeRowNotes(1);
        if (!c.fragment) {
            EXPECT_FALSE(hasLevel(notes, Level::Warning)) << texts(notes).toStdString();
            EXPECT_TRUE(form.saveProblems().isEmpty());
        } else {
            EXPECT_TRUE(mentions(notes, QString::fromUtf8(c.fragment), Level::Error))
                << c.fragment << ": " << texts(notes).toStdString();
            EXPECT_FALSE(form.saveProblems().isEmpty());
        }
    }

    // With the lowest minimum at 0, "Слаб (2.00)" is never given: worth a warning, not a fault.
    form.setGradeMinimum(1, 50);
    form.setGradeMinimum(0, 0);
    // A lowest minimum of 0 means the lowest grade is never given. That earns a warning but does
    // not block saving.
    EXPECT_TRUE(mentions(form.gradeRowNotes(0), QStringLiteral("Слаб (2.00)"), Level::Warning));
    EXPECT_TRUE(form.saveProblems().isEmpty()) << form.saveProblems().join(u'\n').toStdString();

    // Thirteen rows at most.
    while (
        form.insertGrade(int(form.grades().size()), GradeEntry{99, QStringLiteral("Най-висока")}))
        ;
    // insertGrade returns false once the table holds kGradeRecordCount rows, which ends the loop.
    EXPECT_EQ(form.grades().size(), kGradeRecordCount);
    while (!form.grades().isEmpty())
        form.removeGrade(0);
    // An empty table gets the same warning about the lowest grade, at table level.
    EXPECT_TRUE(mentions(form.gradeTableNotes(), QStringLiteral("Слаб (2.00)"), Level::Warning));
}

TEST(ConfigForm, ExplainsTheRulesFromTheCurrentValues) {
    ConfigForm form;
    form.setCodeName(QStringLiteral("geom10"));
    form.setSetting(Results_Format, 1);
    form.setSetting(Results_File_Number, 1);
    // The code name is written in capitals. Format 1 gives .CSV, and number 1 is padded to two
    // digits.
    EXPECT_EQ(form.resultsFileText(),
              QStringLiteral("Резултатите се записват в ") +
                  QDir::toNativeSeparators(QStringLiteral("TEST/GEOM1001.CSV")));
    form.setSetting(Results_Format, 3);
    form.setSetting(Results_File_Number, 100);
    // Format 3 gives .TXT. A number of 100 or −3 is written as is, after the code name.
    EXPECT_TRUE(form.resultsFileText().endsWith(QStringLiteral("GEOM100100.TXT")));
    form.setSetting(Results_File_Number, -3);
    EXPECT_TRUE(form.resultsFileText().endsWith(QStringLiteral("GEOM10-3.TXT")));

    form.setSetting(Supplementary_Help, 1);
    form.setSetting(Repeat_Window, 3);
    // With the supplementary help on, results are appended, and the repeat window of 3 becomes a
    // three-hour lock.
    EXPECT_EQ(form.repeatLockText(), QStringLiteral("Нов опит се разрешава 3 часа след последния"));
    EXPECT_EQ(form.resultsKeepingText(), QStringLiteral("Всеки опит се добавя в края на файла"));
    EXPECT_TRUE(form.settingNotes(Repeat_Window).isEmpty());

    // Without the supplementary help the file is deleted at start-up, before the lock looks.
    form.setSetting(Supplementary_Help, 0);
    // With the help off, the results file is gone before the lock would look at it. The lock then
    // says no limit, and the repeat setting gets a warning that it has no effect.
    EXPECT_TRUE(form.resultsKeepingText().startsWith(
        QStringLiteral("Файлът се изтрива при всяко ново стартиране")));
    EXPECT_TRUE(form.repeatLockText().startsWith(QStringLiteral("Без ограничение за нов опит")));
    EXPECT_TRUE(
        mentions(form.settingNotes(Repeat_Window), QStringLiteral("Не действа"), Level::Warning));

    // With no results written there is no lock and nothing to keep, so the keeping text is empty.
    form.setSetting(Results_Format, 0);
    EXPECT_EQ(form.resultsFileText(), QStringLiteral("Резултати не се записват"));
    EXPECT_EQ(form.repeatLockText(), QStringLiteral("Без ограничение за нов опит"));
    EXPECT_TRUE(form.resultsKeepingText().isEmpty());

    // What the program makes of values against the bank it is for.
    form.setKnownBank(KnownBank{QStringLiteral("GEOM10"), QStringLiteral("Геометрия"), 23});
    form.setSetting(Mandatory_Count, 30);
    // Against a bank of 23 questions, a mandatory count of 30 is taken as 23. This is only
    // information, not a fault.
    EXPECT_TRUE(mentions(form.settingNotes(Mandatory_Count), QStringLiteral("програмата взема 23"),
                         Level::Info));
    form.setSetting(Start_Question, 25);
    // A start at question 25 of 23 is explained as beginning from question 2.
    EXPECT_TRUE(mentions(form.settingNotes(Start_Question), QStringLiteral("започва от въпрос 2"),
                         Level::Info));
    EXPECT_TRUE(mentions(form.codeNameNotes(), QStringLiteral("Съвпада"), Level::Good));
    form.setCodeName(QStringLiteral("GEOM11"));
    EXPECT_TRUE(mentions(form.codeNameNotes(), QStringLiteral("съобщение 54"), Level::Warning));
    // A code name that differs from the known bank is a warning and a mismatch, but it does not
    // block saving.
    EXPECT_FALSE(form.bankMismatch().isEmpty());
    // Another test's configuration can still be written; the desk asks first.
    EXPECT_TRUE(form.saveProblems().isEmpty()) << form.saveProblems().join(u'\n').toStdString();
    form.setCodeName(QString());
    // An empty code name does block saving.
    EXPECT_FALSE(form.saveProblems().isEmpty());
}
