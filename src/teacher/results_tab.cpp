/*
 * Builds the results tab: open buttons and test, class and date choices on top, a progress row,
 * figure and note labels, the tables beside the charts, and a problems table at the bottom.
 * openPaths reads the files in the background through m_reading and looks for banks beside them
 * unless the reading was stopped. readingDone then hands the result to the ResultsRoom. The room
 * drives the display through choicesChanged, viewChanged and questionChanged, each redrawing its
 * part from the room's state. Choosing a question in the table goes back to the room with
 * chooseQuestion.
 */
#include "results_tab.h"

#include "chart_grades.h"
#include "chart_results.h"
#include "desk_dialogs.h"
#include "desk_layout.h"
#include "results_charts.h"
#include "results_models.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace orvanta {

using analysis::ResultsCollection;

namespace {

QComboBox* choice(const QString& name, const char* objectName) {
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(objectName));
    box->setAccessibleName(name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// Builds a read-only table with single-row selection and compact rows a little taller than a text
// line. Sorting is on but starts with no column chosen.
QTableView* table(QAbstractItemModel* model, const QString& name, const char* objectName) {
    auto* view = new QTableView;
    view->setObjectName(QLatin1String(objectName));
    view->setModel(model);
    view->setAccessibleName(name);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of moving between its cells.
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Unsorted at first: the order the reader gives, by class and number.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    return view;
}

// The proxy sorts by kSortRole and compares text in the user's locale; parent owns it.
QSortFilterProxyModel* sorted(QAbstractItemModel* source, QObject* parent) {
    auto* proxy = new QSortFilterProxyModel(parent);
    proxy->setSourceModel(source);
    proxy->setSortRole(kSortRole);
    proxy->setSortLocaleAware(true);
    return proxy;
}

// The entries of a choice list, the one of value chosen; enabled when there is a choice.
void fill(QComboBox* box, const QList<ResultsRoom::Choice>& choices, const QVariant& value,
          int enabledFrom) {
    // Signals are blocked, so refilling does not send a choice back to the room, and a value not
    // in the list selects the first entry. enabledFrom is the count the list must exceed: class
    // and date pass 2, so two entries leave the box disabled and three enable it.
    const QSignalBlocker block(box);
    box->clear();
    for (const ResultsRoom::Choice& c : choices)
        box->addItem(c.label, c.value);
    box->setCurrentIndex(std::max(0, box->findData(value)));
    box->setEnabled(box->count() > enabledFrom);
}

} // namespace

// showView, showQuestion and showProblems run once, so the room's state is shown before any
// reading.
ResultsTab::ResultsTab(DeskDialogs& dialogs, DeskSession& session, QWidget* parent)
    : DeskTab(dialogs, parent), m_room(session) {
    setObjectName(QStringLiteral("resultsTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    layout->addLayout(buildTop());
    layout->addWidget(buildProgressRow());
    m_figures = new QLabel;
    m_figures->setObjectName(QStringLiteral("figures"));
    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("note"));
    m_note->hide();
    for (QLabel* label : {m_figures, m_note}) {
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    // split gets initial widths of 650 for the tables and 350 for the charts.
    layout->addWidget(split(Qt::Horizontal, {buildTables(), buildCharts()}, {650, 350}), 1);
    buildProblems();
    layout->addWidget(m_problemsLabel);
    layout->addWidget(m_problemsView);

    // Each report carries its total, so the range is set every time.
    connect(&m_reading, &BackgroundWork::progress, this, [this](int done, int total) {
        m_progress->setRange(0, total);
        m_progress->setValue(done);
    });
    connect(&m_room, &ResultsRoom::choicesChanged, this, &ResultsTab::showChoices);
    connect(&m_room, &ResultsRoom::viewChanged, this, &ResultsTab::showView);
    connect(&m_room, &ResultsRoom::questionChanged, this, &ResultsTab::showQuestion);
    showView();
    showQuestion();
    showProblems();
}

ResultsTab::~ResultsTab() = default;

QLayout* ResultsTab::buildTop() {
    auto* folderButton = namedButton(QStringLiteral("&Отвори папка…"), "openFolder");
    auto* filesButton = namedButton(QStringLiteral("Отвори ф&айлове…"), "openFiles");
    folderButton->setToolTip(QStringLiteral("Чете всички файлове с резултати (.CSV, .TXT) в "
                                            "папка и подпапките ѝ"));
    connect(folderButton, &QPushButton::clicked, this, [this] { openFromDialog(); });
    connect(filesButton, &QPushButton::clicked, this, [this] { openFiles(); });

    m_testChoice = choice(QStringLiteral("Тест"), "testChoice");
    m_testChoice->setMinimumContentsLength(8);
    m_classChoice = choice(QStringLiteral("Клас"), "classChoice");
    m_dateChoice = choice(QStringLiteral("Дата"), "dateChoice");
    // Each choice sends its item's data to the room, not its label.
    connect(m_testChoice, &QComboBox::currentIndexChanged, this,
            [this] { m_room.chooseTest(m_testChoice->currentData().toString()); });
    connect(m_classChoice, &QComboBox::currentIndexChanged, this,
            [this] { m_room.chooseClass(m_classChoice->currentData().toString()); });
    connect(m_dateChoice, &QComboBox::currentIndexChanged, this,
            [this] { m_room.chooseDate(m_dateChoice->currentData().toDate()); });

    auto* bankButton = namedButton(QStringLiteral("&Банка на теста…"), "openBank");
    bankButton->setToolTip(QStringLiteral("Текстовете на въпросите от папката на банката (файл "
                                          "bank.json) или от програмата с теста"));
    connect(bankButton, &QPushButton::clicked, this, [this] { openBank(); });

    m_exportButton = namedButton(QStringLiteral("&Експорт"), "export");
    m_exportButton->setMenu(buildExportMenu());
    m_printButton = namedButton(QStringLiteral("&Печат…"), "print");
    connect(m_printButton, &QPushButton::clicked, this, [this] { print(); });
    // Ctrl+P beside the button's own Alt+П.
    auto* printKeys = new QShortcut(QKeySequence::Print, this);
    printKeys->setContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut checks the button, so Ctrl+P does nothing while showView keeps printing
    // disabled for lack of runs.
    connect(printKeys, &QShortcut::activated, this, [this] {
        if (m_printButton->isEnabled())
            print();
    });

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(folderButton);
    top->addWidget(filesButton);
    top->addSpacing(10);
    for (const auto& [label, box] :
         {std::pair{"&Тест:", m_testChoice}, std::pair{"&Клас:", m_classChoice},
          std::pair{"&Дата:", m_dateChoice}}) {
        top->addWidget(buddyLabel(QString::fromUtf8(label), box));
        top->addWidget(box);
    }
    top->addStretch(1);
    top->addWidget(bankButton);
    top->addWidget(m_exportButton);
    top->addWidget(m_printButton);
    return top;
}

QWidget* ResultsTab::buildProgressRow() {
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setAccessibleName(QStringLiteral("Четене на файловете"));
    // %v and %m are the bar's value and maximum, as in "120 от 1000 файла".
    m_progress->setFormat(QStringLiteral("%v от %m файла"));
    auto* stop = namedButton(QStringLiteral("Спри &четенето"), "stopReading");
    connect(stop, &QPushButton::clicked, this, [this] { stopReading(); });
    m_progressRow = new QWidget;
    auto* row = new QHBoxLayout(m_progressRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Чете файловете с резултати:")));
    row->addWidget(m_progress, 1);
    row->addWidget(stop);
    // The row stays hidden until openPaths starts a reading; readingDone hides it again.
    m_progressRow->hide();
    return m_progressRow;
}

QWidget* ResultsTab::buildTables() {
    m_runsModel = new RunsModel(this);
    m_questionsModel = new QuestionsModel(this);
    // The questions proxy is kept because question rows must be mapped between view and model. The
    // runs proxy is only owned by this tab.
    m_questionsSorted = sorted(m_questionsModel, this);
    auto* runsView = table(sorted(m_runsModel, this), QStringLiteral("Ученици"), "runs");
    m_questionsView = table(m_questionsSorted, QStringLiteral("Въпроси"), "questions");
    runsView->horizontalHeader()->setSectionResizeMode(RunsModel::Name, QHeaderView::Stretch);
    // The figures as narrow as they and their titles are (fitFigures), the text in what they
    // leave: it and the note end in "…", their tooltips have them whole.
    m_questionsView->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_questionsView->horizontalHeader()->setSectionResizeMode(QuestionsModel::Text,
                                                              QHeaderView::Stretch);
    // The current row comes in proxy order. It is mapped back to the model to get the question
    // number for the room.
    connect(m_questionsView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_room.chooseQuestion(
                        m_questionsModel->question(m_questionsSorted->mapToSource(current).row())
                            .question);
            });
    auto* tables =
        split(Qt::Vertical,
              {titled(buddyLabel(QStringLiteral("&Ученици"), runsView), runsView),
               titled(buddyLabel(QStringLiteral("Въпро&си"), m_questionsView), m_questionsView)},
              {});
    tables->setStretchFactor(0, 1);
    tables->setStretchFactor(1, 1);
    return tables;
}

QWidget* ResultsTab::buildCharts() {
    m_histogram = new ResultsChart(QStringLiteral("Процент успеваемост и прагове на оценките"));
    m_histogram->setObjectName(QStringLiteral("histogram"));
    m_gradeChart = new ResultsChart(QStringLiteral("Оценки"));
    m_gradeChart->setObjectName(QStringLiteral("grades"));
    m_answerChart = new ResultsChart(QStringLiteral("Избрани отговори"));
    // The drawing heads itself with the question's number.
    m_answerChart->setTitleShown(false);
    m_answerChart->setObjectName(QStringLiteral("answers"));
    m_questionText = new QTextBrowser;
    m_questionText->setObjectName(QStringLiteral("questionText"));
    m_questionText->setAccessibleName(QStringLiteral("Избраният въпрос"));
    m_questionText->setOpenLinks(false);
    m_questionText->setTabChangesFocus(true);
    // "п" of "Печат" is the button's; the question's text takes "ъ".
    auto* questionLabel = buddyLabel(QStringLiteral("Избраният в&ъпрос"), m_questionText);
    QWidget* detail =
        split(Qt::Vertical, {m_answerChart, titled(questionLabel, m_questionText)}, {150, 150});
    // Initial heights are 200 for the histogram, 120 for the grades and 300 for the question
    // detail.
    return split(Qt::Vertical, {m_histogram, m_gradeChart, detail}, {200, 120, 300});
}

void ResultsTab::buildProblems() {
    m_problemsView = rowsTable(
        {QStringLiteral("Файл"), QStringLiteral("Ред"), QStringLiteral("Проблем")}, "problems");
    // Same compact row height as the other tables.
    m_problemsView->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_problemsView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_problemsView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_problemsView->setColumnWidth(0, 320);
    // The label's text is set by showProblems, together with the count.
    m_problemsLabel = buddyLabel(QString(), m_problemsView);
    m_problemsLabel->setObjectName(QStringLiteral("problemsLabel"));
}

QString ResultsTab::title() const {
    return QStringLiteral("&Резултати");
}

QString ResultsTab::openFilter() const {
    return QStringLiteral("Файлове с резултати (*.CSV *.csv *.TXT *.txt)");
}

QString ResultsTab::documentName() const {
    return m_room.readName();
}

QString ResultsTab::exportLabel() const {
    return QStringLiteral("&Експорт в Excel…");
}

bool ResultsTab::exportFile() {
    return exportWorkbook();
}

// m_exports is indexed by the ResultsExport value.
QAction* ResultsTab::exportAction(ResultsExport kind) const {
    return m_exports[int(kind)];
}

// ---- Reading --------------------------------------------------------------------------------

bool ResultsTab::openPaths(const QStringList& paths) {
    // An empty list starts nothing and returns false.
    if (paths.isEmpty())
        return false;
    // The worker reads the results with the progress callback. Only when the reading was not
    // stopped does it look for banks beside the files, for the tests found in the runs. The second
    // lambda receives the Reading and calls readingDone.
    m_reading.start<Reading>(
        [paths](const BackgroundWork::Progress& progress) {
            Reading r{analysis::readResults(paths, progress), {}};
            if (!r.found.stopped)
                r.banks = banksBeside(paths, analysis::testsOf(r.found.runs));
            return r;
        },
        [this, paths](Reading r) { readingDone(r, paths); });
    // A 0..0 range shows a busy bar until the first report sets a real one.
    m_progress->setRange(0, 0);
    m_progressRow->show();
    // A note left from an earlier reading is hidden while this one runs.
    setNote(QString());
    return true;
}

void ResultsTab::stopReading() {
    m_reading.stop();
}

void ResultsTab::readingDone(const Reading& reading, const QStringList& paths) {
    m_progressRow->hide();
    // takeReading returns a problem text when it cannot take the reading. That text is told to the
    // user, and the problems, note and documentChanged are skipped. readingFinished is emitted
    // either way.
    if (const QString problem = m_room.takeReading(reading.found, paths, reading.banks);
        !problem.isEmpty()) {
        dialogs().tell(this, problem, true);
    } else {
        showProblems();
        setNote(m_room.readingNote());
        emit documentChanged();
    }
    emit readingFinished();
}

// ---- Showing the room -----------------------------------------------------------------------

void ResultsTab::showChoices() {
    fill(m_testChoice, m_room.testChoices(), m_room.test(), 1);
    fill(m_classChoice, m_room.classChoices(), m_room.schoolClass(), 2);
    fill(m_dateChoice, m_room.dateChoices(), m_room.date(), 2);
}

// Reloads both models from the room's statistics, then fits the figure columns to the new values.
void ResultsTab::showView() {
    const analysis::TestStatistics& stats = m_room.statistics();
    m_runsModel->setRuns(stats.runs);
    m_questionsModel->setQuestions(stats.questions);
    fitFigures();
    m_figures->setText(m_room.figuresText());
    m_figures->setAccessibleName(m_figures->text());
    // Export and print are enabled only when there are runs.
    const bool any = !stats.runs.isEmpty();
    m_exportButton->setEnabled(any);
    m_printButton->setEnabled(any);

    const QList<int> percents = m_room.finishedPercents();
    // With no finished percents, both charts show only their words.
    if (percents.isEmpty()) {
        m_histogram->setChart({}, m_room.histogramWords());
        m_gradeChart->setChart({}, m_room.gradeWords());
        return;
    }
    // The lambdas capture the percents, thresholds, grades and finished count by value, so each
    // chart redraws from its own copy.
    m_histogram->setChart(
        [percents, thresholds = m_room.thresholds()](QPainter& p, const QRectF& area) {
            gui::drawPercentHistogram(p, area, percents, thresholds);
        },
        m_room.histogramWords());
    m_gradeChart->setChart(
        [grades = stats.grades, finished = stats.finishedRuns](QPainter& p, const QRectF& area) {
            gui::drawGradeChart(p, area, grades, finished);
        },
        m_room.gradeWords());
}

void ResultsTab::fitFigures() {
    // The header's own fit keeps room for the sort arrow in every column; a figure's column
    // needs its widest line and a little more.
    const QFontMetrics fm = m_questionsView->horizontalHeader()->fontMetrics();
    for (int c = 0; c < QuestionsModel::ColumnCount; ++c) {
        if (c == QuestionsModel::Text)
            continue;
        int title = 0;
        for (const QString& line : m_questionsModel->headerData(c, Qt::Horizontal, Qt::DisplayRole)
                                       .toString()
                                       .split(u'\n'))
            title = std::max(title, fm.horizontalAdvance(line));
        // The note column is sized to a fixed phrase instead of to its cells, which QuestionsModel
        // gives a tooltip with their whole text.
        int widest =
            c == QuestionsModel::Note ? fm.horizontalAdvance(QStringLiteral("твърде труден")) : 0;
        for (int r = 0; r < m_questionsModel->rowCount() && c != QuestionsModel::Note; ++r)
            widest = std::max(widest, m_questionsView->fontMetrics().horizontalAdvance(
                                          m_questionsModel->index(r, c).data().toString()));
        // A 60-pixel title with 30-pixel figures gives max(74, 42) = 74 pixels.
        m_questionsView->setColumnWidth(c, std::max(title + 14, widest + 12));
    }
}

void ResultsTab::showQuestion() {
    // The room's question is selected through the proxy. If it has no row, the selection is left
    // as it was.
    const int row = m_questionsModel->rowOf(m_room.question());
    if (row >= 0) {
        const QModelIndex index = m_questionsSorted->mapFromSource(m_questionsModel->index(row, 0));
        // Setting the current row emits currentRowChanged, which sends the same question back to
        // the room.
        m_questionsView->setCurrentIndex(index);
        m_questionsView->selectRow(index.row());
    }
    m_questionsModel->setTexts(m_room.questionTexts());
    m_answerChart->setTitle(m_room.answerChartTitle());
    const analysis::QuestionStatistics* q = m_room.chosenQuestion();
    // The chosen question is copied into the drawing, with an answer count of at least 1. With no
    // question, there is no drawing and the chart shows its words.
    m_answerChart->setChart(
        q ? ResultsChart::Drawing(
                [q = *q, answers = std::max(1, m_room.statistics().answerCount)](
                    QPainter& p, const QRectF& area) { gui::drawAnswerChart(p, area, q, answers); })
          : ResultsChart::Drawing(),
        m_room.answerWords());
    m_questionText->setHtml(m_room.questionHtml());
}

void ResultsTab::showProblems() {
    const QList<ResultsRoom::Problem> problems = m_room.problems();
    // Rows are rebuilt from the room's problems each time.
    m_problemsView->setRowCount(int(problems.size()));
    for (int i = 0; i < problems.size(); ++i) {
        const ResultsRoom::Problem& p = problems[i];
        auto* file = new QTableWidgetItem(p.file);
        file->setToolTip(p.path);
        m_problemsView->setItem(i, 0, file);
        m_problemsView->setItem(i, 1, new QTableWidgetItem(p.line));
        m_problemsView->setItem(i, 2, new QTableWidgetItem(p.message));
    }
    const QString label =
        QStringLiteral("Пробле&ми при четенето (%1): редовете са пропуснати").arg(problems.size());
    m_problemsLabel->setText(label);
    // The accessible name drops the mnemonic &.
    m_problemsView->setAccessibleName(QString(label).remove(u'&'));
    // Up to four rows at a time; the table scrolls over more.
    const int rows = std::clamp(int(problems.size()), 1, 4);
    // The height is the header, plus the rows at their default height, plus both frames and 2.
    // Seven problems give four rows, and no problems give one.
    m_problemsView->setFixedHeight(m_problemsView->horizontalHeader()->sizeHint().height() +
                                   rows * m_problemsView->verticalHeader()->defaultSectionSize() +
                                   2 * m_problemsView->frameWidth() + 2);
    // With no problems, both the label and the table are hidden.
    m_problemsLabel->setVisible(!problems.isEmpty());
    m_problemsView->setVisible(!problems.isEmpty());
}

void ResultsTab::setNote(const QString& text) {
    m_note->setText(text);
    m_note->setAccessibleName(text);
    // An empty text hides the note.
    m_note->setVisible(!text.isEmpty());
}

} // namespace orvanta
