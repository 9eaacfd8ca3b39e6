#pragma once
// The class table and the question table of "Резултати" as item models: what each cell shows,
// and a sort key per cell (role kSortRole) so that numbers sort as numbers and a run that never
// finished sorts below every finished one.

#include "analysis/results_statistics.h"
#include "analysis/results_view.h"

#include <QAbstractTableModel>

namespace orvanta {

inline constexpr int kSortRole = Qt::UserRole + 1;

class RunsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Class, Number, Name, Date, Time, Percent, Grade, Shown, Seconds, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;
    void setRuns(const QList<analysis::RunResult>& runs);
    const analysis::RunResult& run(int row) const { return m_runs.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<analysis::RunResult> m_runs;
};

class QuestionsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Question,
        Text,
        Shown,
        Correct,
        Facility,
        Discrimination,
        MeanSeconds,
        HelpViewed,
        Note,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;
    void setQuestions(const QList<analysis::QuestionStatistics>& questions);
    // The questions' texts from their bank; "(текстът не е известен)" for those it lacks.
    void setTexts(const analysis::QuestionTexts& texts);
    const analysis::QuestionStatistics& question(int row) const { return m_questions.at(row); }
    // The row of bank question q, or −1.
    int rowOf(int q) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<analysis::QuestionStatistics> m_questions;
    analysis::QuestionTexts m_texts;
};

} // namespace orvanta
