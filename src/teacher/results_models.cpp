/*
 * Two read-only table models for the results tab. RunsModel shows one RunResult per row and
 * QuestionsModel one QuestionStatistics per row, and each list is replaced whole under a model
 * reset. Besides its display text, each cell gives a kSortRole value that the tab's sort proxies
 * use: numbers, dates and times sort by value, and missing figures sort as -1 below every real
 * one. QuestionsModel keeps the bank texts apart from the statistics, so new texts refresh only
 * the Text column.
 */
#include "results_models.h"

#include "analysis/results_view.h"

#include <QBrush>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QLocale>

namespace orvanta {

using analysis::QuestionStatistics;
using analysis::RunResult;

// The whole list is swapped, so a reset is used rather than row signals.
void RunsModel::setRuns(const QList<RunResult>& runs) {
    beginResetModel();
    m_runs = runs;
    endResetModel();
}

// The table is flat: an index with a valid parent has no children.
int RunsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_runs.size());
}

int RunsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Only horizontal headers have text. titles.value and tips.value give an empty string for a
// section past their nine entries.
QVariant RunsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    static const QStringList titles = {
        QStringLiteral("Клас"),   QStringLiteral("№"),     QStringLiteral("Име"),
        QStringLiteral("Дата"),   QStringLiteral("Час"),   QStringLiteral("%"),
        QStringLiteral("Оценка"), QStringLiteral("Въпр."), QStringLiteral("Време")};
    static const QStringList tips = {QStringLiteral("Клас"),
                                     QStringLiteral("Номер в класа"),
                                     QStringLiteral("Име на ученика"),
                                     QStringLiteral("Дата на изпълнението"),
                                     QStringLiteral("Час на започване"),
                                     QStringLiteral("Процент успеваемост"),
                                     QStringLiteral("Оценка"),
                                     QStringLiteral("Брой показани въпроси"),
                                     QStringLiteral("Общо време по въпросите (минути:секунди)")};
    if (role == Qt::DisplayRole)
        return titles.value(section);
    if (role == Qt::ToolTipRole)
        return tips.value(section);
    return {};
}

QVariant RunsModel::data(const QModelIndex& index, int role) const {
    // An index past the list gives no data.
    if (!index.isValid() || index.row() >= m_runs.size())
        return {};
    const RunResult& r = m_runs[index.row()];
    const int col = index.column();
    if (role == Qt::DisplayRole) {
        switch (col) {
        case Class:
            return r.klass;
        case Number:
            return r.number;
        case Name:
            return r.name;
        case Date:
            // A missing date or time shows as an empty cell.
            return r.date.isValid() ? r.date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        case Time:
            return r.time.isValid() ? r.time.toString(QStringLiteral("HH:mm")) : QString();
        case Percent:
            // An unfinished run has no percent, grade, shown count or time. It shows a dash, the
            // word for unfinished, or nothing.
            return r.finished ? QString::number(r.percent) : QStringLiteral("—");
        case Grade:
            return r.finished ? r.grade : QStringLiteral("незавършен");
        case Shown:
            return r.finished ? QString::number(r.shownCount()) : QString();
        case Seconds:
            return r.finished ? analysis::clockText(r.totalSeconds()) : QString();
        }
    }
    if (role == kSortRole) {
        bool ok = false;
        switch (col) {
        case Number: {
            // A number that does not parse sorts as 1000000, so it comes after every number below
            // that.
            const int n = r.number.trimmed().toInt(&ok);
            return ok ? QVariant(n) : QVariant(1000000);
        }
        case Date:
            // Date and time are combined, so runs on the same day sort by their start. A missing
            // time counts as midnight.
            return QDateTime(r.date, r.time.isValid() ? r.time : QTime(0, 0));
        case Time:
            // Since msecsSinceStartOfDay is never negative, -1 puts runs with no time before all
            // others in ascending order.
            return r.time.isValid() ? r.time.msecsSinceStartOfDay() : -1;
        case Percent:
            return r.finished ? r.percent : -1;
        case Grade:
            // By the percentage the grade was given for: grades rise with it.
            return r.finished ? r.percent : -1;
        case Shown:
            return r.finished ? r.shownCount() : -1;
        case Seconds:
            return r.finished ? r.totalSeconds() : qint64(-1);
        // Class and Name sort by their display text, which the proxy compares in the user's
        // locale.
        default:
            return data(index, Qt::DisplayRole);
        }
    }
    if (role == Qt::TextAlignmentRole) {
        // Figures are right-aligned and text is left-aligned.
        if (col == Number || col == Percent || col == Shown || col == Seconds)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Unfinished runs are grey and italic in every column.
    if (role == Qt::ForegroundRole && !r.finished)
        return QBrush(QColor(110, 110, 110));
    if (role == Qt::FontRole && !r.finished) {
        QFont f;
        f.setItalic(true);
        return f;
    }
    if (role == Qt::ToolTipRole) {
        // The tooltip gives the run's file, with native separators, and its line. For an
        // unfinished run, this is wrapped in an explanation.
        const QString where =
            QStringLiteral("%1, ред %2").arg(QDir::toNativeSeparators(r.file)).arg(r.line);
        return r.finished ? where
                          : QStringLiteral("Започнат, но незавършен: в файла няма обобщение за "
                                           "него (%1).")
                                .arg(where);
    }
    return {};
}

// The question list is also replaced under a reset.
void QuestionsModel::setQuestions(const QList<QuestionStatistics>& questions) {
    beginResetModel();
    m_questions = questions;
    endResetModel();
}

void QuestionsModel::setTexts(const analysis::QuestionTexts& texts) {
    // Equal texts change nothing. Otherwise only the Text column of every row is reported, and
    // only when there are rows, because rowCount() - 1 would be -1.
    if (texts == m_texts)
        return;
    m_texts = texts;
    if (!m_questions.isEmpty())
        emit dataChanged(index(0, Text), index(rowCount() - 1, Text));
}

// A linear search in model order, not in the view's sorted order; the tab maps the row through its
// proxy.
int QuestionsModel::rowOf(int q) const {
    for (int i = 0; i < m_questions.size(); ++i) {
        if (m_questions[i].question == q)
            return i;
    }
    return -1;
}

int QuestionsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_questions.size());
}

int QuestionsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuestionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    // In two lines where they are wider than their figures: the text takes the width left.
    static const QStringList titles = {QStringLiteral("Въпрос"),
                                       QStringLiteral("Текст"),
                                       QStringLiteral("Показан"),
                                       QStringLiteral("Верни"),
                                       QStringLiteral("%\nверни"),
                                       QStringLiteral("Дискри-\nминация"),
                                       QStringLiteral("Ср. време,\nсекунди"),
                                       QStringLiteral("Помощ"),
                                       QStringLiteral("Бележка")};
    static const QStringList tips = {
        QStringLiteral("Номер на въпроса в банката"),
        QStringLiteral("Текстът на въпроса в банката на теста (отворена във „Въпроси“, "
                       "намерена до резултатите или избрана с „Банка на теста…“)"),
        QStringLiteral("В колко изпълнения е показан (колко пъти е оставен без отговор, "
                       "се вижда под „Избрани отговори“)"),
        QStringLiteral("В колко изпълнения е отговорен вярно"),
        QStringLiteral("Дял на верните отговори сред показванията"),
        QStringLiteral(
            "Дискриминация: корелация между верния отговор и процента по останалите въпроси: близо "
            "до 1 отделя силните от слабите, под 0,2 – слабо"),
        QStringLiteral("Средно време на въпроса в секунди"),
        QStringLiteral("В колко изпълнения е отворен помощен текст на въпроса"),
        QStringLiteral("Твърде лесен: над 90 % верни; твърде труден: под 20 % верни; слабо "
                       "различава: дискриминация под 0,2")};
    if (role == Qt::DisplayRole)
        return titles.value(section);
    if (role == Qt::ToolTipRole)
        return tips.value(section);
    return {};
}

QVariant QuestionsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_questions.size())
        return {};
    const QuestionStatistics& q = m_questions[index.row()];
    const int col = index.column();
    if (role == Qt::DisplayRole) {
        switch (col) {
        case Question:
            return QString::number(q.question);
        case Text: {
            const auto words = m_texts.constFind(q.question);
            // simplified collapses line breaks and runs of spaces, so the text fits on one table
            // line.
            return words == m_texts.constEnd() ? QStringLiteral("(текстът не е известен)")
                                               : words->text.simplified();
        }
        case Shown:
            return QString::number(q.shown);
        case Correct:
            return QString::number(q.correct);
        case Facility:
            return analysis::decimalText(q.facility, 1);
        case Discrimination:
            // An absent discrimination shows a dash and sorts as -2.0, below any correlation,
            // since a correlation cannot go under -1.
            return q.discrimination ? analysis::decimalText(*q.discrimination, 2)
                                    : QStringLiteral("—");
        case MeanSeconds:
            return analysis::decimalText(q.meanSeconds, 0);
        case HelpViewed:
            return QString::number(q.helpViewed);
        case Note:
            return analysis::flagWords(q);
        }
    }
    if (role == kSortRole) {
        switch (col) {
        case Question:
            return q.question;
        case Shown:
            return q.shown;
        case Correct:
            return q.correct;
        case Facility:
            return q.facility;
        case Discrimination:
            return q.discrimination ? *q.discrimination : -2.0;
        case MeanSeconds:
            return q.meanSeconds;
        case HelpViewed:
            return q.helpViewed;
        default:
            return data(index, Qt::DisplayRole);
        }
    }
    if (role == Qt::TextAlignmentRole)
        return int((col == Note || col == Text ? Qt::AlignLeft : Qt::AlignRight) |
                   Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && col == Note)
        return analysis::flagWords(q);
    // Only questions with a known text get a tooltip here. Answers are numbered from 1, and the
    // one equal to correctAnswer is marked; with correctAnswer 2, the second answer line carries
    // the mark.
    if (role == Qt::ToolTipRole && col == Text && m_texts.contains(q.question)) {
        // The whole question with its answers, the right one marked.
        const analysis::BankQuestion& words = m_texts[q.question];
        QString tip = words.text;
        for (int a = 1; a <= words.answers.size(); ++a)
            tip += QStringLiteral("\n%1. %2%3")
                       .arg(a)
                       .arg(words.answers[a - 1],
                            a == words.correctAnswer ? QStringLiteral(" (верен)") : QString());
        return tip;
    }
    // A question with any flag from flagsOf gets a pale amber row. The text is set to black so it
    // reads on that background whatever the palette's text colour.
    if (role == Qt::BackgroundRole && analysis::flagsOf(q).any())
        return QBrush(QColor(255, 233, 168));
    if (role == Qt::ForegroundRole && analysis::flagsOf(q).any())
        return QBrush(QColor(0, 0, 0));
    return {};
}

} // namespace orvanta
