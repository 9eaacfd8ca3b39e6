#pragma once
// "Отключване на тест": the tests a TEST folder keeps locked after an interrupted run (the
// local folder, a shared one, a USB stick), each with the time its run began, and the unlocking
// of one after the teacher confirms what it does. The folder's reading and the unlocking are
// the core's (results/run_marker.h), as `orvanta-cfg locks` and `unlock` do them.

#include "results/run_marker.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orvanta {

class DeskDialogs;

class RunLocksDialog : public QDialog {
    Q_OBJECT
public:
    RunLocksDialog(DeskDialogs& dialogs, const QString& folder, QWidget* parent = nullptr);

    // Reads the folder again.
    void showFolder(const QString& folder);
    QString folder() const { return m_folder; }
    const QList<RunLock>& locks() const { return m_locks; }
    // Asks the teacher, then unlocks the test of the row chosen; false when nothing was done.
    bool unlockChosen();

private:
    void chooseFolder();
    void updateButton();
    void setNote(const QString& text);

    DeskDialogs& m_dialogs;
    QString m_folder;
    QList<RunLock> m_locks;
    QLineEdit* m_folderBox = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_unlock = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace orvanta
