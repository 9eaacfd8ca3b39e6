/*
 * Holds the desk's tabs in a QTabWidget and sends the "Файл" and "Редактиране" menus to whichever
 * tab is current. Files from the command line, from a drop or from the shared open dialog go
 * through openPaths, which asks openingOf for the room they belong to and hands them to the tab of
 * that kind. A tab with its own open dialog handles "Отвори…" itself. updateActions rereads the
 * current tab after every tab switch, document change and opening, and points the undo group at
 * that tab's stack. Closing the window asks each modified tab in turn to save.
 */
#include "teacher_window.h"

#include "desk_dialogs.h"
#include "desk_tab.h"
#include "mnemonics.h"
#include "platform/test_folder.h"
#include "remembered_folders.h"
#include "run_locks_dialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QUndoGroup>
#include <QUndoStack>
#include <QUrl>

namespace orvanta {

TeacherWindow::TeacherWindow(DeskDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("teacherWindow"));
    m_tabWidget = new QTabWidget;
    m_tabWidget->setObjectName(QStringLiteral("tabs"));
    m_tabWidget->setAccessibleName(QStringLiteral("Раздели на бюрото"));
    m_tabWidget->setDocumentMode(true);
    setCentralWidget(m_tabWidget);
    buildMenu();
    // QMainWindow::statusBar creates the bar on first call, so it is there before any import or
    // export message is shown.
    statusBar();
    setAcceptDrops(true);
    connect(m_tabWidget, &QTabWidget::currentChanged, this, [this] { updateActions(); });
    // With no tab added yet, currentTab is null, so Save, Save as, Import and Export start out
    // disabled or hidden.
    updateActions();
}

void TeacherWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    // The table's order is the menu's order; the enum value is the slot in m_actions, so every
    // DeskAction up to Quit gets its action here.
    const std::tuple<DeskAction, const char*, QKeySequence, const char*> items[] = {
        {DeskAction::Open, "&Отвори…", QKeySequence::Open, "open"},
        {DeskAction::Save, "&Запиши", QKeySequence::Save, "save"},
        {DeskAction::SaveAs, "Запиши &като…", QKeySequence(QStringLiteral("Ctrl+Shift+S")),
         "saveAs"},
        {DeskAction::Import, "&Внос от INI…", QKeySequence(), "import"},
        {DeskAction::Export, "Изно&с в INI…", QKeySequence(), "export"},
        {DeskAction::Unlock, "О&тключване на тест…", QKeySequence(), "unlock"},
        {DeskAction::Quit, "&Изход", QKeySequence(QStringLiteral("Ctrl+Q")), "quit"},
    };
    for (const auto& [which, text, keys, name] : items) {
        // Separators split the menu into four groups: open and save, INI transfer, unlocking,
        // quitting.
        if (which == DeskAction::Import || which == DeskAction::Unlock || which == DeskAction::Quit)
            file->addSeparator();
        QAction* a = file->addAction(QString::fromUtf8(text));
        a->setObjectName(QLatin1String(name));
        a->setShortcut(keys);
        // m_actions holds Redo + 1 slots, one for each DeskAction; Undo and Redo are filled by the
        // second loop below.
        m_actions[int(which)] = a;
    }

    connect(action(DeskAction::Open), &QAction::triggered, this, [this] { openFromDialog(); });
    connect(action(DeskAction::Save), &QAction::triggered, this, [this] {
        if (DeskTab* t = currentTab())
            t->save();
    });
    connect(action(DeskAction::SaveAs), &QAction::triggered, this, [this] {
        if (DeskTab* t = currentTab())
            t->saveAs();
    });
    connect(action(DeskAction::Import), &QAction::triggered, this, [this] {
        // The status message shows only when the tab reports success; it stays for 5000 ms.
        if (DeskTab* t = currentTab(); t && t->importFile())
            statusBar()->showMessage(QStringLiteral("Внесено."), 5000);
    });
    connect(action(DeskAction::Export), &QAction::triggered, this, [this] {
        if (DeskTab* t = currentTab(); t && t->exportFile())
            statusBar()->showMessage(QStringLiteral("Изнесено."), 5000);
    });
    action(DeskAction::Unlock)
        ->setToolTip(QStringLiteral("Тестовете, които прекъснато изпълнение е заключило "
                                    "(съобщение 10 при стартиране), и отключването им"));
    connect(action(DeskAction::Unlock), &QAction::triggered, this, &TeacherWindow::showRunLocks);
    connect(action(DeskAction::Quit), &QAction::triggered, this, &QWidget::close);

    // The current tab's undo stack names what would be taken back: "Отмени тежест".
    QMenu* editing = menuBar()->addMenu(QStringLiteral("Редакт&иране"));
    m_undo = new QUndoGroup(this);
    // Actions made by the QUndoGroup follow whichever stack is active, enabling themselves and
    // taking the command's text. Redo answers both Ctrl+Y and Ctrl+Shift+Z.
    const std::tuple<DeskAction, QAction*, QList<QKeySequence>, const char*> undo[] = {
        {DeskAction::Undo,
         m_undo->createUndoAction(this, QStringLiteral("&Отмени")),
         {QKeySequence::Undo},
         "undo"},
        {DeskAction::Redo,
         m_undo->createRedoAction(this, QStringLiteral("&Върни")),
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         "redo"},
    };
    for (const auto& [which, a, keys, name] : undo) {
        a->setObjectName(QLatin1String(name));
        a->setShortcuts(keys);
        editing->addAction(a);
        m_actions[int(which)] = a;
    }
}

// There is no bounds check; every DeskAction has a slot filled by buildMenu, so any enum value is
// valid after construction.
QAction* TeacherWindow::action(DeskAction which) const {
    return m_actions[int(which)];
}

void TeacherWindow::addTab(DeskTab* tab) {
    m_tabs << tab;
    // The tab widget takes the tab as a page and so becomes its parent.
    const int index = m_tabWidget->addTab(tab, tab->title());
    // The tooltip strips the mnemonic marker that the caption keeps.
    m_tabWidget->setTabToolTip(index, withoutMnemonic(tab->title()));
    // A tab without an undo stack is left out of the group; updateActions then sets a null active
    // stack, which leaves Undo and Redo disabled.
    if (QUndoStack* stack = tab->undoStack())
        m_undo->addStack(stack);
    connect(tab, &DeskTab::documentChanged, this, [this] { updateActions(); });
    updateActions();
}

DeskTab* TeacherWindow::currentTab() const {
    // Null when there is no current page or the page is not a DeskTab.
    return qobject_cast<DeskTab*>(m_tabWidget->currentWidget());
}

void TeacherWindow::updateActions() {
    DeskTab* tab = currentTab();
    m_undo->setActiveStack(tab ? tab->undoStack() : nullptr);
    action(DeskAction::Save)->setEnabled(tab && tab->canSave());
    action(DeskAction::SaveAs)->setEnabled(tab && tab->canSave());
    // An empty label hides and disables the item, so a tab with no INI transfer shows no such
    // entry. A non-empty label also becomes the item's text.
    for (auto [item, label] :
         {std::pair{action(DeskAction::Import), tab ? tab->importLabel() : QString()},
          std::pair{action(DeskAction::Export), tab ? tab->exportLabel() : QString()}}) {
        item->setVisible(!label.isEmpty());
        item->setEnabled(!label.isEmpty());
        if (!label.isEmpty())
            item->setText(label);
    }
    const QString document = tab ? tab->documentName() : QString();
    // The "[*]" placeholder is shown as a modified mark only while setWindowModified(true) holds;
    // for document "a.ini" the title reads "a.ini[*] — " followed by deskTitle().
    setWindowTitle(document.isEmpty() ? deskTitle()
                                      : QStringLiteral("%1[*] — %2").arg(document, deskTitle()));
    setWindowModified(tab && tab->isModified());
}

bool TeacherWindow::openPaths(const QStringList& paths) {
    const DeskOpening opening = openingOf(paths);
    // A folder that is not there (a stick not in its port) is missing, not of a wrong kind.
    if (opening.room == DeskRoom::None) {
        // Missing paths are checked only when no room was found. A non-empty report is shown and
        // ends the call before the "wrong kind" message.
        if (const QString missing = missingPathsText(paths); !missing.isEmpty()) {
            m_dialogs.tell(this, missing, true);
            return false;
        }
    }
    for (DeskTab* tab : m_tabs) {
        // The first tab of the matching kind gets the paths. updateActions follows because the
        // document name and modified state may have changed.
        if (opening.room != DeskRoom::None && tab->kind() == opening.room) {
            m_tabWidget->setCurrentWidget(tab);
            const bool opened = tab->openPaths(opening.paths);
            updateActions();
            return opened;
        }
    }
    // The fallback message names only the first path and lists every tab's open filter, joined by
    // "; ".
    QStringList kinds;
    for (DeskTab* tab : m_tabs)
        kinds << tab->openFilter();
    m_dialogs.tell(
        this,
        QStringLiteral("Бюрото не отваря „%1“. Отваря: %2.")
            .arg(QDir::toNativeSeparators(paths.value(0)), kinds.join(QStringLiteral("; "))),
        true);
    return false;
}

void TeacherWindow::openFromDialog() {
    DeskTab* current = currentTab();
    // A tab with its own dialog handles opening entirely; the shared filter dialog below is
    // skipped.
    if (current && current->hasOwnOpenDialog()) {
        current->openFromDialog();
        updateActions();
        return;
    }
    QStringList filters;
    QStringList patterns;
    // The current tab's filter comes first, ahead of the other tabs in their added order.
    if (current)
        filters << current->openFilter();
    for (DeskTab* tab : m_tabs) {
        if (tab != current)
            filters << tab->openFilter();
    }
    for (const QString& f : filters)
        patterns << f.section(u'(', 1).section(u')', 0, 0);
    if (filters.size() > 1)
        filters.prepend(QStringLiteral("Файлове на бюрото (%1)").arg(patterns.join(u' ')));
    const QString path =
        m_dialogs.openFileName(this, QStringLiteral("Отвори"),
                               rememberedFolder(QStringLiteral("config"), platform::testFolder()),
                               filters.join(QStringLiteral(";;")));
    // An empty path opens nothing.
    if (!path.isEmpty())
        openPath(path);
}

void TeacherWindow::showRunLocks() {
    RunLocksDialog dialog(m_dialogs, platform::testFolder(), this);
    // The dialog is modal and lives only for this call.
    dialog.exec();
}

namespace {

// The local files of a drag, or nothing when it carries anything else.
QStringList droppedPaths(const QMimeData* data) {
    // One non-local URL empties the whole result, so a mixed drag is refused as a whole; a drag
    // with no URLs also gives an empty list.
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        paths << url.toLocalFile();
    }
    return paths;
}

} // namespace

void TeacherWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Accepted only when openingOf finds a room, so the cursor refuses other drags. The drop
    // itself does not check the room again; openPaths reports that case.
    if (openingOf(droppedPaths(event->mimeData())).room != DeskRoom::None)
        event->acceptProposedAction();
}

void TeacherWindow::dropEvent(QDropEvent* event) {
    const QStringList paths = droppedPaths(event->mimeData());
    // Drops with no local files are ignored and not accepted.
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop has ended: opening may ask the teacher first.
    QTimer::singleShot(0, this, [this, paths] { openPaths(paths); });
}

void TeacherWindow::closeEvent(QCloseEvent* event) {
    // Only modified tabs are asked. Each is made current first, so the question is seen beside its
    // document.
    for (DeskTab* tab : m_tabs) {
        if (!tab->isModified())
            continue;
        m_tabWidget->setCurrentWidget(tab);
        // The first refusal cancels the close, and the tabs after it are not asked.
        if (!tab->maybeSave()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace orvanta
