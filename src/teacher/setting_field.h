#pragma once
// The control of one setting on the form, made from its catalogue entry: a check box, a spin
// box or a choice list, with its label and the notes beside it.

#include "config/config_form.h"
#include "config/settings_catalogue.h"

#include <QObject>
#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QSpinBox;
class QWidget;

namespace orvanta {

class NotesLabel;

class SettingField : public QObject {
    Q_OBJECT
public:
    // Adds the label, the control and the notes to form. taken: the mnemonic letters in use;
    // without it the label gets no mnemonic.
    SettingField(const SettingInfo& info, QFormLayout* form, QString* taken,
                 QObject* parent = nullptr);

    int number() const { return m_number; }
    QWidget* control() const { return m_control; }
    QLabel* label() const { return m_label; }
    NotesLabel* notes() const { return m_notes; }

    // Shows value without reporting it as an edit. A value the list or the range lacks is
    // shown as it is: the spin box widens its range, the choice list gains an entry.
    void show(qint16 value);
    // The notes beside the control; a screen reader hears them as the control's description.
    void setNotes(const FormNotes& notes);

signals:
    // The teacher changed the value.
    void edited(int number, qint16 value);

private:
    int m_number;
    QWidget* m_control = nullptr;
    QLabel* m_label = nullptr;
    NotesLabel* m_notes = nullptr;
    QCheckBox* m_check = nullptr;
    QSpinBox* m_spin = nullptr;
    QComboBox* m_choice = nullptr;
    int m_listedChoices = 0;
};

} // namespace orvanta
