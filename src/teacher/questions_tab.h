#pragma once
// The tab "Въпроси": a test bank opened from its folder or made from GIFT or Moodle XML
// questions, its questions listed, edited and put in order, the checker's faults each leading
// to its field, the student's window showing the question chosen, and the bank written back.

#include "bank/bank_document.h"
#include "bank/bank_edit.h"
#include "desk_tab.h"
#include "picture_convert.h"
#include "ui/question_preview.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTimer>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace orvanta {

class QuestionPage;
class QuestionPreview;
class DeskSession;
class TestPage;

class QuestionsTab : public DeskTab {
    Q_OBJECT
public:
    // The pages, in their order.
    enum Page { QuestionPageIndex, PreviewPageIndex, TestPageIndex, CheckPageIndex, ReportIndex };

    QuestionsTab(DeskDialogs& dialogs, DeskSession& session, QWidget* parent = nullptr);
    ~QuestionsTab() override;

    QString title() const override;
    QString openFilter() const override;
    // A bank folder (or its bank.json), or a question file to import.
    DeskRoom kind() const override { return DeskRoom::Questions; }
    bool open(const QString& path) override;
    bool save() override;
    // Asks for a folder to write the bank to.
    bool saveAs() override;
    bool isModified() const override { return m_document.isModified(); }
    QString documentName() const override;
    QString importLabel() const override;
    bool importFile() override;

    // The style the preview numbers answers in, and where it comes from.
    qint16 markerStyle() const;
    bool markerStyleFromSettings() const;

    // Asks for a bank folder and opens it.
    bool openFolder();
    // Makes a bank of the questions of a GIFT or Moodle XML file.
    bool importQuestions(const QString& path);
    // "Създай програма…": the student's program carrying the bank, saved first when needed.
    bool makeProgram();
    // The student's program the test programs are made from; by default the one beside the
    // desk.
    void setStudentProgram(const QString& path) { m_studentProgram = path; }

    const BankDocument& document() const { return m_document; }
    int currentQuestion() const;
    void selectQuestion(int q);
    void addQuestion();
    void removeQuestion();
    void moveQuestion(int step);
    // The page that holds a place, made current, the place's question chosen and its field
    // focused.
    void goTo(const BankPlace& place);
    // What is due after edits: the faults, the list's marks and the preview.
    void refreshNow();

    const QVector<BankFault>& faults() const { return m_faults; }
    QListWidget* questionList() const { return m_list; }
    QListWidget* faultList() const { return m_faultList; }
    QTabWidget* pages() const { return m_pages; }
    QuestionPage* questionPage() const { return m_questionPage; }
    TestPage* testPage() const { return m_testPage; }
    QuestionPreview* preview() const { return m_preview; }
    QComboBox* markerStyleBox() const { return m_markerStyle; }
    QComboBox* previewViewBox() const { return m_previewView; }
    QPlainTextEdit* reportView() const { return m_report; }
    QLabel* summaryLabel() const { return m_summary; }
    QPushButton* button(const QString& role) const;

private:
    QWidget* buildLeft(QString& taken);
    QWidget* buildPreviewPage(QString taken);
    QWidget* buildCheckPage(QString taken);
    QWidget* buildReportPage();
    bool importFrom(const QString& path);
    bool writeTo(const QString& folder);
    void choosePicture(PictureKind kind, int q);
    // Everything from the document, at its first question: after opening and importing.
    void showDocument();
    void fillList();
    QString listText(int q) const;
    void updateButtons();
    void updateSummary();
    void showReport(const QString& text);
    void tellSettings();
    void edited();
    void refreshFaults();
    bool pictureDecodes(const QString& path);
    void refreshPreview();
    void updateMarkerStyleBox();

    DeskSession& m_session;
    QTemporaryDir m_workFolder;
    PictureStore m_store;
    BankDocument m_document;
    gui::QtPictureConverter m_converter;
    QString m_studentProgram;
    // What was done to a picture when it was taken in, by its path in the store.
    QHash<QString, QString> m_pictureNotes;
    QVector<BankFault> m_faults;
    QHash<QString, bool> m_decodes; // by picture path
    QTimer m_refresh;
    bool m_previewStale = true;

    QLabel* m_summary = nullptr;
    QListWidget* m_list = nullptr;
    QHash<QString, QPushButton*> m_buttons;
    QTabWidget* m_pages = nullptr;
    QVector<QString> m_pageTitles;
    QuestionPage* m_questionPage = nullptr;
    TestPage* m_testPage = nullptr;
    QuestionPreview* m_preview = nullptr;
    QComboBox* m_markerStyle = nullptr;
    QLabel* m_markerNote = nullptr;
    QComboBox* m_previewView = nullptr;
    QLabel* m_checkSummary = nullptr;
    QListWidget* m_faultList = nullptr;
    QPlainTextEdit* m_report = nullptr;
};

} // namespace orvanta
