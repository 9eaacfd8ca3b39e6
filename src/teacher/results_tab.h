#pragma once
// The tab "Резултати": the results files of a class (a folder of them, collected from the
// computers of a room, or files chosen one by one) read together in the background, one test at
// a time narrowed to a class and a day; the class table and the question table beside the
// charts of the percentages, the grades and the answers chosen for the selected question, with
// its text from the bank when the desk knows the bank; the lines that could not be read; and
// the same exports as orvanta-results (a workbook, the two CSV files, the PDF report) and print.

#include "analysis/grade_thresholds.h"
#include "analysis/results_reader.h"
#include "analysis/results_statistics.h"
#include "bank/test_bank.h"
#include "desk_tab.h"
#include "report_results.h"

#include <QMap>
#include <atomic>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTableWidget;
class QTextBrowser;

namespace orvanta {

class QuestionsModel;
class ResultsChart;
class RunsModel;

class ResultsTab : public DeskTab {
    Q_OBJECT
public:
    explicit ResultsTab(DeskDialogs& dialogs, QWidget* parent = nullptr);
    ~ResultsTab() override;

    QString title() const override;
    QString openFilter() const override;
    // A folder, or a .CSV or .TXT file.
    bool canOpen(const QString& path) const override;
    // Starts reading; what is found is shown when the reading ends.
    bool open(const QString& path) override;
    bool save() override { return false; }
    bool saveAs() override { return false; }
    bool isModified() const override { return false; }
    bool canSave() const override { return false; }
    QString documentName() const override;
    QString exportLabel() const override;
    bool exportFile() override;
    bool hasOwnOpenDialog() const override { return true; }
    // Asks for a folder of results files.
    void openFromDialog() override;

    // Reads the files and folders in a worker thread; an earlier reading still under way is
    // stopped. False when there is nothing to read.
    bool openPaths(const QStringList& paths);
    bool isReading() const { return m_reading != nullptr; }
    // Stops the reading under way; what was read so far is shown.
    void stopReading();

    // A bank the questions' texts are taken from: the one built into the desk, or one opened in
    // "Въпроси". Banks are told apart by their code name; a later bank of the same code
    // replaces the earlier one.
    void setKnownBank(const TestBank& bank);

    // The grades of a test's configuration file (opened in "Настройки"): for that test the
    // histogram, the report and the print draw its thresholds exactly, not as the runs narrow
    // them. An empty code name forgets them.
    void setConfiguredGrades(const QString& codeName, const QVector<GradeEntry>& grades,
                             const QString& source);

    // The figures shown: the chosen test's runs in the chosen class and on the chosen day.
    const analysis::TestStatistics& shownStatistics() const { return m_stats; }
    const analysis::ResultsCollection& collection() const { return m_collection; }
    // The thresholds drawn for the test shown, and the file they come from (empty: the runs).
    QList<analysis::GradeThreshold> thresholds(QString* source = nullptr) const;

    bool exportWorkbook();
    bool exportCsv();
    bool exportPdf();
    bool print();

    // The widgets, for tests.
    QComboBox* testChoice() const { return m_testChoice; }
    QComboBox* classChoice() const { return m_classChoice; }
    QComboBox* dateChoice() const { return m_dateChoice; }
    QTableView* runsView() const { return m_runsView; }
    QTableView* questionsView() const { return m_questionsView; }
    QTableWidget* problemsView() const { return m_problemsView; }
    QTextBrowser* questionText() const { return m_questionText; }
    QLabel* figuresLabel() const { return m_figures; }
    QLabel* noteLabel() const { return m_note; }
    ResultsChart* histogram() const { return m_histogram; }
    ResultsChart* gradeChart() const { return m_gradeChart; }
    ResultsChart* answerChart() const { return m_answerChart; }
    QPushButton* exportButton() const { return m_exportButton; }
    QPushButton* printButton() const { return m_printButton; }
    QAction* exportAction(const QString& kind) const; // "xlsx", "csv", "pdf"

signals:
    // A reading ended (finished or stopped) and its results are shown.
    void readingFinished();

private:
    struct Reading;

    void buildUi();
    void openFiles();
    void readingDone(Reading* reading);
    void testChosen();
    void refreshFilters();
    void refreshView();
    void showQuestion();
    void showProblems();
    void setNote(const QString& text);
    QString suggestedName(const QString& suffix) const;
    QString exportFolder() const;
    QList<gui::ReportTest> reportTests() const;
    bool haveRuns();

    analysis::ResultsCollection m_collection;
    QStringList m_paths;
    analysis::TestStatistics m_stats;
    QMap<QString, TestBank> m_banks; // by code name
    Reading* m_reading = nullptr;
    int m_selectedQuestion = 0;
    QString m_configCode;
    QList<analysis::GradeThreshold> m_configThresholds;
    QString m_configSource;

    QPushButton* m_openFolder = nullptr;
    QPushButton* m_openFiles = nullptr;
    QComboBox* m_testChoice = nullptr;
    QComboBox* m_classChoice = nullptr;
    QComboBox* m_dateChoice = nullptr;
    QPushButton* m_exportButton = nullptr;
    QAction* m_exportXlsx = nullptr;
    QAction* m_exportCsv = nullptr;
    QAction* m_exportPdf = nullptr;
    QPushButton* m_printButton = nullptr;
    QLabel* m_figures = nullptr;
    QLabel* m_note = nullptr;
    QWidget* m_progressRow = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_stop = nullptr;
    RunsModel* m_runsModel = nullptr;
    QuestionsModel* m_questionsModel = nullptr;
    QSortFilterProxyModel* m_runsSorted = nullptr;
    QSortFilterProxyModel* m_questionsSorted = nullptr;
    QTableView* m_runsView = nullptr;
    QTableView* m_questionsView = nullptr;
    ResultsChart* m_histogram = nullptr;
    ResultsChart* m_gradeChart = nullptr;
    ResultsChart* m_answerChart = nullptr;
    QTextBrowser* m_questionText = nullptr;
    QLabel* m_problemsLabel = nullptr;
    QTableWidget* m_problemsView = nullptr;
};

} // namespace orvanta
