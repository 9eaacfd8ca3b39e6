#pragma once
// The tab "Въпроси": the widgets of the questions room (desk/questions_room.h). The list of
// questions is a view of the room's list model; the pages show the question chosen, the test,
// the student's window, the checker's faults and the report of an import; every edit goes to
// the room, which records it on the tab's undo stack. Here are also the dialogs of opening,
// importing, saving and making the student's program.

#include "background_work.h"
#include "desk/questions_room.h"
#include "desk_tab.h"
#include "picture_convert.h"

#include <QUndoStack>

class QLabel;
class QListView;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace orvanta {

class CheckPage;
class DeskSession;
class PreviewPage;
class QuestionPage;
class TestPage;

// The buttons under the list of questions.
enum class QuestionsButton { Add, Remove, Up, Down, OpenBank, ImportQuestions, SaveBank, Pack };

class QuestionsTab : public DeskTab {
    Q_OBJECT
public:
    // The pages, in their order.
    enum Page { QuestionPageIndex, PreviewPageIndex, TestPageIndex, CheckPageIndex, ReportIndex };

    QuestionsTab(DeskDialogs& dialogs, DeskSession& session, QWidget* parent = nullptr);
    ~QuestionsTab() override;

    QString title() const override;
    QString openFilter() const override;
    DeskRoom kind() const override { return DeskRoom::Questions; }
    // A bank folder (or its bank.json), or a question file to import.
    bool open(const QString& path) override;
    bool save() override;
    // Asks for a folder to write the bank to.
    bool saveAs() override;
    // Changes since the bank was opened or saved, known from the undo stack; an import that
    // was never saved counts as changed.
    bool isModified() const override;
    QString documentName() const override;
    QString importLabel() const override;
    bool importFile() override;
    QUndoStack* undoStack() override { return &m_history; }

    // Asks for a bank folder and opens it.
    bool openFolder();
    // Makes a bank of the questions of a GIFT or Moodle XML file, read in a worker thread with
    // progress and "Спри"; the bank is shown when the reading ends (importFinished).
    bool importQuestions(const QString& path);
    bool isImporting() const { return m_import.isRunning(); }
    // Stops the import under way: nothing of it is taken.
    void stopImport() { m_import.stop(); }
    // "Създай програма…": the student's program carrying the bank, saved first when needed.
    bool makeProgram();
    // The student's program the test programs are made from; by default the one beside the
    // desk.
    void setStudentProgram(const QString& path) { m_studentProgram = path; }

    const QuestionsRoom& room() const { return m_room; }
    void selectQuestion(int q);
    // The page that holds a place, made current, the place's question chosen and its field
    // focused.
    void goTo(const BankPlace& place);
    QPushButton* button(QuestionsButton which) const;

signals:
    // An import ended: its bank is shown, or it was refused or stopped.
    void importFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLeft(QString& taken);
    QWidget* buildReportPage();
    QWidget* buildProgressRow();
    // The files (questions_tab_files.cpp).
    bool importFrom(const QString& path);
    void startImport(const QString& path, bool replaceSymbols);
    void imported(const QString& path, ImportResult result);
    bool writeTo(const QString& folder);
    void choosePicture(PictureKind kind, int q);
    void removeQuestion();
    void showReport(const QString& text);
    // Everything from the room: after opening, importing and each change.
    void showBank();
    void showCurrent();
    void updateButtons();

    gui::QtPictureConverter m_converter;
    QuestionsRoom m_room;
    QUndoStack m_history;
    QString m_studentProgram;
    BackgroundWork m_import;

    QLabel* m_summary = nullptr;
    QPushButton* m_buttons[int(QuestionsButton::Pack) + 1] = {};
    QListView* m_list = nullptr;
    QTabWidget* m_pages = nullptr;
    QVector<QString> m_pageTitles;
    QuestionPage* m_questionPage = nullptr;
    TestPage* m_testPage = nullptr;
    PreviewPage* m_previewPage = nullptr;
    CheckPage* m_checkPage = nullptr;
    QPlainTextEdit* m_report = nullptr;
    QWidget* m_progressRow = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_progressLabel = nullptr;
};

} // namespace orvanta
