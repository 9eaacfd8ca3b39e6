#pragma once
// The tab "Резултати": the widgets of the results room (desk/results_room.h). The results files
// of a class are read in a worker thread with progress and "Спри"; the room's choices fill the
// test, class and day lists, its figures the two tables and the charts, its chosen question the
// answer chart and the question's text; the workbook, the PDF report and print, which draw with
// QtGui, are made here from what the room shows.

#include "background_work.h"
#include "desk/results_room.h"
#include "desk_tab.h"
#include "report_results.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTableWidget;
class QTextBrowser;

namespace orvanta {

class DeskSession;
class QuestionsModel;
class ResultsChart;
class RunsModel;

// The entries of the menu of "Експорт".
enum class ResultsExport { Workbook, Csv, Pdf };

class ResultsTab : public DeskTab {
    Q_OBJECT
public:
    ResultsTab(DeskDialogs& dialogs, DeskSession& session, QWidget* parent = nullptr);
    ~ResultsTab() override;

    QString title() const override;
    QString openFilter() const override;
    DeskRoom kind() const override { return DeskRoom::Results; }
    // Starts reading; what is found is shown when the reading ends.
    bool open(const QString& path) override { return openPaths({path}); }
    // Reads the files and folders in a worker thread; an earlier reading still under way is
    // stopped. False when there is nothing to read.
    bool openPaths(const QStringList& paths) override;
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

    bool isReading() const { return m_reading.isRunning(); }
    // Stops the reading under way; what was read so far is shown.
    void stopReading();

    bool exportWorkbook();
    bool exportCsv();
    bool exportPdf();
    bool print();

    const ResultsRoom& room() const { return m_room; }
    QAction* exportAction(ResultsExport kind) const;

signals:
    // A reading ended (finished or stopped) and its results are shown.
    void readingFinished();

private:
    QLayout* buildTop();
    QWidget* buildProgressRow();
    QWidget* buildTables();
    QWidget* buildCharts();
    void buildProblems();
    // What a reading finds: the runs, and the banks of their tests beside them.
    struct Reading {
        analysis::ResultsCollection found;
        QList<SourcedBank> banks;
    };
    void readingDone(const Reading& reading, const QStringList& paths);
    // "Банка на теста…": the texts of the questions from a bank or a test program.
    void openBank();
    void showChoices();
    void showView();
    void showQuestion();
    void fitFigures();
    void showProblems();
    void setNote(const QString& text);
    // The files read and written (results_tab_files.cpp).
    void openFiles();
    QMenu* buildExportMenu();
    QString exportFolder() const;
    // The file an export goes to, asked for with its suffix; empty when there is nothing to
    // export or the teacher cancels. Then how its writing went: why it failed, or done.
    QString askExportFile(const QString& caption, const QString& suffix, const QString& filter);
    bool written(const QString& path, const QString& why, const QString& done);
    QList<gui::ReportTest> reportTests() const;
    gui::ReportInfo reportInfo() const;
    bool haveRuns();

    ResultsRoom m_room;
    BackgroundWork m_reading;

    QComboBox* m_testChoice = nullptr;
    QComboBox* m_classChoice = nullptr;
    QComboBox* m_dateChoice = nullptr;
    QPushButton* m_exportButton = nullptr;
    QAction* m_exports[3] = {};
    QPushButton* m_printButton = nullptr;
    QLabel* m_figures = nullptr;
    QLabel* m_note = nullptr;
    QWidget* m_progressRow = nullptr;
    QProgressBar* m_progress = nullptr;
    RunsModel* m_runsModel = nullptr;
    QuestionsModel* m_questionsModel = nullptr;
    QSortFilterProxyModel* m_questionsSorted = nullptr;
    QTableView* m_questionsView = nullptr;
    ResultsChart* m_histogram = nullptr;
    ResultsChart* m_gradeChart = nullptr;
    ResultsChart* m_answerChart = nullptr;
    QTextBrowser* m_questionText = nullptr;
    QLabel* m_problemsLabel = nullptr;
    QTableWidget* m_problemsView = nullptr;
};

} // namespace orvanta
