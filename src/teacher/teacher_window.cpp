#include "teacher_window.h"

#include "desk_dialogs.h"
#include "desk_tab.h"
#include "mnemonics.h"
#include "remembered_folders.h"

#include <QCloseEvent>
#include <QDir>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>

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
    statusBar();
    connect(m_tabWidget, &QTabWidget::currentChanged, this, [this] { updateActions(); });
    updateActions();
}

void TeacherWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    auto make = [&](const QString& text, const QKeySequence& keys, const char* role) {
        QAction* a = file->addAction(text);
        a->setObjectName(QLatin1String(role));
        a->setShortcut(keys);
        return a;
    };
    m_open = make(QStringLiteral("&Отвори…"), QKeySequence::Open, "open");
    m_save = make(QStringLiteral("&Запиши"), QKeySequence::Save, "save");
    m_saveAs = make(QStringLiteral("Запиши &като…"), QKeySequence(QStringLiteral("Ctrl+Shift+S")),
                    "saveAs");
    file->addSeparator();
    m_import = make(QStringLiteral("&Внос от INI…"), QKeySequence(), "import");
    m_export = make(QStringLiteral("Изно&с в INI…"), QKeySequence(), "export");
    file->addSeparator();
    m_quit = make(QStringLiteral("&Изход"), QKeySequence(QStringLiteral("Ctrl+Q")), "quit");

    connect(m_open, &QAction::triggered, this, [this] { openFromDialog(); });
    connect(m_save, &QAction::triggered, this, [this] {
        if (DeskTab* t = currentTab())
            t->save();
    });
    connect(m_saveAs, &QAction::triggered, this, [this] {
        if (DeskTab* t = currentTab())
            t->saveAs();
    });
    connect(m_import, &QAction::triggered, this, [this] {
        if (DeskTab* t = currentTab(); t && t->importFile())
            statusBar()->showMessage(QStringLiteral("Внесено."), 5000);
    });
    connect(m_export, &QAction::triggered, this, [this] {
        if (DeskTab* t = currentTab(); t && t->exportFile())
            statusBar()->showMessage(QStringLiteral("Изнесено."), 5000);
    });
    connect(m_quit, &QAction::triggered, this, &QWidget::close);
}

QAction* TeacherWindow::action(const QString& role) const {
    for (QAction* a : {m_open, m_save, m_saveAs, m_import, m_export, m_quit}) {
        if (a->objectName() == role)
            return a;
    }
    return nullptr;
}

void TeacherWindow::addTab(DeskTab* tab) {
    m_tabs << tab;
    const int index = m_tabWidget->addTab(tab, tab->title());
    m_tabWidget->setTabToolTip(index, withoutMnemonic(tab->title()));
    connect(tab, &DeskTab::documentChanged, this, [this] { updateActions(); });
    updateActions();
}

DeskTab* TeacherWindow::currentTab() const {
    return qobject_cast<DeskTab*>(m_tabWidget->currentWidget());
}

void TeacherWindow::updateActions() {
    DeskTab* tab = currentTab();
    m_save->setEnabled(tab && tab->canSave());
    m_saveAs->setEnabled(tab && tab->canSave());
    for (auto [action, label] : {std::pair{m_import, tab ? tab->importLabel() : QString()},
                                 std::pair{m_export, tab ? tab->exportLabel() : QString()}}) {
        action->setVisible(!label.isEmpty());
        action->setEnabled(!label.isEmpty());
        if (!label.isEmpty())
            action->setText(label);
    }
    const QString document = tab ? tab->documentName() : QString();
    setWindowTitle(document.isEmpty() ? deskTitle()
                                      : QStringLiteral("%1[*] — %2").arg(document, deskTitle()));
    setWindowModified(tab && tab->isModified());
}

bool TeacherWindow::openPath(const QString& path) {
    for (DeskTab* tab : m_tabs) {
        if (tab->canOpen(path)) {
            m_tabWidget->setCurrentWidget(tab);
            const bool opened = tab->open(path);
            updateActions();
            return opened;
        }
    }
    QStringList kinds;
    for (DeskTab* tab : m_tabs)
        kinds << tab->openFilter();
    m_dialogs.tell(this,
                   QStringLiteral("Бюрото не отваря „%1“. Отваря: %2.")
                       .arg(QDir::toNativeSeparators(path), kinds.join(QStringLiteral("; "))),
                   true);
    return false;
}

void TeacherWindow::openFromDialog() {
    DeskTab* current = currentTab();
    if (current && current->hasOwnOpenDialog()) {
        current->openFromDialog();
        updateActions();
        return;
    }
    QStringList filters;
    QStringList patterns;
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
                               rememberedFolder(QStringLiteral("config"), studentTestFolder()),
                               filters.join(QStringLiteral(";;")));
    if (!path.isEmpty())
        openPath(path);
}

void TeacherWindow::closeEvent(QCloseEvent* event) {
    for (DeskTab* tab : m_tabs) {
        if (!tab->isModified())
            continue;
        m_tabWidget->setCurrentWidget(tab);
        if (!tab->maybeSave()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace orvanta
