/*
 * Shows the run locks that runLocks finds in a TEST folder and lets the teacher unlock one. The
 * table rows are built in the same order as m_locks, so updateButton and unlockChosen find the
 * chosen lock by the table's current row. showFolder re-reads the folder at the start, after
 * "Обнови", after choosing another folder and after each unlock. Only locks not marked running can
 * be unlocked, and only after the teacher confirms.
 */
#include "run_locks_dialog.h"

#include "desk_dialogs.h"
#include "desk_layout.h"
#include "text/count_words.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvanta {

RunLocksDialog::RunLocksDialog(DeskDialogs& dialogs, const QString& folder, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("runLocks"));
    setWindowTitle(QStringLiteral("Отключване на тест — %1").arg(deskTitle()));
    auto* layout = new QVBoxLayout(this);

    auto* intro = new QLabel(
        QStringLiteral("Тест, чието изпълнение е прекъснато (програмата е затворена насила или "
                       "компютърът е изгаснал), остава заключен: при следващото стартиране "
                       "ученикът вижда съобщение 10 („Опитвате се нерегламентирано да "
                       "стартирате повторно същия тест“). Заключва го празният файл КОД.0AS в "
                       "папката TEST, която програмата чете; отключването го изтрива."));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // Read-only: the folder changes only through chooseFolder, which goes through showFolder.
    m_folderBox = new QLineEdit;
    m_folderBox->setObjectName(QStringLiteral("lockFolder"));
    m_folderBox->setReadOnly(true);
    auto* choose = namedButton(QStringLiteral("Друга &папка…"), "chooseLockFolder");
    choose->setToolTip(QStringLiteral("Папка TEST на друг компютър, в споделена папка или на "
                                      "USB памет"));
    connect(choose, &QPushButton::clicked, this, &RunLocksDialog::chooseFolder);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(buddyLabel(QStringLiteral("Папка &TEST:"), m_folderBox));
    folderRow->addWidget(m_folderBox, 1);
    folderRow->addWidget(choose);
    layout->addLayout(folderRow);

    m_table = rowsTable(
        {QStringLiteral("Тест"), QStringLiteral("Заключен от"), QStringLiteral("Състояние")},
        "locks");
    layout->addWidget(buddyLabel(QStringLiteral("&Заключени тестове"), m_table));
    layout->addWidget(m_table, 1);
    // Moving between rows re-checks whether the lock in the new row may be unlocked.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this] { updateButton(); });

    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("lockNote"));
    m_note->setWordWrap(true);
    // Errors in the note can be selected and copied.
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_note);

    m_unlock = namedButton(QStringLiteral("&Отключи…"), "unlock");
    m_unlock->setToolTip(QStringLiteral("Изтрива празния файл на избрания тест, след като "
                                        "потвърдите"));
    connect(m_unlock, &QPushButton::clicked, this, &RunLocksDialog::unlockChosen);
    auto* refresh = namedButton(QStringLiteral("О&бнови"), "refreshLocks");
    // Refresh re-reads the same folder, which picks up locks created or removed since the last
    // read.
    connect(refresh, &QPushButton::clicked, this, [this] { showFolder(m_folder); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Затвори"));
    // Unlock and refresh sit beside Close in the button box; only Close maps to rejected and
    // closes the dialog.
    buttons->addButton(m_unlock, QDialogButtonBox::ActionRole);
    buttons->addButton(refresh, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    resize(640, 400);
    // Called last, because showFolder uses the table, the note and the unlock button.
    showFolder(folder);
}

void RunLocksDialog::showFolder(const QString& folder) {
    m_folder = folder;
    m_folderBox->setText(QDir::toNativeSeparators(folder));
    QString why;
    // m_locks is replaced as a whole, and the row count follows it, so no stale rows remain.
    m_locks = runLocks(folder, &why);
    m_table->setRowCount(int(m_locks.size()));
    for (int i = 0; i < m_locks.size(); ++i) {
        const RunLock& l = m_locks[i];
        auto* code = new QTableWidgetItem(l.code);
        code->setToolTip(QDir::toNativeSeparators(l.path));
        m_table->setItem(i, 0, code);
        m_table->setItem(
            i, 1, new QTableWidgetItem(l.since.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
        m_table->setItem(i, 2,
                         new QTableWidgetItem(l.running
                                                  ? QStringLiteral("върви в момента на компютър")
                                                  : QStringLiteral("прекъснато изпълнение")));
    }
    m_table->resizeColumnsToContents();
    // Selecting the first row lets the unlock button enable itself at once when that lock is not
    // running.
    if (!m_locks.isEmpty())
        m_table->setCurrentCell(0, 0);
    m_table->setAccessibleDescription(
        countWords(m_locks.size(), "заключен тест", "заключени теста"));
    // A read error takes precedence over the empty-folder message. It is shown with its first
    // letter capitalised and a full stop added, so "папката липсва" becomes "Папката липсва.".
    if (!why.isEmpty())
        setNote(why[0].toUpper() + why.mid(1) + QLatin1Char('.'));
    else if (m_locks.isEmpty())
        setNote(QStringLiteral("В тази папка няма заключени тестове."));
    else
        setNote(QString());
    updateButton();
}

void RunLocksDialog::chooseFolder() {
    const QString folder =
        m_dialogs.folderName(this, QStringLiteral("Папка TEST"),
                             QFileInfo(m_folder).isDir() ? m_folder : QDir::homePath());
    if (!folder.isEmpty())
        showFolder(folder);
}

void RunLocksDialog::updateButton() {
    const int row = m_table->currentRow();
    // The bounds check also covers the row -1 given by an empty table.
    const bool can = row >= 0 && row < m_locks.size() && !m_locks[row].running;
    m_unlock->setEnabled(can);
}

bool RunLocksDialog::unlockChosen() {
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_locks.size())
        return false;
    // Copied, because showFolder below replaces m_locks.
    const RunLock lock = m_locks[row];
    if (!m_dialogs.confirm(this, unlockQuestion(lock)))
        return false;
    const Unlocking done = unlockRun(m_folder, lock.code);
    // The list is re-read before the note is set, because showFolder sets its own note; the order
    // keeps the unlock result visible.
    showFolder(m_folder);
    setNote(done.text);
    // A failure is also shown in a dialog, on top of the note.
    if (!done.unlocked)
        m_dialogs.tell(this, done.text, true);
    return done.unlocked;
}

void RunLocksDialog::setNote(const QString& text) {
    m_note->setText(text);
    m_note->setAccessibleName(text);
    // The label is hidden when empty, so it takes no room.
    m_note->setVisible(!text.isEmpty());
}

} // namespace orvanta
