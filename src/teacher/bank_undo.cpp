/*
 * Wraps a BankChange as a Qt undo command. The first redo applies it with Step::Do, later redos
 * with Step::Redo, and undo with Step::Undo; consecutive changes that continue each other merge
 * into one command.
 */
#include "bank_undo.h"

namespace orvanta {

namespace {

// Every command is of one kind: mergeWith decides which ones continue each other.
constexpr int kBankChange = 1;

} // namespace

BankUndoCommand::BankUndoCommand(BankDocument& document, BankChange change)
    : m_document(document), m_change(std::move(change)) {
    setText(m_change.name());
}

void BankUndoCommand::redo() {
    // QUndoStack::push runs redo once at once, and m_done tells that first run from later ones.
    m_document.apply(m_change, m_done ? BankDocument::Step::Redo : BankDocument::Step::Do);
    m_done = true;
}

void BankUndoCommand::undo() {
    m_document.apply(m_change, BankDocument::Step::Undo);
}

int BankUndoCommand::id() const {
    return kBankChange;
}

bool BankUndoCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const BankUndoCommand*>(other);
    if (!m_change.continuedBy(next->m_change))
        return false;
    // The command keeps its own change and takes on the next one's after, so one undo covers both
    // edits.
    m_change.after = next->m_change.after;
    return true;
}

} // namespace orvanta
