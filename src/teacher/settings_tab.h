#pragma once
// The tab "Настройки": every setting of a test's configuration file as a form, the grade table,
// the code name and version checked against the bank the desk knows, the remarks on an opened
// file beside the controls concerned, and the program's rules in words from the current values.
// It checks against the bank the desk's session told last, and tells the session the answer
// marker style and the grades of the configuration it holds.

#include "config/config_form.h"
#include "config/settings_catalogue.h"
#include "desk_tab.h"

#include <QVector>

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace orvanta {

class DeskSession;
class GradeTableEditor;
class NotesLabel;
class SettingField;

class SettingsTab : public DeskTab {
    Q_OBJECT
public:
    SettingsTab(DeskDialogs& dialogs, DeskSession& session, QWidget* parent = nullptr);

    QString title() const override;
    QString openFilter() const override;
    DeskRoom kind() const override { return DeskRoom::Settings; }
    bool open(const QString& path) override;
    bool save() override;
    bool saveAs() override;
    bool isModified() const override { return m_form.isModified(); }
    QString documentName() const override;
    QString importLabel() const override;
    QString exportLabel() const override;
    bool importFile() override;
    bool exportFile() override;

    const ConfigForm& form() const { return m_form; }
    QString filePath() const { return m_path; }
    // The folder TEST the student's program reads on this computer, which "Запиши като…"
    // offers; platform::testFolder() unless a test puts it elsewhere.
    void setTestFolder(const QString& folder) { m_testFolder = folder; }
    // The widgets, for tests and for the window's keyboard shortcuts.
    SettingField* field(int k) const { return m_fields.value(k); }
    GradeTableEditor* gradeEditor() const { return m_grades; }
    QLineEdit* codeNameEdit() const { return m_codeName; }
    QLineEdit* versionEdit() const { return m_version; }
    NotesLabel* codeNameNotes() const { return m_codeNameNotes; }
    NotesLabel* versionNotes() const { return m_versionNotes; }
    NotesLabel* fileNotes() const { return m_fileNotes; }
    QListWidget* sections() const { return m_sections; }
    int sectionCount() const;
    // The section that holds setting k (0 is the test and file section).
    int sectionOf(int k) const;
    void showSection(int index);
    QLabel* resultsFileLabel() const { return m_resultsFile; }
    QLabel* resultsKeepingLabel() const { return m_resultsKeeping; }
    QLabel* repeatLockLabel() const { return m_repeatLock; }

private:
    void buildTestPage(QString taken);
    void buildGroupPage(SettingGroup group, QString taken);
    void addPage(const QString& title, QWidget* content);
    // Everything from the form: values and notes.
    void refreshAll();
    // The notes and explanations only: the values on screen are the teacher's.
    void refreshNotes();
    void settingEdited(int k, qint16 value);
    bool writeTo(const QString& path);
    void changed();
    // The bank the code name is checked against: the one the session told last. An untouched
    // new configuration takes its code name.
    void knowBank();
    void tellSession();

    DeskSession& m_session;
    ConfigForm m_form;
    QString m_path;
    QString m_testFolder;

    QListWidget* m_sections = nullptr;
    QStackedWidget* m_pages = nullptr;
    QVector<QString> m_sectionTitles;
    QVector<SettingGroup> m_sectionGroups; // from section 1 on

    QLineEdit* m_codeName = nullptr;
    QLineEdit* m_version = nullptr;
    NotesLabel* m_codeNameNotes = nullptr;
    NotesLabel* m_versionNotes = nullptr;
    QLabel* m_fileName = nullptr;
    NotesLabel* m_fileNameNotes = nullptr;
    NotesLabel* m_fileNotes = nullptr;
    QLabel* m_summary = nullptr;

    QVector<SettingField*> m_fields; // by setting number
    GradeTableEditor* m_grades = nullptr;
    QLabel* m_resultsFile = nullptr;
    QLabel* m_resultsKeeping = nullptr;
    QLabel* m_repeatLock = nullptr;
    QLabel* m_timeLimit = nullptr;
};

} // namespace orvanta
