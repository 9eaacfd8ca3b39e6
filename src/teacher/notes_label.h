#pragma once
// The notes beside a control: checks that passed, what the program makes of a value, and
// faults, each in its colour; hidden when there are none.

#include "config/config_form.h"

#include <QLabel>

namespace orvanta {

class NotesLabel : public QLabel {
    Q_OBJECT
public:
    explicit NotesLabel(QWidget* parent = nullptr);
    void setNotes(const FormNotes& notes);
    const FormNotes& notes() const { return m_notes; }
    // The notes as plain sentences, each with the word of its level.
    QString plainText() const;

private:
    FormNotes m_notes;
};

// "Грешка", "Внимание", "Бележка", "Проверено".
QString levelWord(FormNote::Level level);

} // namespace orvanta
