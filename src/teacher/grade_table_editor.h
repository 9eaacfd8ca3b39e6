#pragma once
// The grade table on the form: one row of minimum percentage and wording per grade record,
// the highest grade on top, each row's faults beside it, and "Слаб (2.00)" as the fixed row
// under them all.

#include <QGroupBox>
#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace orvanta {

class ConfigForm;
class NotesLabel;

class GradeTableEditor : public QGroupBox {
    Q_OBJECT
public:
    GradeTableEditor(ConfigForm& form, QString& taken, QWidget* parent = nullptr);

    // Makes the rows anew from the form's grades.
    void rebuild();
    void refreshNotes();

    int rowCount() const { return int(m_rows.size()); }
    // Row 0 is the lowest grade, as in the file.
    QSpinBox* minimumBox(int row) const { return m_rows.at(row).minimum; }
    QLineEdit* wordingEdit(int row) const { return m_rows.at(row).wording; }
    NotesLabel* rowNotes(int row) const { return m_rows.at(row).notes; }
    NotesLabel* tableNotes() const { return m_tableNotes; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }

signals:
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLabel* name = nullptr;
        QSpinBox* minimum = nullptr;
        QLineEdit* wording = nullptr;
        NotesLabel* notes = nullptr;
    };
    void addGrade();
    void removeGrade();
    void updateButtons();

    ConfigForm& m_form;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_rowsWidget = nullptr;
    QVector<Row> m_rows;
    int m_currentRow = -1;
    QLabel* m_lowestRange = nullptr;
    NotesLabel* m_tableNotes = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
};

} // namespace orvanta
