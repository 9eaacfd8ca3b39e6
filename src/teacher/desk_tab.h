#pragma once
// One tab of the teacher's desk. The window's "Файл" menu acts on the current tab through this
// interface, so a new tab plugs in by implementing it and being added to the window.

#include "desk/desk_room.h"

#include <QWidget>

class QUndoStack;

namespace orvanta {

class DeskDialogs;

class DeskTab : public QWidget {
    Q_OBJECT
public:
    DeskTab(DeskDialogs& dialogs, QWidget* parent = nullptr);

    // The tab's caption, with its mnemonic ("&Настройки").
    virtual QString title() const = 0;
    // The file dialog's filter for what the tab opens ("Конфигурационни файлове (*.CFG)").
    virtual QString openFilter() const = 0;
    // The room whose paths the tab opens (roomOf decides which paths those are).
    virtual DeskRoom kind() const = 0;
    // Asks about unsaved changes first; says why when the path cannot be opened.
    virtual bool open(const QString& path) = 0;
    // Several paths at once: a tab that reads them together says so; others open the first.
    virtual bool openPaths(const QStringList& paths) { return open(paths.value(0)); }
    virtual bool save() = 0;
    virtual bool saveAs() = 0;
    virtual bool isModified() const = 0;
    // What the window's title names: the open file, or what the tab holds without one.
    virtual QString documentName() const = 0;

    // A tab that exchanges its content with another form of file names the two menu items
    // ("Внос от INI…", "Износ в INI…"); empty: the items are off for this tab.
    virtual QString importLabel() const { return {}; }
    virtual QString exportLabel() const { return {}; }
    virtual bool importFile() { return false; }
    virtual bool exportFile() { return false; }

    // A tab whose content is only read (results) has nothing to save: "Запиши" and "Запиши
    // като…" are off on it.
    virtual bool canSave() const { return true; }
    // The undo stack of a tab whose edits "Редактиране" takes back and makes again; none on a
    // tab without.
    virtual QUndoStack* undoStack() { return nullptr; }

    // A tab that opens something else than one file (a folder, several files) asks for it
    // itself when "Отвори…" is chosen on it.
    virtual bool hasOwnOpenDialog() const { return false; }
    virtual void openFromDialog() {}

    // When there are unsaved changes: "Да се запишат ли промените?" Yes saves, No drops them.
    // False when the teacher cancels or the saving fails.
    bool maybeSave();

signals:
    // The content, its modified state or its file changed.
    void documentChanged();

protected:
    DeskDialogs& dialogs() const { return m_dialogs; }

private:
    DeskDialogs& m_dialogs;
};

} // namespace orvanta
