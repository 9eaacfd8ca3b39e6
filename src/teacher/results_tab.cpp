#include "results_tab.h"

#include "analysis/grade_thresholds.h"
#include "analysis/results_export.h"
#include "analysis/results_view.h"
#include "chart_grades.h"
#include "chart_results.h"
#include "desk_dialogs.h"
#include "platform/whole_file.h"
#include "remembered_folders.h"
#include "report_results.h"
#include "results_charts.h"
#include "results_models.h"
#include "results_workbook.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace orvanta {

using analysis::QuestionStatistics;
using analysis::ResultsCollection;
using analysis::RunResult;

namespace {

const QString kResultsKind = QStringLiteral("results");

// A label that names the control after it, with the mnemonic that reaches it.
QLabel* buddyLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

QPushButton* button(const QString& text, const char* objectName) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(objectName));
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    b->setAccessibleName(plain);
    return b;
}

QTableView* table(QAbstractItemModel* model, const QString& name, const char* objectName) {
    auto* view = new QTableView;
    view->setObjectName(QLatin1String(objectName));
    view->setModel(model);
    view->setAccessibleName(name);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    // Unsorted at first: the order the reader gives, by class and number.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    return view;
}

QSortFilterProxyModel* sorted(QAbstractItemModel* source, QObject* parent) {
    auto* proxy = new QSortFilterProxyModel(parent);
    proxy->setSourceModel(source);
    proxy->setSortRole(kSortRole);
    proxy->setSortLocaleAware(true);
    return proxy;
}

// A box with a label naming the view in it.
QWidget* titled(QLabel* label, QWidget* content) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label);
    layout->addWidget(content, 1);
    return box;
}

QString htmlEscaped(const QString& s) {
    return s.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

// One reading in the worker thread: its watcher, and the flag that stops it.
struct ResultsTab::Reading {
    QFutureWatcher<ResultsCollection>* watcher = nullptr; // a child of the tab
    std::shared_ptr<std::atomic_bool> stop = std::make_shared<std::atomic_bool>(false);
    QStringList paths;
};

ResultsTab::ResultsTab(DeskDialogs& dialogs, QWidget* parent) : DeskTab(dialogs, parent) {
    setObjectName(QStringLiteral("resultsTab"));
    buildUi();
    refreshView();
    showProblems();
}

ResultsTab::~ResultsTab() {
    if (m_reading) {
        // The worker keeps its own copy of what it reads and drops what it found.
        m_reading->stop->store(true);
        delete m_reading;
    }
}

void ResultsTab::buildUi() {
    m_openFolder = button(QStringLiteral("&Отвори папка…"), "openFolder");
    m_openFiles = button(QStringLiteral("Отвори ф&айлове…"), "openFiles");
    m_openFolder->setToolTip(QStringLiteral("Чете всички файлове с резултати (.CSV, .TXT) в папка "
                                            "и подпапките ѝ"));
    connect(m_openFolder, &QPushButton::clicked, this, [this] { openFromDialog(); });
    connect(m_openFiles, &QPushButton::clicked, this, [this] { openFiles(); });

    m_testChoice = new QComboBox;
    m_testChoice->setObjectName(QStringLiteral("testChoice"));
    m_testChoice->setAccessibleName(QStringLiteral("Тест"));
    m_testChoice->setMinimumContentsLength(8);
    m_testChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_classChoice = new QComboBox;
    m_classChoice->setObjectName(QStringLiteral("classChoice"));
    m_classChoice->setAccessibleName(QStringLiteral("Клас"));
    m_classChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_dateChoice = new QComboBox;
    m_dateChoice->setObjectName(QStringLiteral("dateChoice"));
    m_dateChoice->setAccessibleName(QStringLiteral("Дата"));
    m_dateChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_testChoice, &QComboBox::currentIndexChanged, this, [this] { testChosen(); });
    connect(m_classChoice, &QComboBox::currentIndexChanged, this, [this] { refreshView(); });
    connect(m_dateChoice, &QComboBox::currentIndexChanged, this, [this] { refreshView(); });

    m_exportButton = button(QStringLiteral("&Експорт"), "export");
    auto* exportMenu = new QMenu(m_exportButton);
    m_exportXlsx = exportMenu->addAction(QStringLiteral("&Експорт в Excel…"));
    m_exportCsv = exportMenu->addAction(QStringLiteral("Е&кспорт в CSV…"));
    m_exportPdf = exportMenu->addAction(QStringLiteral("&Отчет в PDF…"));
    m_exportXlsx->setObjectName(QStringLiteral("xlsx"));
    m_exportCsv->setObjectName(QStringLiteral("csv"));
    m_exportPdf->setObjectName(QStringLiteral("pdf"));
    m_exportXlsx->setToolTip(QStringLiteral("Работна книга за Excel и LibreOffice: ученици, "
                                            "въпроси, оценки с диаграми и данни за теста"));
    m_exportCsv->setToolTip(QStringLiteral("Два CSV файла (UTF-8): изпълненията и въпросите"));
    m_exportPdf->setToolTip(QStringLiteral("Отчет за печат (A4)"));
    exportMenu->setToolTipsVisible(true);
    m_exportButton->setMenu(exportMenu);
    connect(m_exportXlsx, &QAction::triggered, this, [this] { exportWorkbook(); });
    connect(m_exportCsv, &QAction::triggered, this, [this] { exportCsv(); });
    connect(m_exportPdf, &QAction::triggered, this, [this] { exportPdf(); });
    m_printButton = button(QStringLiteral("&Печат…"), "print");
    connect(m_printButton, &QPushButton::clicked, this, [this] { print(); });
    // Ctrl+P beside the button's own Alt+П.
    auto* printKeys = new QShortcut(QKeySequence::Print, this);
    printKeys->setContext(Qt::WidgetWithChildrenShortcut);
    connect(printKeys, &QShortcut::activated, this, [this] {
        if (m_printButton->isEnabled())
            print();
    });

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(m_openFolder);
    top->addWidget(m_openFiles);
    top->addSpacing(10);
    top->addWidget(buddyLabel(QStringLiteral("&Тест:"), m_testChoice));
    top->addWidget(m_testChoice);
    top->addWidget(buddyLabel(QStringLiteral("&Клас:"), m_classChoice));
    top->addWidget(m_classChoice);
    top->addWidget(buddyLabel(QStringLiteral("&Дата:"), m_dateChoice));
    top->addWidget(m_dateChoice);
    top->addStretch(1);
    top->addWidget(m_exportButton);
    top->addWidget(m_printButton);

    m_figures = new QLabel;
    m_figures->setObjectName(QStringLiteral("figures"));
    m_figures->setWordWrap(true);
    m_figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_note->hide();

    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setAccessibleName(QStringLiteral("Четене на файловете"));
    m_progress->setFormat(QStringLiteral("%v от %m файла"));
    m_stop = button(QStringLiteral("Спри &четенето"), "stopReading");
    connect(m_stop, &QPushButton::clicked, this, [this] { stopReading(); });
    m_progressRow = new QWidget;
    auto* progressLayout = new QHBoxLayout(m_progressRow);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(new QLabel(QStringLiteral("Чете файловете с резултати:")));
    progressLayout->addWidget(m_progress, 1);
    progressLayout->addWidget(m_stop);
    m_progressRow->hide();

    m_runsModel = new RunsModel(this);
    m_questionsModel = new QuestionsModel(this);
    m_runsSorted = sorted(m_runsModel, this);
    m_questionsSorted = sorted(m_questionsModel, this);
    m_runsView = table(m_runsSorted, QStringLiteral("Ученици"), "runs");
    m_questionsView = table(m_questionsSorted, QStringLiteral("Въпроси"), "questions");
    auto* runsHeader = m_runsView->horizontalHeader();
    runsHeader->setSectionResizeMode(QHeaderView::ResizeToContents);
    runsHeader->setSectionResizeMode(RunsModel::Name, QHeaderView::Stretch);
    auto* questionsHeader = m_questionsView->horizontalHeader();
    questionsHeader->setSectionResizeMode(QHeaderView::ResizeToContents);
    questionsHeader->setSectionResizeMode(QuestionsModel::Note, QHeaderView::Stretch);
    connect(m_questionsView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_selectedQuestion =
                        m_questionsModel->question(m_questionsSorted->mapToSource(current).row())
                            .question;
                showQuestion();
            });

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

    auto* runsLabel = buddyLabel(QStringLiteral("&Ученици"), m_runsView);
    auto* questionsLabel = buddyLabel(QStringLiteral("Въпро&си"), m_questionsView);
    // "п" of "Печат" is the button's; the question's text takes "ъ".
    auto* questionLabel = buddyLabel(QStringLiteral("Избраният в&ъпрос"), m_questionText);

    auto* tables = new QSplitter(Qt::Vertical);
    tables->addWidget(titled(runsLabel, m_runsView));
    tables->addWidget(titled(questionsLabel, m_questionsView));
    tables->setStretchFactor(0, 1);
    tables->setStretchFactor(1, 1);
    tables->setChildrenCollapsible(false);

    auto* detail = new QSplitter(Qt::Vertical);
    detail->addWidget(m_answerChart);
    detail->addWidget(titled(questionLabel, m_questionText));
    detail->setChildrenCollapsible(false);
    detail->setSizes({150, 150});
    auto* charts = new QSplitter(Qt::Vertical);
    charts->addWidget(m_histogram);
    charts->addWidget(m_gradeChart);
    charts->addWidget(detail);
    charts->setSizes({200, 120, 300});
    charts->setChildrenCollapsible(false);

    auto* sides = new QSplitter(Qt::Horizontal);
    sides->setObjectName(QStringLiteral("sides"));
    sides->addWidget(tables);
    sides->addWidget(charts);
    sides->setSizes({650, 350});
    sides->setChildrenCollapsible(false);

    m_problemsView = new QTableWidget(0, 3);
    m_problemsView->setObjectName(QStringLiteral("problems"));
    m_problemsView->setHorizontalHeaderLabels(
        {QStringLiteral("Файл"), QStringLiteral("Ред"), QStringLiteral("Проблем")});
    m_problemsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_problemsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_problemsView->setTabKeyNavigation(false);
    m_problemsView->verticalHeader()->hide();
    m_problemsView->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_problemsView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_problemsView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_problemsView->horizontalHeader()->setStretchLastSection(true);
    m_problemsView->setColumnWidth(0, 320);
    m_problemsLabel = buddyLabel(QString(), m_problemsView);
    m_problemsLabel->setObjectName(QStringLiteral("problemsLabel"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(m_progressRow);
    layout->addWidget(m_figures);
    layout->addWidget(m_note);
    layout->addWidget(sides, 1);
    layout->addWidget(m_problemsLabel);
    layout->addWidget(m_problemsView);

    setTabOrder(m_openFolder, m_openFiles);
    setTabOrder(m_openFiles, m_testChoice);
    setTabOrder(m_testChoice, m_classChoice);
    setTabOrder(m_classChoice, m_dateChoice);
    setTabOrder(m_dateChoice, m_exportButton);
    setTabOrder(m_exportButton, m_printButton);
    setTabOrder(m_printButton, m_stop);
    setTabOrder(m_stop, m_runsView);
    setTabOrder(m_runsView, m_questionsView);
    setTabOrder(m_questionsView, m_questionText);
    setTabOrder(m_questionText, m_problemsView);
}

QString ResultsTab::title() const {
    return QStringLiteral("&Резултати");
}

QString ResultsTab::openFilter() const {
    return QStringLiteral("Файлове с резултати (*.CSV *.csv *.TXT *.txt)");
}

bool ResultsTab::canOpen(const QString& path) const {
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    const QString suffix = info.suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("txt");
}

bool ResultsTab::open(const QString& path) {
    return openPaths({path});
}

QString ResultsTab::documentName() const {
    if (m_paths.isEmpty())
        return {};
    if (m_paths.size() == 1)
        return native(QFileInfo(m_paths.first()).absoluteFilePath());
    return QStringLiteral("%1 и още %2")
        .arg(native(QFileInfo(m_paths.first()).absoluteFilePath()))
        .arg(m_paths.size() - 1);
}

QString ResultsTab::exportLabel() const {
    return QStringLiteral("&Експорт в Excel…");
}

bool ResultsTab::exportFile() {
    return exportWorkbook();
}

QAction* ResultsTab::exportAction(const QString& kind) const {
    for (QAction* a : {m_exportXlsx, m_exportCsv, m_exportPdf}) {
        if (a->objectName() == kind)
            return a;
    }
    return nullptr;
}

void ResultsTab::openFromDialog() {
    const QString folder =
        dialogs().folderName(this, QStringLiteral("Папка с файлове с резултати"),
                             rememberedFolder(kResultsKind, studentTestFolder()));
    if (folder.isEmpty())
        return;
    rememberFolder(kResultsKind, QDir(folder).filePath(QStringLiteral("x")));
    openPaths({folder});
}

void ResultsTab::openFiles() {
    const QStringList files =
        dialogs().openFileNames(this, QStringLiteral("Файлове с резултати"),
                                rememberedFolder(kResultsKind, studentTestFolder()), openFilter());
    if (files.isEmpty())
        return;
    rememberFolder(kResultsKind, files.first());
    openPaths(files);
}

bool ResultsTab::openPaths(const QStringList& paths) {
    if (paths.isEmpty())
        return false;
    if (m_reading) {
        // The earlier reading stops at its next file; what it finds is dropped.
        m_reading->stop->store(true);
        m_reading->watcher->disconnect(this);
        m_reading->watcher->deleteLater();
        delete m_reading;
        m_reading = nullptr;
    }
    auto* reading = new Reading;
    reading->paths = paths;
    reading->watcher = new QFutureWatcher<ResultsCollection>(this);
    m_reading = reading;
    using Watcher = QFutureWatcher<ResultsCollection>;
    connect(reading->watcher, &Watcher::progressRangeChanged, this,
            [this](int low, int high) { m_progress->setRange(low, high); });
    connect(reading->watcher, &Watcher::progressValueChanged, this,
            [this](int value) { m_progress->setValue(value); });
    connect(reading->watcher, &Watcher::finished, this, [this, reading] { readingDone(reading); });
    const std::shared_ptr<std::atomic_bool> stop = reading->stop;
    reading->watcher->setFuture(
        QtConcurrent::run([paths, stop](QPromise<ResultsCollection>& promise) {
            promise.addResult(analysis::readResults(paths, [&](int done, int total) {
                promise.setProgressRange(0, total);
                promise.setProgressValue(done);
                return !stop->load();
            }));
        }));
    m_progress->setRange(0, 0);
    m_progressRow->show();
    setNote(QString());
    return true;
}

void ResultsTab::stopReading() {
    if (m_reading)
        m_reading->stop->store(true);
}

void ResultsTab::readingDone(Reading* reading) {
    if (reading != m_reading)
        return;
    m_reading = nullptr;
    m_progressRow->hide();
    const QStringList paths = reading->paths;
    const bool got = reading->watcher->future().resultCount() > 0;
    ResultsCollection c = got ? reading->watcher->result() : ResultsCollection{};
    reading->watcher->deleteLater();
    delete reading;

    if (c.stopped && c.filesRead == 0) {
        setNote(QStringLiteral("Четенето е спряно, преди да е прочетен файл."));
        emit readingFinished();
        return;
    }
    if (c.filesRead == 0) {
        QStringList where;
        for (const QString& p : paths)
            where << QStringLiteral("„%1“").arg(native(p));
        QString text = QStringLiteral("В %1 няма файлове с резултати (.CSV, .TXT), които да се "
                                      "прочетат.")
                           .arg(where.join(QStringLiteral(", ")));
        for (const analysis::ReadProblem& p : c.problems)
            text += QStringLiteral("\n%1: %2").arg(native(p.file), p.message);
        dialogs().tell(this, text, true);
        emit readingFinished();
        return;
    }

    const QString previousTest = m_testChoice->currentText();
    m_collection = std::move(c);
    m_paths = paths;
    const QStringList tests = analysis::testsOf(m_collection.runs);
    {
        const QSignalBlocker block(m_testChoice);
        m_testChoice->clear();
        for (const QString& t : tests)
            m_testChoice->addItem(t.isEmpty() ? QStringLiteral("(без код)") : t, t);
        const int again = m_testChoice->findData(previousTest);
        m_testChoice->setCurrentIndex(again >= 0 ? again : 0);
    }
    m_testChoice->setEnabled(tests.size() > 1);
    m_selectedQuestion = 0;
    testChosen();
    showProblems();
    if (m_collection.stopped)
        setNote(QStringLiteral("Четенето е спряно: показано е прочетеното от %1 файла.")
                    .arg(m_collection.filesRead));
    emit documentChanged();
    emit readingFinished();
}

void ResultsTab::testChosen() {
    refreshFilters();
    refreshView();
}

void ResultsTab::refreshFilters() {
    const QString test = m_testChoice->currentData().toString();
    const QString klass = m_classChoice->currentData().toString();
    const QDate date = m_dateChoice->currentData().toDate();
    const QSignalBlocker blockClass(m_classChoice);
    const QSignalBlocker blockDate(m_dateChoice);
    m_classChoice->clear();
    m_classChoice->addItem(QStringLiteral("всички"), QString());
    for (const QString& c : analysis::classesOf(m_collection.runs, test))
        m_classChoice->addItem(c.isEmpty() ? QStringLiteral("(без клас)") : c, c);
    m_classChoice->setCurrentIndex(std::max(0, m_classChoice->findData(klass)));
    m_dateChoice->clear();
    m_dateChoice->addItem(QStringLiteral("всички"), QDate());
    for (const QDate& d : analysis::datesOf(m_collection.runs, test))
        m_dateChoice->addItem(d.toString(QStringLiteral("dd.MM.yyyy")), d);
    const int day = date.isValid() ? m_dateChoice->findData(date) : 0;
    m_dateChoice->setCurrentIndex(std::max(0, day));
    m_classChoice->setEnabled(m_classChoice->count() > 2);
    m_dateChoice->setEnabled(m_dateChoice->count() > 2);
}

void ResultsTab::refreshView() {
    analysis::RunFilter filter;
    filter.test = m_testChoice->currentData().toString();
    filter.klass =
        m_classChoice->currentIndex() > 0 ? m_classChoice->currentData().toString() : QString();
    filter.date = m_dateChoice->currentData().toDate();
    m_stats =
        analysis::testStatistics(filter.test, analysis::filteredRuns(m_collection.runs, filter));
    m_runsModel->setRuns(m_stats.runs);
    m_questionsModel->setQuestions(m_stats.questions);

    const bool any = !m_stats.runs.isEmpty();
    if (m_collection.filesRead == 0) {
        m_figures->setText(QStringLiteral("Отворете папката с файловете с резултати от "
                                          "компютрите в кабинета (Ctrl+O) или отделни файлове."));
    } else {
        QString read = QStringLiteral("Прочетени файлове: %1").arg(m_collection.filesRead);
        if (m_collection.duplicateRuns > 0)
            read += QStringLiteral(" (повторени изпълнения, броени веднъж: %1)")
                        .arg(m_collection.duplicateRuns);
        m_figures->setText(read + QStringLiteral(". ") + analysis::figuresLine(m_stats));
    }
    m_figures->setAccessibleName(m_figures->text());
    m_exportButton->setEnabled(any);
    m_printButton->setEnabled(any);

    QList<int> percents;
    for (const RunResult& r : m_stats.runs) {
        if (r.finished)
            percents << r.percent;
    }
    const QList<analysis::GradeThreshold> thresholds = this->thresholds();
    QStringList histogramWords;
    const QList<int> counts = gui::histogramCounts(percents);
    for (qsizetype i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0)
            histogramWords << QStringLiteral("%1–%2 %: %3")
                                  .arg(i * gui::kHistogramBin)
                                  .arg(i == counts.size() - 1 ? 100
                                                              : (i + 1) * gui::kHistogramBin - 1)
                                  .arg(counts[i]);
    }
    if (percents.isEmpty()) {
        m_histogram->setChart({}, QStringLiteral("Няма завършени изпълнения."));
        m_gradeChart->setChart({}, QStringLiteral("Няма завършени изпълнения."));
    } else {
        m_histogram->setChart(
            [percents, thresholds](QPainter& p, const QRectF& area) {
                gui::drawPercentHistogram(p, area, percents, thresholds);
            },
            histogramWords.join(QStringLiteral("; ")));
        QStringList gradeWords;
        for (const analysis::GradeCount& g : m_stats.grades)
            gradeWords << QStringLiteral("%1: %2").arg(g.grade).arg(g.runs);
        const QList<analysis::GradeCount> grades = m_stats.grades;
        const int finished = m_stats.finishedRuns;
        m_gradeChart->setChart(
            [grades, finished](QPainter& p, const QRectF& area) {
                gui::drawGradeChart(p, area, grades, finished);
            },
            gradeWords.join(QStringLiteral("; ")));
    }

    // The question chosen before stays chosen, when the narrowed runs still showed it.
    int row = m_questionsModel->rowOf(m_selectedQuestion);
    if (row < 0 && m_questionsModel->rowCount() > 0)
        row = 0;
    if (row >= 0) {
        const QModelIndex index = m_questionsSorted->mapFromSource(m_questionsModel->index(row, 0));
        m_questionsView->setCurrentIndex(index);
        m_questionsView->selectRow(index.row());
    } else {
        m_selectedQuestion = 0;
    }
    showQuestion();
}

void ResultsTab::showQuestion() {
    const int row = m_questionsModel->rowOf(m_selectedQuestion);
    if (row < 0) {
        m_answerChart->setTitle(QStringLiteral("Избрани отговори"));
        m_answerChart->setChart({}, QStringLiteral("Изберете въпрос от таблицата „Въпроси“."));
        m_questionText->clear();
        return;
    }
    const QuestionStatistics q = m_questionsModel->question(row);
    const int answers = std::max(1, m_stats.answerCount);
    QStringList words;
    for (int a = 1; a <= answers; ++a)
        words << QStringLiteral("отговор %1: %2%3")
                     .arg(a)
                     .arg(q.answers[size_t(a - 1)])
                     .arg(a == q.correctAnswer ? QStringLiteral(" (верен)") : QString());
    words << QStringLiteral("без отговор: %1").arg(std::max(0, q.shown - q.answered));
    m_answerChart->setTitle(QStringLiteral("Избрани отговори на въпрос %1").arg(q.question));
    m_answerChart->setChart(
        [q, answers](QPainter& p, const QRectF& area) {
            gui::drawAnswerChart(p, area, q, answers);
        },
        words.join(QStringLiteral("; ")));

    QString html = QStringLiteral("<p><b>Въпрос %1</b>: %2 % верни, дискриминация %3")
                       .arg(q.question)
                       .arg(analysis::decimalText(q.facility, 1),
                            q.discrimination ? analysis::decimalText(*q.discrimination, 2)
                                             : QStringLiteral("не може да се изчисли"));
    const QString flags = analysis::flagWords(q);
    if (!flags.isEmpty())
        html += QStringLiteral(" – <b>%1</b>").arg(flags.toHtmlEscaped());
    html += QStringLiteral(".</p>");

    const auto bank = m_banks.constFind(m_stats.test.trimmed().toUpper());
    const analysis::BankQuestion bq = bank != m_banks.constEnd()
                                          ? analysis::bankQuestion(*bank, m_stats.test, q.question)
                                          : analysis::BankQuestion{};
    if (bq.known) {
        html += QStringLiteral("<p>%1</p><ol>").arg(htmlEscaped(bq.text));
        for (int a = 1; a <= bq.answers.size(); ++a) {
            const int chosen = a <= analysis::kMaxAnswer ? q.answers[size_t(a - 1)] : 0;
            const QString count = chosen == 1
                                      ? QStringLiteral(" <i>(избран 1 път)</i>")
                                      : QStringLiteral(" <i>(избран %1 пъти)</i>").arg(chosen);
            html +=
                a == bq.correctAnswer
                    ? QStringLiteral("<li><b>%1</b> – верен%2</li>")
                          .arg(htmlEscaped(bq.answers[a - 1]), count)
                    : QStringLiteral("<li>%1%2</li>").arg(htmlEscaped(bq.answers[a - 1]), count);
        }
        html += QStringLiteral("</ol>");
        if (q.correctAnswer != 0 && bq.correctAnswer != q.correctAnswer)
            html += QStringLiteral("<p><b>Внимание:</b> в банката верният отговор е %1, а "
                                   "според резултатите – %2. Банката може да е променена след "
                                   "теста.</p>")
                        .arg(bq.correctAnswer)
                        .arg(q.correctAnswer);
    } else {
        QStringList known = m_banks.keys();
        html +=
            QStringLiteral("<p><i>Текстът на въпроса не е известен: бюрото познава %1. "
                           "Отворете банката на тест %2 в „Въпроси“, за да се вижда.</i></p>")
                .arg(known.isEmpty()
                         ? QStringLiteral("никоя банка")
                         : QStringLiteral("банките на %1").arg(known.join(QStringLiteral(", "))),
                     m_stats.test.toHtmlEscaped());
    }
    m_questionText->setHtml(html);
}

void ResultsTab::showProblems() {
    const QList<analysis::ReadProblem>& problems = m_collection.problems;
    m_problemsView->setRowCount(int(problems.size()));
    for (int i = 0; i < problems.size(); ++i) {
        const analysis::ReadProblem& p = problems[i];
        // Named from the folder opened, which the teacher knows; the whole path in the tip.
        QString shown = native(p.file);
        for (const QString& opened : m_paths) {
            const QFileInfo info(opened);
            if (info.isDir() && p.file.startsWith(info.absoluteFilePath() + QLatin1Char('/'))) {
                shown = native(QDir(info.absoluteFilePath()).relativeFilePath(p.file));
                break;
            }
        }
        auto* file = new QTableWidgetItem(shown);
        file->setToolTip(native(p.file));
        m_problemsView->setItem(i, 0, file);
        m_problemsView->setItem(
            i, 1, new QTableWidgetItem(p.line > 0 ? QString::number(p.line) : QStringLiteral("—")));
        m_problemsView->setItem(i, 2, new QTableWidgetItem(p.message));
    }
    const QString label =
        QStringLiteral("Про&блеми при четенето (%1): редовете са пропуснати").arg(problems.size());
    m_problemsLabel->setText(label);
    m_problemsView->setAccessibleName(
        QStringLiteral("Проблеми при четенето (%1): редовете са пропуснати").arg(problems.size()));
    // Up to four rows at a time; the table scrolls over more.
    const int rows = std::clamp(int(problems.size()), 1, 4);
    m_problemsView->setFixedHeight(m_problemsView->horizontalHeader()->sizeHint().height() +
                                   rows * m_problemsView->verticalHeader()->defaultSectionSize() +
                                   2 * m_problemsView->frameWidth() + 2);
    m_problemsLabel->setVisible(!problems.isEmpty());
    m_problemsView->setVisible(!problems.isEmpty());
}

void ResultsTab::setNote(const QString& text) {
    m_note->setText(text);
    m_note->setAccessibleName(text);
    m_note->setVisible(!text.isEmpty());
}

void ResultsTab::setConfiguredGrades(const QString& codeName, const QVector<GradeEntry>& grades,
                                     const QString& source) {
    QList<analysis::GradeThreshold> thresholds;
    for (const GradeEntry& g : grades)
        thresholds << analysis::GradeThreshold{g.wording, g.minPercent, g.minPercent};
    const auto same = [](const analysis::GradeThreshold& a, const analysis::GradeThreshold& b) {
        return a.grade == b.grade && a.atLeast == b.atLeast && a.atMost == b.atMost;
    };
    const QString code = codeName.trimmed().toUpper();
    // The settings tab tells every keystroke; the view is worked out again only on a change.
    if (code == m_configCode && source == m_configSource &&
        std::equal(thresholds.cbegin(), thresholds.cend(), m_configThresholds.cbegin(),
                   m_configThresholds.cend(), same))
        return;
    m_configCode = code;
    m_configSource = source;
    m_configThresholds = thresholds;
    refreshView();
}

QList<analysis::GradeThreshold> ResultsTab::thresholds(QString* source) const {
    if (!m_configCode.isEmpty() && m_stats.test.trimmed().toUpper() == m_configCode) {
        if (source)
            *source = m_configSource;
        return m_configThresholds;
    }
    if (source)
        source->clear();
    return analysis::thresholdsFromRuns(m_stats.grades);
}

QList<gui::ReportTest> ResultsTab::reportTests() const {
    gui::ReportTest report{m_stats, {}, {}};
    report.thresholds = thresholds(&report.thresholdsSource);
    if (!report.thresholdsSource.isEmpty())
        report.thresholdsSource = native(report.thresholdsSource);
    return {report};
}

void ResultsTab::setKnownBank(const TestBank& bank) {
    if (bank.codeName().isEmpty())
        return;
    m_banks.insert(bank.codeName(), bank);
    showQuestion();
}

QString ResultsTab::exportFolder() const {
    QString fallback = studentTestFolder();
    if (!m_paths.isEmpty()) {
        const QFileInfo first(m_paths.first());
        fallback = first.isDir() ? first.absoluteFilePath() : first.absolutePath();
    }
    return rememberedFolder(QStringLiteral("export"), fallback);
}

QString ResultsTab::suggestedName(const QString& suffix) const {
    QString name = m_stats.test.isEmpty() ? QStringLiteral("резултати") : m_stats.test;
    for (QChar& c : name) {
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    if (m_classChoice->currentIndex() > 0)
        name += QLatin1Char('-') + m_classChoice->currentText();
    if (m_dateChoice->currentIndex() > 0)
        name += QLatin1Char('-') +
                m_dateChoice->currentData().toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return QDir(exportFolder()).filePath(name + suffix);
}

bool ResultsTab::haveRuns() {
    if (!m_stats.runs.isEmpty())
        return true;
    dialogs().tell(this, QStringLiteral("Няма изпълнения за запис: отворете файлове с резултати."),
                   true);
    return false;
}

bool ResultsTab::exportWorkbook() {
    if (!haveRuns())
        return false;
    QString path = dialogs().saveFileName(this, QStringLiteral("Експорт в Excel"),
                                          suggestedName(QStringLiteral(".xlsx")),
                                          QStringLiteral("Работна книга на Excel (*.xlsx)"));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    rememberFolder(QStringLiteral("export"), path);
    const QString why = xlsx::writeResultsWorkbook(path, {{m_stats},
                                                          m_collection.files,
                                                          m_collection.duplicateRuns,
                                                          int(m_collection.problems.size()),
                                                          QDateTime::currentDateTime()});
    if (!why.isEmpty()) {
        dialogs().tell(this, QStringLiteral("„%1“ не е записан: %2.").arg(native(path), why), true);
        return false;
    }
    setNote(QStringLiteral("Записана е работната книга „%1“.").arg(native(path)));
    return true;
}

bool ResultsTab::exportCsv() {
    if (!haveRuns())
        return false;
    const QString folder =
        dialogs().folderName(this, QStringLiteral("Папка за двата CSV файла"), exportFolder());
    if (folder.isEmpty())
        return false;
    rememberFolder(QStringLiteral("export"), QDir(folder).filePath(QStringLiteral("x")));
    const QString base = QFileInfo(suggestedName(QString())).fileName();
    const QString runsPath = QDir(folder).filePath(base + QStringLiteral("-ученици.csv"));
    const QString itemsPath = QDir(folder).filePath(base + QStringLiteral("-въпроси.csv"));
    QStringList existing;
    for (const QString& p : {runsPath, itemsPath}) {
        if (QFileInfo::exists(p))
            existing << QStringLiteral("„%1“").arg(QFileInfo(p).fileName());
    }
    if (!existing.isEmpty() &&
        !dialogs().confirm(this, QStringLiteral("В папката вече има %1. Да се заменят ли?")
                                     .arg(existing.join(QStringLiteral(" и ")))))
        return false;
    QString why;
    if (!platform::writeWholeFile(runsPath, analysis::runsCsv({m_stats}), &why) ||
        !platform::writeWholeFile(itemsPath, analysis::itemsCsv({m_stats}), &why)) {
        dialogs().tell(
            this,
            QStringLiteral("CSV файловете не са записани в „%1“: %2.").arg(native(folder), why),
            true);
        return false;
    }
    setNote(
        QStringLiteral("Записани са „%1“ и „%2“ в „%3“.")
            .arg(QFileInfo(runsPath).fileName(), QFileInfo(itemsPath).fileName(), native(folder)));
    return true;
}

bool ResultsTab::exportPdf() {
    if (!haveRuns())
        return false;
    QString path = dialogs().saveFileName(this, QStringLiteral("Отчет в PDF"),
                                          suggestedName(QStringLiteral(".pdf")),
                                          QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    rememberFolder(QStringLiteral("export"), path);
    const QString why =
        gui::writeResultsReport(path, reportTests(),
                                {QDateTime::currentDateTime(), m_collection.filesRead,
                                 m_collection.duplicateRuns, int(m_collection.problems.size())});
    if (!why.isEmpty()) {
        dialogs().tell(this, QStringLiteral("„%1“ не е записан: %2.").arg(native(path), why), true);
        return false;
    }
    setNote(QStringLiteral("Записан е отчетът „%1“.").arg(native(path)));
    return true;
}

bool ResultsTab::print() {
    if (!haveRuns())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("Резултати от тест %1").arg(m_stats.test));
    if (!dialogs().choosePrinter(this, printer))
        return false;
    const int pages =
        gui::paintResultsReport(printer, reportTests(),
                                {QDateTime::currentDateTime(), m_collection.filesRead,
                                 m_collection.duplicateRuns, int(m_collection.problems.size())});
    if (pages == 0) {
        dialogs().tell(this, QStringLiteral("Отчетът не може да се отпечата на този принтер."),
                       true);
        return false;
    }
    setNote(pages == 1 ? QStringLiteral("Изпратена е 1 страница за печат.")
                       : QStringLiteral("Изпратени са %1 страници за печат.").arg(pages));
    return true;
}

} // namespace orvanta
