#pragma once
// The undo path of the bank being edited. The questions room records each edit as a
// BankChange; here it becomes a command on Qt's undo stack, whose first redo applies it to the
// document and whose undo and redo apply it back and again. QUndoStack is QtGui's, so the
// command lives in the desk rather than in the QtCore-only room.

#include "bank/bank_document.h"

#include <QUndoCommand>

namespace orvanta {

class BankUndoCommand : public QUndoCommand {
public:
    BankUndoCommand(BankDocument& document, BankChange change);

    void redo() override;
    void undo() override;
    // Typing on in one field is one command: the letters of a word are undone together.
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    BankDocument& m_document;
    BankChange m_change;
    bool m_done = false;
};

} // namespace orvanta
