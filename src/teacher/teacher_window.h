#pragma once
// The teacher's desk: one tab per kind of work, and a "Файл" menu that acts on the current tab.

#include <QMainWindow>
#include <QVector>

class QAction;
class QTabWidget;

namespace orvanta {

class DeskDialogs;
class DeskTab;

class TeacherWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TeacherWindow(DeskDialogs& dialogs, QWidget* parent = nullptr);

    // Takes the tab; its caption is the tab's title.
    void addTab(DeskTab* tab);
    DeskTab* currentTab() const;
    const QVector<DeskTab*>& tabs() const { return m_tabs; }
    QTabWidget* tabWidget() const { return m_tabWidget; }

    // The tab that opens path, made current; says why when none can or opening fails.
    bool openPath(const QString& path);

    // "Файл" menu items by role: open, save, saveAs, import, export, quit.
    QAction* action(const QString& role) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void openFromDialog();
    void updateActions();

    DeskDialogs& m_dialogs;
    QTabWidget* m_tabWidget = nullptr;
    QVector<DeskTab*> m_tabs;
    QAction* m_open = nullptr;
    QAction* m_save = nullptr;
    QAction* m_saveAs = nullptr;
    QAction* m_import = nullptr;
    QAction* m_export = nullptr;
    QAction* m_quit = nullptr;
};

} // namespace orvanta
