// The files of the tab "Въпроси": a bank opened from its folder or made from a question file,
// saved, made into the student's program, and pictures taken in, each with the dialogs that ask
// the teacher and say what happened; the room does the work.

#include "bank/bank_loader.h"
#include "desk_dialogs.h"
#include "platform/executable.h"
#include "questions_tab.h"
#include "remembered_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>

namespace orvanta {

namespace {

// Each kind of file remembers its own last folder, so the dialogs for banks, question files,
// pictures and programs each start where that kind was last used.
const QString kBankKind = QStringLiteral("bank");
const QString kQuestionsKind = QStringLiteral("questions");
const QString kPicturesKind = QStringLiteral("pictures");
const QString kProgramsKind = QStringLiteral("programs");

// The path of the bank file inside a folder, used to test for a bank and to remember where it was.
QString bankFileIn(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(kBankFileName));
}

} // namespace

QString QuestionsTab::importLabel() const {
    return QStringLiteral("&Внос на въпроси от GIFT или Moodle XML…");
}

bool QuestionsTab::open(const QString& path) {
    if (!maybeSave())
        return false;
    // What is opened now replaces what an import under way would have made.
    m_import.drop();
    m_progressRow->hide();
    const QFileInfo f(path);
    // A path that is not a folder and is not named like the bank file, in any letter case, is read
    // as questions to import. For example, a file named "Bank.JSON" opens its folder, while
    // "test.gift" is imported.
    if (!f.isDir() && f.fileName().compare(QLatin1String(kBankFileName), Qt::CaseInsensitive) != 0)
        return importFrom(path);
    const QString folder = f.isDir() ? path : f.absolutePath();
    if (const QString why = m_room.open(folder); !why.isEmpty()) {
        dialogs().tell(this, why, true);
        return false;
    }
    rememberFolder(kBankKind, bankFileIn(folder));
    // The history is cleared so the newly opened bank starts unmodified and undo cannot reach the
    // bank it replaced.
    m_history.clear();
    showReport(QString());
    m_pages->setCurrentIndex(QuestionPageIndex);
    emit documentChanged();
    return true;
}

bool QuestionsTab::openFolder() {
    if (!maybeSave())
        return false;
    // The dialog starts at the parent of the open bank's folder, so sibling banks are close at
    // hand; with no folder it starts where a bank was last opened or saved.
    const QString start = !m_room.document().folder().isEmpty()
                              ? QFileInfo(m_room.document().folder()).absolutePath()
                              : rememberedFolder(kBankKind, QDir::homePath());
    const QString folder =
        dialogs().folderName(this, QStringLiteral("Папка на тестова банка"), start);
    if (folder.isEmpty())
        return false;
    // Tested here so that a folder without a bank file gets this message and is not passed to
    // open.
    if (!QFileInfo::exists(bankFileIn(folder))) {
        dialogs().tell(this,
                       QStringLiteral("В папката „%1“ няма тестова банка (файл bank.json).")
                           .arg(QDir::toNativeSeparators(folder)),
                       true);
        return false;
    }
    return open(folder);
}

bool QuestionsTab::importFile() {
    if (!maybeSave())
        return false;
    const QString path = dialogs().openFileName(
        this, QStringLiteral("Внос на въпроси"), rememberedFolder(kQuestionsKind, QDir::homePath()),
        QStringLiteral("Въпроси в GIFT или Moodle XML (*.gift *.txt *.xml);;Всички файлове (*)"));
    // An empty path means the dialog was cancelled, and then nothing is imported.
    return !path.isEmpty() && importFrom(path);
}

bool QuestionsTab::importQuestions(const QString& path) {
    return maybeSave() && importFrom(path);
}

bool QuestionsTab::importFrom(const QString& path) {
    rememberFolder(kQuestionsKind, path);
    startImport(path, false);
    // true means only that the import has started; its result comes later, through imported and
    // importFinished.
    return true;
}

void QuestionsTab::startImport(const QString& path, bool replaceSymbols) {
    m_progressLabel->setText(QStringLiteral("Внос от „%1“:").arg(QFileInfo(path).fileName()));
    m_progress->setRange(0, 0);
    m_progressRow->show();
    // The reading gets values only: the tab may be gone before it ends.
    m_import.start<ImportResult>(
        [path, replaceSymbols](const BackgroundWork::Progress& progress) {
            // The worker makes its own converter instead of using m_converter, which belongs to
            // the tab and is not captured.
            const gui::QtPictureConverter converter;
            return QuestionsRoom::readQuestions(path, replaceSymbols, converter, progress);
        },
        [this, path](ImportResult result) { imported(path, std::move(result)); });
    // Disables Save and Pack while the reading runs.
    updateButtons();
}

void QuestionsTab::imported(const QString& path, ImportResult result) {
    m_progressRow->hide();
    updateButtons();
    if (result.stopped) {
        dialogs().tell(this,
                       QStringLiteral("Вносът от „%1“ е спрян: нищо не е внесено.")
                           .arg(QDir::toNativeSeparators(path)),
                       false);
    } else if (result.report.replacementWouldHelp &&
               dialogs().confirm(this, QStringLiteral("Някои въпроси са пропуснати заради знаци, "
                                                      "които кодовата таблица 1251 не пише, а за "
                                                      "тях има замяна (например √ става „кв. "
                                                      "корен от“).\nДа се внесат ли отново, със "
                                                      "замяна на знаците?"))) {
        // The import runs again with replacement and returns here, without emitting
        // importFinished; the second run's own end emits it.
        startImport(path, true);
        return;
    } else if (!result.ok()) {
        // A refused import keeps the bank already open and shows why in the report.
        showReport(m_room.importReport(result, path));
        m_pages->setCurrentIndex(ReportIndex);
        dialogs().tell(this, m_room.importRefusal(result, path), true);
    } else {
        showReport(m_room.adopt(result, path));
        // The history is cleared so undo cannot reach the bank the import replaced. The new bank
        // still counts as modified, because it has no folder yet.
        m_history.clear();
        m_pages->setCurrentIndex(ReportIndex);
        emit documentChanged();
    }
    emit importFinished();
}

bool QuestionsTab::save() {
    if (!m_room.isOpen()) {
        dialogs().tell(this, QStringLiteral("Няма отворена банка за записване."), true);
        return false;
    }
    // A bank without a folder, such as one made by an import, is saved through the folder dialog.
    if (m_room.document().folder().isEmpty())
        return saveAs();
    return writeTo(m_room.document().folder());
}

bool QuestionsTab::saveAs() {
    if (!m_room.isOpen()) {
        dialogs().tell(this, QStringLiteral("Няма отворена банка за записване."), true);
        return false;
    }
    const QString current = m_room.document().folder();
    const QString folder = dialogs().folderName(
        this, QStringLiteral("Папка, в която да се запише банката"),
        !current.isEmpty() ? current : rememberedFolder(kBankKind, QDir::homePath()));
    if (folder.isEmpty())
        return false;
    // Confirmation is asked only when the chosen folder is not the current one and already holds a
    // bank file; saving back into the bank's own folder asks nothing.
    if (QFileInfo(folder).absoluteFilePath() != current && QFileInfo::exists(bankFileIn(folder)) &&
        !dialogs().confirm(this, QStringLiteral("Папката „%1“ вече съдържа тестова банка. Да се "
                                                "замени ли с тази?")
                                     .arg(QDir::toNativeSeparators(folder))))
        return false;
    return writeTo(folder);
}

bool QuestionsTab::writeTo(const QString& folder) {
    // The room's warning is confirmed before anything is written; declining it cancels the save.
    if (const QString warning = m_room.saveWarning();
        !warning.isEmpty() && !dialogs().confirm(this, warning))
        return false;
    if (const QString why = m_room.save(folder); !why.isEmpty()) {
        dialogs().tell(this, why, true);
        return false;
    }
    rememberFolder(kBankKind, bankFileIn(folder));
    // With a folder set and the stack clean, isModified is false from here on.
    m_history.setClean();
    emit documentChanged();
    return true;
}

bool QuestionsTab::makeProgram() {
    if (!m_room.isOpen())
        return false;
    // The program is made from the saved bank, so unsaved changes must be saved first. Declining,
    // or a failed save, which may go through saveAs, stops here.
    if (isModified() &&
        (!dialogs().confirm(this, QStringLiteral("Програмата се прави от записаната банка. Да се "
                                                 "запише ли банката сега?")) ||
         !save()))
        return false;
    if (const QString refusal = m_room.packRefusal(m_studentProgram); !refusal.isEmpty()) {
        // The check page is opened only when blocking faults are behind the refusal.
        if (m_room.blockingCount() > 0)
            m_pages->setCurrentIndex(CheckPageIndex);
        dialogs().tell(this, refusal, true);
        return false;
    }
    const QString out = dialogs().saveFileName(
        this, QStringLiteral("Програма за ученика"),
        QDir(rememberedFolder(kProgramsKind, QDir::homePath())).filePath(m_room.programFileName()),
        QStringLiteral("Програми (*%1)").arg(platform::executableName(QString())));
    if (out.isEmpty())
        return false;
    if (const QString why = m_room.pack(m_studentProgram, out); !why.isEmpty()) {
        dialogs().tell(this, why, true);
        return false;
    }
    rememberFolder(kProgramsKind, out);
    dialogs().tell(this, m_room.packedText(out), false);
    return true;
}

void QuestionsTab::choosePicture(PictureKind kind, int q) {
    // A negative question is ignored; 0 means the title picture, and it also picks the caption
    // below.
    if (!m_room.isOpen() || q < 0)
        return;
    const QString caption = kind == PictureKind::Explanation
                                ? QStringLiteral("Картина към обяснението")
                            : q == 0 ? QStringLiteral("Заглавна картина")
                                     : QStringLiteral("Картина към въпроса");
    const QString path = dialogs().openFileName(
        this, caption, rememberedFolder(kPicturesKind, QDir::homePath()),
        QStringLiteral("Картини (*.jpg *.jpeg *.gif *.png *.bmp *.webp);;Всички файлове (*)"));
    if (path.isEmpty())
        return;
    rememberFolder(kPicturesKind, path);
    // The room takes the picture in; only its reason for refusing is shown here.
    if (const QString why = m_room.takePicture(kind, q, path); !why.isEmpty())
        dialogs().tell(this, why, true);
}

} // namespace orvanta
