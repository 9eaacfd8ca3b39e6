#pragma once
// The questions of the bank being edited as a list model: a row per question, its first line as
// the text, the whole question as the tooltip, and a mark where the checker found a fault. The
// rows follow the document's changes (inserted, removed, moved, changed) as they are made,
// taken back and made again, so a view keeps its selection and scroll position.

#include "bank/bank_document.h"

#include <QAbstractListModel>
#include <QVector>

namespace orvanta {

class QuestionListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // What the checker says of a question: worst first.
    enum class Mark { None, Remark, Fault };
    // The question's Mark, as an int.
    static constexpr int MarkRole = Qt::UserRole + 1;

    explicit QuestionListModel(const BankDocument& document, QObject* parent = nullptr);

    // The marks of the questions from the faults found.
    void setFaults(const BankFaults& faults);
    Mark markOf(int q) const { return m_marks.value(q, Mark::None); }
    // "3. Колко е…", the question's first line, as the list shows it.
    QString rowText(int q) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void aboutToApply(const BankChange& change, BankDocument::Step step);
    void applied(const BankChange& change, BankDocument::Step step);

    const BankDocument& m_document;
    QVector<Mark> m_marks; // by question number
};

} // namespace orvanta
