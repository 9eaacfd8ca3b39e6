// The files of the tab "Резултати": the results files and folders the teacher chooses to read,
// and the exports and print of the runs the room shows (the workbook, the two CSV files and the
// report), each named by the room and written where the teacher says.

#include "desk_dialogs.h"
#include "platform/test_folder.h"
#include "remembered_folders.h"
#include "results_tab.h"
#include "results_workbook.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>

namespace orvanta {

using analysis::ResultsCollection;

namespace {

// Each kind names a separately remembered folder: one for the results read, one for exports and
// one for banks, so choosing a bank folder does not move where results or exports are looked for.
const QString kResultsKind = QStringLiteral("results");
const QString kExportKind = QStringLiteral("export");
const QString kBankKind = QStringLiteral("bank");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

// Reads a whole folder, starting in the folder last remembered for results, or else in the
// platform's test folder.
void ResultsTab::openFromDialog() {
    const QString folder =
        dialogs().folderName(this, QStringLiteral("Папка с файлове с резултати"),
                             rememberedFolder(kResultsKind, platform::testFolder()));
    if (folder.isEmpty())
        return;
    // rememberFolder is given file paths elsewhere in this file, such as the first chosen file or
    // the export file, so the chosen folder is turned into such a path by joining a placeholder
    // file name to it.
    rememberFolder(kResultsKind, QDir(folder).filePath(QStringLiteral("x")));
    openPaths({folder});
}

void ResultsTab::openFiles() {
    const QStringList files = dialogs().openFileNames(
        this, QStringLiteral("Файлове с резултати"),
        rememberedFolder(kResultsKind, platform::testFolder()), openFilter());
    if (files.isEmpty())
        return;
    // Only the first chosen file sets the remembered folder; the dialog returns files from one
    // folder.
    rememberFolder(kResultsKind, files.first());
    openPaths(files);
}

void ResultsTab::openBank() {
    const QString path = dialogs().openFileName(
        this, QStringLiteral("Банка на теста или програма с теста"),
        rememberedFolder(kBankKind, QDir::homePath()),
        QStringLiteral("Тестова банка (bank.json);;Програма с тест (*.exe *);;Всички файлове (*)"));
    if (path.isEmpty())
        return;
    rememberFolder(kBankKind, path);
    // The room loads the bank and says how it went: a problem is shown in a dialog, while success
    // only goes to the note line.
    const ResultsRoom::Said said = m_room.takeBank(path);
    if (said.problem)
        dialogs().tell(this, said.text, true);
    else
        setNote(said.text);
}

QMenu* ResultsTab::buildExportMenu() {
    auto* exportMenu = new QMenu(this);
    // Each entry gives the enum value, the menu text, the object name and the tooltip. The enum
    // order Workbook, Csv, Pdf (0, 1, 2) is used as the index into the three slots of m_exports.
    const std::tuple<ResultsExport, const char*, const char*, const char*> exports[] = {
        {ResultsExport::Workbook, "&Експорт в Excel…", "xlsx",
         "Работна книга за Excel и LibreOffice: ученици, въпроси, оценки с диаграми и данни за "
         "теста"},
        {ResultsExport::Csv, "Е&кспорт в CSV…", "csv",
         "Два CSV файла (UTF-8): изпълненията и въпросите"},
        {ResultsExport::Pdf, "&Отчет в PDF…", "pdf", "Отчет за печат (A4)"},
    };
    for (const auto& [kind, text, name, tip] : exports) {
        QAction* a = exportMenu->addAction(QString::fromUtf8(text));
        a->setObjectName(QLatin1String(name));
        a->setToolTip(QString::fromUtf8(tip));
        m_exports[int(kind)] = a;
    }
    exportMenu->setToolTipsVisible(true);
    // The connections go through exportAction, so they must come after the loop has filled
    // m_exports.
    connect(exportAction(ResultsExport::Workbook), &QAction::triggered, this,
            [this] { exportWorkbook(); });
    connect(exportAction(ResultsExport::Csv), &QAction::triggered, this, [this] { exportCsv(); });
    connect(exportAction(ResultsExport::Pdf), &QAction::triggered, this, [this] { exportPdf(); });
    return exportMenu;
}

QList<gui::ReportTest> ResultsTab::reportTests() const {
    // The two empty members are filled on the next line. thresholds() writes where the thresholds
    // came from through the pointer, and that path is then put in native form for the report.
    gui::ReportTest report{m_room.statistics(), {}, {}, m_room.questionTexts()};
    report.thresholds = m_room.thresholds(&report.thresholdsSource);
    report.thresholdsSource = native(report.thresholdsSource);
    return {report};
}

gui::ReportInfo ResultsTab::reportInfo() const {
    const ResultsCollection& c = m_room.collection();
    // The report's header data: the time of making, the count of files read, the duplicate runs,
    // and the number of problems found while reading.
    return {QDateTime::currentDateTime(), c.filesRead, c.duplicateRuns, int(c.problems.size())};
}

// The fallback follows the first path read: a folder is used as it is, and a file gives its own
// folder. The test folder is used when nothing has been read. A remembered export folder still
// takes precedence.
QString ResultsTab::exportFolder() const {
    QString fallback = platform::testFolder();
    if (!m_room.paths().isEmpty()) {
        const QFileInfo first(m_room.paths().first());
        fallback = first.isDir() ? first.absoluteFilePath() : first.absolutePath();
    }
    return rememberedFolder(kExportKind, fallback);
}

// Every export and print calls this first, so an empty room gives a message rather than an empty
// file.
bool ResultsTab::haveRuns() {
    if (!m_room.statistics().runs.isEmpty())
        return true;
    dialogs().tell(this, QStringLiteral("Няма изпълнения за запис: отворете файлове с резултати."),
                   true);
    return false;
}

QString ResultsTab::askExportFile(const QString& caption, const QString& suffix,
                                  const QString& filter) {
    if (!haveRuns())
        return {};
    QString path = dialogs().saveFileName(
        this, caption, QDir(exportFolder()).filePath(m_room.exportName(suffix)), filter);
    if (path.isEmpty())
        return {};
    // The suffix includes its dot and is compared without case, so "report.PDF" is kept as it is
    // and "report" becomes "report.pdf".
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    rememberFolder(kExportKind, path);
    return path;
}

// An empty why means the writing succeeded; done carries %1, which is filled with the path.
bool ResultsTab::written(const QString& path, const QString& why, const QString& done) {
    if (!why.isEmpty()) {
        dialogs().tell(this, QStringLiteral("„%1“ не е записан: %2.").arg(native(path), why), true);
        return false;
    }
    setNote(done.arg(native(path)));
    return true;
}

bool ResultsTab::exportWorkbook() {
    const QString path = askExportFile(QStringLiteral("Експорт в Excel"), QStringLiteral(".xlsx"),
                                       QStringLiteral("Работна книга на Excel (*.xlsx)"));
    if (path.isEmpty())
        return false;
    const ResultsCollection& c = m_room.collection();
    // The workbook writer returns the reason for a failure, or an empty string, which written
    // turns into a dialog or a note.
    return written(
        path,
        xlsx::writeResultsWorkbook(path, {{m_room.statistics()},
                                          {{m_room.statistics().test, m_room.questionTexts()}},
                                          c.files,
                                          c.duplicateRuns,
                                          int(c.problems.size()),
                                          QDateTime::currentDateTime()}),
        QStringLiteral("Записана е работната книга „%1“."));
}

bool ResultsTab::exportCsv() {
    if (!haveRuns())
        return false;
    const QString folder =
        dialogs().folderName(this, QStringLiteral("Папка за двата CSV файла"), exportFolder());
    if (folder.isEmpty())
        return false;
    rememberFolder(kExportKind, QDir(folder).filePath(QStringLiteral("x")));
    // Files that would be overwritten are quoted and joined into one phrase. For example, two
    // existing files give "„a.csv“ и „b.csv“", and declining the question stops the export before
    // anything is written.
    QStringList existing = m_room.existingCsvFiles(folder);
    for (QString& name : existing)
        name = QStringLiteral("„%1“").arg(name);
    if (!existing.isEmpty() &&
        !dialogs().confirm(this, QStringLiteral("В папката вече има %1. Да се заменят ли?")
                                     .arg(existing.join(QStringLiteral(" и ")))))
        return false;
    if (const QString why = m_room.writeCsv(folder); !why.isEmpty()) {
        dialogs().tell(this, why, true);
        return false;
    }
    const QStringList files = m_room.csvFiles(folder);
    setNote(
        QStringLiteral("Записани са „%1“ и „%2“ в „%3“.")
            .arg(QFileInfo(files[0]).fileName(), QFileInfo(files[1]).fileName(), native(folder)));
    return true;
}

bool ResultsTab::exportPdf() {
    const QString path = askExportFile(QStringLiteral("Отчет в PDF"), QStringLiteral(".pdf"),
                                       QStringLiteral("PDF (*.pdf)"));
    // Short-circuit: the report is written, and written is called, only when a path was chosen.
    return !path.isEmpty() &&
           written(path, gui::writeResultsReport(path, reportTests(), reportInfo()),
                   QStringLiteral("Записан е отчетът „%1“."));
}

bool ResultsTab::print() {
    if (!haveRuns())
        return false;
    // The page size and the margins (left 15, top 15, right 15 and bottom 12 mm) are set before
    // the printer dialog, so the dialog starts from them.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("Резултати от тест %1").arg(m_room.statistics().test));
    if (!dialogs().choosePrinter(this, printer))
        return false;
    // The painter returns the number of pages sent; zero is taken to mean the report could not be
    // drawn on this printer.
    const int pages = gui::paintResultsReport(printer, reportTests(), reportInfo());
    if (pages == 0) {
        dialogs().tell(this, QStringLiteral("Отчетът не може да се отпечата на този принтер."),
                       true);
        return false;
    }
    // A single page gets its own singular wording; any other count fills %1.
    setNote(pages == 1 ? QStringLiteral("Изпратена е 1 страница за печат.")
                       : QStringLiteral("Изпратени са %1 страници за печат.").arg(pages));
    return true;
}

} // namespace orvanta
