/*
 * Builds one setting's control from its catalogue entry, places it in a form layout with a label
 * and a notes label below it, and reports the teacher's changes through edited as the setting
 * number and a qint16 value. Values read from the configuration come in through show(), which
 * blocks the control's signals so that a displayed value is never reported as an edit. show() also
 * widens the spin range or adds a choice entry for values the catalogue lacks. setNotes mirrors
 * the notes into the control's accessible description.
 */
#include "setting_field.h"

#include "mnemonics.h"
#include "notes_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace orvanta {

SettingField::SettingField(const SettingInfo& info, QFormLayout* form, QString* taken,
                           QObject* parent)
    : QObject(parent), m_number(info.number) {
    // With taken given, withMnemonic picks the label's mnemonic letter against the letters already
    // listed in taken; a null taken leaves the label without one.
    const QString text = taken ? withMnemonic(info.label, *taken) : info.label;
    const QString tip =
        QStringLiteral("%1 (S%2, %3)").arg(info.toolTip).arg(info.number).arg(info.name);
    switch (info.kind) {
    case SettingKind::Check:
        m_check = new QCheckBox(text);
        m_control = m_check;
        connect(m_check, &QCheckBox::toggled, this,
                [this](bool on) { emit edited(m_number, on ? 1 : 0); });
        break;
    case SettingKind::Spin:
        m_spin = new QSpinBox;
        m_spin->setRange(info.minimum, info.maximum);
        m_spin->setSuffix(info.suffix);
        m_spin->setSpecialValueText(info.specialValueText);
        m_spin->setAccelerated(true);
        // Room for the special text ("без ограничение"); the unused settings stand in columns.
        if (info.group != SettingGroup::Other)
            m_spin->setMinimumWidth(160);
        m_control = m_spin;
        connect(m_spin, &QSpinBox::valueChanged, this,
                [this](int v) { emit edited(m_number, qint16(v)); });
        break;
    case SettingKind::Choice:
        m_choice = new QComboBox;
        for (const SettingChoice& c : info.choices)
            m_choice->addItem(c.label, int(c.value));
        // The count of catalogue entries, so that show() can tell the entries it added itself from
        // those of the catalogue.
        m_listedChoices = m_choice->count();
        m_control = m_choice;
        connect(m_choice, &QComboBox::currentIndexChanged, this, [this](int index) {
            // A negative index means no entry is current, and nothing is reported then.
            if (index >= 0)
                emit edited(m_number, qint16(m_choice->itemData(index).toInt()));
        });
        break;
    }
    m_control->setObjectName(info.name);
    m_control->setAccessibleName(info.label);
    m_control->setToolTip(tip);

    m_notes = new NotesLabel;
    m_notes->setObjectName(info.name + QStringLiteral("_notes"));
    // A check box carries its own text and takes a whole row; the other controls get a QLabel
    // buddy, so the label's mnemonic moves focus to the control.
    if (m_check) {
        form->addRow(m_check);
    } else {
        m_label = new QLabel(text);
        m_label->setBuddy(m_control);
        m_label->setToolTip(tip);
        form->addRow(m_label, m_control);
    }
    form->addRow(m_notes);
}

void SettingField::show(qint16 value) {
    const SettingInfo& info = settingInfo(m_number);
    if (m_check) {
        const QSignalBlocker block(m_check);
        m_check->setChecked(settingIsOn(m_number, value));
    } else if (m_spin) {
        const QSignalBlocker block(m_spin);
        // Example: a catalogue range of 0..100 and a value of -5 give the range -5..100. The
        // special text is then dropped, because low is -5 and not 0.
        const int low = std::min<int>(info.minimum, value);
        m_spin->setRange(low, std::max<int>(info.maximum, value));
        // The special text stands for the catalogue's minimum, not for a lower value read.
        m_spin->setSpecialValueText(low == info.minimum ? info.specialValueText : QString());
        m_spin->setValue(value);
    } else if (m_choice) {
        const QSignalBlocker block(m_choice);
        // Removes an entry added by an earlier show(), so the list holds at most one value that is
        // not in the catalogue.
        while (m_choice->count() > m_listedChoices)
            m_choice->removeItem(m_choice->count() - 1);
        int index = m_choice->findData(int(value));
        if (index < 0) {
            m_choice->addItem(choiceFor(m_number, value).label, int(value));
            index = m_choice->count() - 1;
        }
        m_choice->setCurrentIndex(index);
    }
}

void SettingField::setNotes(const FormNotes& notes) {
    m_notes->setNotes(notes);
    m_control->setAccessibleDescription(m_notes->plainText());
}

} // namespace orvanta
