/*
 * Shows the open BankDocument as a flat Qt list model, with row r holding question r+1. A document
 * reset is wrapped in a model reset that also drops the marks. Each applied change is wrapped in
 * begin/end row calls taken from the change's shift, reversed for an undo, so aboutToApply and
 * applied must see the same shift. The checker's marks arrive separately through setFaults and are
 * kept by question number.
 */
#include "desk/question_list_model.h"

namespace orvanta {

QuestionListModel::QuestionListModel(const BankDocument& document, QObject* parent)
    : QAbstractListModel(parent), m_document(document) {
    connect(&document, &BankDocument::aboutToReset, this, [this] {
        // Marks are cleared at the start of a reset because question numbers then refer to other
        // questions; they stay empty until setFaults is called again.
        beginResetModel();
        m_marks.clear();
    });
    connect(&document, &BankDocument::reset, this, &QuestionListModel::endResetModel);
    connect(&document, &BankDocument::aboutToApply, this, &QuestionListModel::aboutToApply);
    connect(&document, &BankDocument::applied, this, &QuestionListModel::applied);
}

void QuestionListModel::aboutToApply(const BankChange& change, BankDocument::Step step) {
    // For an undo the change's shift is asked in reverse, so undoing an insert removes the row.
    const BankChange::Shift s = change.shift(step == BankDocument::Step::Undo);
    const int row = s.question - 1;
    switch (s.what) {
    case BankChange::Shift::Insert:
        beginInsertRows({}, row, row);
        break;
    case BankChange::Shift::Remove:
        beginRemoveRows({}, row, row);
        break;
    case BankChange::Shift::Move:
        // The row the moved one goes before, counted before it leaves its place.
        beginMoveRows({}, row, row, {}, s.to > s.question ? s.to : s.to - 1);
        break;
    case BankChange::Shift::None:
        break;
    }
}

void QuestionListModel::applied(const BankChange& change, BankDocument::Step step) {
    switch (change.shift(step == BankDocument::Step::Undo).what) {
    case BankChange::Shift::Insert:
        endInsertRows();
        return;
    case BankChange::Shift::Remove:
        endRemoveRows();
        return;
    case BankChange::Shift::Move:
        endMoveRows();
        return;
    case BankChange::Shift::None:
        break;
    }
    // A change that shifts no row repaints only when it is a question's text, since the row and
    // its tooltip show nothing else; other fields leave the list as it is.
    const int q = change.place.question;
    if (change.place.field == BankPlace::QuestionText && q >= 1 && q <= rowCount())
        emit dataChanged(index(q - 1), index(q - 1), {Qt::DisplayRole, Qt::ToolTipRole});
}

void QuestionListModel::setFaults(const BankFaults& faults) {
    // The vector has one more slot than there are rows, so it is indexed by question number and
    // slot 0 stays None.
    QVector<Mark> marks(rowCount() + 1, Mark::None);
    for (const BankFault& f : faults) {
        const int q = f.place.question;
        if (q >= 1 && q < marks.size())
            marks[q] = std::max(marks[q], f.blocking ? Mark::Fault : Mark::Remark);
    }
    // Identical marks emit nothing, so a re-check after an unrelated edit does not repaint the
    // list.
    if (marks == m_marks)
        return;
    m_marks = marks;
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1),
                         {MarkRole, Qt::AccessibleDescriptionRole});
}

QString QuestionListModel::rowText(int q) const {
    // Only the first line is shown, with its whitespace collapsed: "Колко е\n2+2?" as question 3
    // becomes "3. Колко е".
    const QString text = m_document.bank().questionText(q).section(u'\n', 0, 0).simplified();
    return QStringLiteral("%1. %2").arg(q).arg(text.isEmpty() ? QStringLiteral("(без текст)")
                                                              : text);
}

int QuestionListModel::rowCount(const QModelIndex& parent) const {
    // A closed document has no rows, and so does any parent index, as in a flat list.
    return parent.isValid() || !m_document.isOpen() ? 0 : m_document.bank().questionCount();
}

QVariant QuestionListModel::data(const QModelIndex& index, int role) const {
    // Rows past the current count give no data.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int q = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return rowText(q);
    case Qt::ToolTipRole:
        return m_document.bank().questionText(q);
    case MarkRole:
        return int(markOf(q));
    case Qt::AccessibleDescriptionRole:
        // The mark in words, for those who do not see it.
        return markOf(q) == Mark::Fault    ? QStringLiteral("има грешки")
               : markOf(q) == Mark::Remark ? QStringLiteral("има забележки")
                                           : QString();
    default:
        return {};
    }
}

} // namespace orvanta
