/*
 * Edits a ConfigForm's grade table as a grid: each grade has a minimum-percent spin box, a wording
 * field and notes, with the highest grade on top and the fixed lowest grade under all of them.
 * Each edit goes straight into the form; the notes and buttons are then refreshed and edited() is
 * emitted. Adding or removing a grade rebuilds the grid from the form, so row indexes match the
 * form's grades. The event filter tracks the focused row, and that row decides where add and
 * remove act.
 */
#include "grade_table_editor.h"

#include "config/config_codec.h"
#include "config/config_form.h"
#include "config/config_writer.h"
#include "mnemonics.h"
#include "notes_label.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace orvanta {

namespace {

const QString kLowestGrade = QStringLiteral("Слаб (2.00)");

// Rows are numbered from 1 in the form's order, so row 0, the lowest threshold, is "Оценка 1".
QString rowName(int row) {
    return QStringLiteral("Оценка %1").arg(row + 1);
}

} // namespace

GradeTableEditor::GradeTableEditor(ConfigForm& form, QString& taken, QWidget* parent)
    : QGroupBox(QStringLiteral("Оценки"), parent), m_form(form) {
    setObjectName(QStringLiteral("grades"));
    setAccessibleName(QStringLiteral("Оценки"));
    m_layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Ученикът получава най-високата оценка, чийто минимален процент "
                       "достига. Оценките са до %1, всяка с по-висок минимум от тази под нея; "
                       "текстът е от %2 до %3 знака.")
            .arg(configfile::kGradeRecordCount)
            .arg(kMinGradeWording)
            .arg(kMaxGradeWording));
    intro->setWordWrap(true);
    m_layout->addWidget(intro);

    // The rows are made by rebuild(), after the introduction.
    m_tableNotes = new NotesLabel;
    m_tableNotes->setObjectName(QStringLiteral("grades_notes"));
    m_layout->addWidget(m_tableNotes);

    auto* buttons = new QHBoxLayout;
    m_add = new QPushButton(withMnemonic(QStringLiteral("Добави оценка"), taken));
    m_add->setAccessibleName(QStringLiteral("Добави оценка"));
    m_add->setToolTip(QStringLiteral("Добавя оценка над оценката, в която е курсорът "
                                     "(или най-отгоре)."));
    m_remove = new QPushButton(withMnemonic(QStringLiteral("Премахни оценката"), taken));
    m_remove->setAccessibleName(QStringLiteral("Премахни оценката"));
    m_remove->setToolTip(
        QStringLiteral("Премахва оценката, в която е курсорът (или най-горната)."));
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    m_layout->addLayout(buttons);
    connect(m_add, &QPushButton::clicked, this, [this] { addGrade(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removeGrade(); });

    // The grid is built last, because rebuild's refreshNotes already needs the table notes and
    // both buttons.
    rebuild();
}

void GradeTableEditor::rebuild() {
    delete m_rowsWidget;
    // m_rows pointed into the deleted grid, so it is emptied at once.
    m_rows.clear();
    m_rowsWidget = new QWidget;
    auto* grid = new QGridLayout(m_rowsWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 3);
    auto* minimumHeader = new QLabel(QStringLiteral("Минимален процент"));
    auto* wordingHeader = new QLabel(QStringLiteral("Текст на оценката"));
    grid->addWidget(minimumHeader, 0, 1);
    grid->addWidget(wordingHeader, 0, 2);

    const int count = int(m_form.grades().size());
    m_rows.resize(count);
    for (int row = count - 1; row >= 0; --row) {
        const GradeEntry& g = m_form.grades()[row];
        Row& r = m_rows[row];
        r.name = new QLabel(rowName(row));
        r.minimum = new QSpinBox;
        r.minimum->setRange(0, 99);
        r.minimum->setPrefix(QStringLiteral("от "));
        r.minimum->setSuffix(QStringLiteral(" %"));
        r.minimum->setValue(g.minPercent);
        r.minimum->setObjectName(QStringLiteral("grade%1_minimum").arg(row + 1));
        r.minimum->setAccessibleName(rowName(row) + QStringLiteral(": минимален процент"));
        r.minimum->setToolTip(QStringLiteral("Най-малкият процент, с който се получава тази "
                                             "оценка."));
        r.wording = new QLineEdit(g.wording);
        r.wording->setObjectName(QStringLiteral("grade%1_wording").arg(row + 1));
        r.wording->setAccessibleName(rowName(row) + QStringLiteral(": текст"));
        r.wording->setPlaceholderText(QStringLiteral("например Отличен (6.00)"));
        r.wording->setToolTip(QStringLiteral("Какво вижда ученикът и какво се записва в "
                                             "резултатите; до %1 знака.")
                                  .arg(kMaxGradeWording));
        r.name->setBuddy(r.wording);
        r.notes = new NotesLabel;
        r.notes->setObjectName(QStringLiteral("grade%1_notes").arg(row + 1));
        const int line = count - row; // the highest grade on top
        grid->addWidget(r.name, line, 0);
        grid->addWidget(r.minimum, line, 1);
        grid->addWidget(r.wording, line, 2);
        grid->addWidget(r.notes, line, 3);
        // The filter records which row has focus; addGrade and removeGrade act on that row.
        r.minimum->installEventFilter(this);
        r.wording->installEventFilter(this);
        // row is captured by value. It stays right because any change in the number of grades
        // rebuilds every row and its connections.
        connect(r.minimum, &QSpinBox::valueChanged, this, [this, row](int v) {
            m_form.setGradeMinimum(row, v);
            refreshNotes();
            emit edited();
        });
        // textEdited fires only on typing, not on text set in code, so filling the fields does not
        // write back into the form.
        connect(r.wording, &QLineEdit::textEdited, this, [this, row](const QString& text) {
            m_form.setGradeWording(row, text);
            refreshNotes();
            emit edited();
        });
    }
    // The grade below every threshold, fixed.
    m_lowestRange = new QLabel;
    m_lowestRange->setObjectName(QStringLiteral("lowestRange"));
    auto* lowestName = new QLabel(QStringLiteral("<b>%1</b>").arg(kLowestGrade));
    lowestName->setAccessibleName(kLowestGrade);
    grid->addWidget(m_lowestRange, count + 1, 1);
    grid->addWidget(lowestName, count + 1, 2);
    minimumHeader->setVisible(count > 0);
    wordingHeader->setVisible(count > 0);
    // Index 1 places the grid right after the introduction, above the table notes and the buttons.
    m_layout->insertWidget(1, m_rowsWidget);
    // At once, not on the next turn of the event loop: a new row takes the focus now.
    if (isVisible())
        m_rowsWidget->show();
    // Top to bottom, as the rows are shown.
    QWidget* previous = nullptr;
    for (int row = count - 1; row >= 0; --row) {
        for (QWidget* w : {static_cast<QWidget*>(m_rows[row].minimum),
                           static_cast<QWidget*>(m_rows[row].wording)}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
    if (previous) {
        setTabOrder(previous, m_add);
        setTabOrder(m_add, m_remove);
    }
    // Removing the last row could leave m_currentRow past the end; an empty form gives -1, meaning
    // no row.
    if (m_currentRow >= count)
        m_currentRow = count - 1;
    refreshNotes();
}

void GradeTableEditor::refreshNotes() {
    const auto& grades = m_form.grades();
    for (int row = 0; row < m_rows.size() && row < grades.size(); ++row) {
        m_rows[row].notes->setNotes(m_form.gradeRowNotes(row));
        const QString notes = m_rows[row].notes->plainText();
        // Each row's notes also become its controls' accessible description, so a screen reader
        // reports the field's problem.
        m_rows[row].minimum->setAccessibleDescription(notes);
        m_rows[row].wording->setAccessibleDescription(notes);
    }
    // The first grade has the lowest minimum: with it at 50, the lowest grade reads "под 50 %".
    m_lowestRange->setText(grades.isEmpty()
                               ? QStringLiteral("при всеки процент")
                               : QStringLiteral("под %1 %").arg(grades.first().minPercent));
    m_tableNotes->setNotes(m_form.gradeTableNotes());
    updateButtons();
}

void GradeTableEditor::updateButtons() {
    m_add->setEnabled(m_form.grades().size() < configfile::kGradeRecordCount);
    m_remove->setEnabled(!m_form.grades().isEmpty());
}

bool GradeTableEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int row = 0; row < m_rows.size(); ++row) {
            if (watched == m_rows[row].minimum || watched == m_rows[row].wording)
                m_currentRow = row;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void GradeTableEditor::addGrade() {
    // The new grade goes just above the focused one, since higher indexes are shown higher; with
    // no focused row it goes on top. With focus on row 1 of 3, the insert is at 2.
    const int at = m_currentRow >= 0 ? m_currentRow + 1 : int(m_form.grades().size());
    const std::optional<int> row =
        m_form.insertGrade(at, GradeEntry{quint8(m_form.suggestedMinimum(at)), QString()});
    // The form chooses the suggested minimum and may refuse the insert; then nothing changes.
    if (!row)
        return;
    m_currentRow = *row;
    rebuild();
    emit edited();
    // Focus goes to the new row's wording field, found afresh after rebuild because the old
    // widgets are gone.
    m_rows[*row].wording->setFocus();
}

void GradeTableEditor::removeGrade() {
    if (m_form.grades().isEmpty())
        return;
    const int row = m_currentRow >= 0 ? m_currentRow : int(m_form.grades().size()) - 1;
    m_form.removeGrade(row);
    // Removing row 1 of 3 keeps index 1, now the grade that was above it. Removing top row 2 moves
    // to the new top, row 1. Removing the only grade gives -1.
    m_currentRow = std::min(row, int(m_form.grades().size()) - 1);
    rebuild();
    emit edited();
    // With no grades left, focus goes to Add so the keyboard does not lose its place.
    if (m_currentRow >= 0)
        m_rows[m_currentRow].wording->setFocus();
    else
        m_add->setFocus();
}

} // namespace orvanta
