#pragma once
// The teacher's desk: one tab per room, the menus "Файл" and "Редактиране" that act on the
// current tab, and files dropped on the window opened by the room they belong to.

#include <QMainWindow>
#include <QVector>

class QAction;
class QTabWidget;
class QUndoGroup;

namespace orvanta {

class DeskDialogs;
class DeskTab;

// The items of the menu "Файл".
enum class DeskAction { Open, Save, SaveAs, Import, Export, Unlock, Quit, Undo, Redo };

class TeacherWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TeacherWindow(DeskDialogs& dialogs, QWidget* parent = nullptr);

    // Takes the tab; its caption is the tab's title.
    void addTab(DeskTab* tab);
    DeskTab* currentTab() const;
    const QVector<DeskTab*>& tabs() const { return m_tabs; }
    QTabWidget* tabWidget() const { return m_tabWidget; }

    // The tab of the room the paths belong to (roomOf), made current, opens them; says why
    // when none can or opening fails.
    bool openPaths(const QStringList& paths);
    bool openPath(const QString& path) { return openPaths({path}); }

    QAction* action(DeskAction which) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenu();
    void openFromDialog();
    void showRunLocks();
    void updateActions();

    DeskDialogs& m_dialogs;
    QTabWidget* m_tabWidget = nullptr;
    QVector<DeskTab*> m_tabs;
    QAction* m_actions[int(DeskAction::Redo) + 1] = {};
    // The undo stacks of the tabs, the current tab's active.
    QUndoGroup* m_undo = nullptr;
};

} // namespace orvanta
