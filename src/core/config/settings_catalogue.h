#pragma once
// Every setting of the configuration file as a teacher meets it on a form: its group, its
// Bulgarian label and tooltip, the kind of control that edits it, the values that make sense
// and the value a new configuration starts with.

#include "config/settings.h"

#include <QString>
#include <QVector>

namespace orvanta {

// What a setting governs; the form shows the groups in this order.
enum class SettingGroup {
    Order,      // order of questions and answers, moving between them
    Helps,      // helps and explanations
    Time,       // time limits, the clock and pace holds
    Results,    // the results file and the student's registration
    Grading,    // what the student sees of the grading
    Appearance, // what the window looks like
    Other,      // read and kept, not used by the program
};

enum class SettingKind {
    Check,  // on or off
    Spin,   // a number within minimum..maximum
    Choice, // values that mean different things
};

struct SettingChoice {
    qint16 value;
    QString label; // begins with the value, so the list and the file agree at a glance
};

struct SettingInfo {
    int number = 0;
    QString name; // settingName: "Random_Order", or "S12" for one without a name
    SettingGroup group = SettingGroup::Other;
    QString label;   // what the form calls it
    QString toolTip; // one sentence: what it does for the student
    SettingKind kind = SettingKind::Spin;
    // Spin: the range the file can hold and the program makes use of.
    int minimum = 0;
    int maximum = 0;
    QString suffix;           // unit after a spin box's number, with its blank
    QString specialValueText; // what a spin box shows at its minimum instead of the number
    QVector<SettingChoice> choices;
    // Check: the program takes every value but 0 as on (otherwise: 1 or more).
    bool onWhenNotZero = false;
    qint16 defaultValue = 0; // in a new configuration
    int formOrder = 0;       // place within its group on the form: related settings together
};

// S0..S69, in number order: entry k describes setting k.
const QVector<SettingInfo>& settingsCatalogue();
const SettingInfo& settingInfo(int k);
QString settingGroupTitle(SettingGroup group);
inline constexpr SettingGroup kSettingGroups[] = {
    SettingGroup::Order,   SettingGroup::Helps,      SettingGroup::Time,  SettingGroup::Results,
    SettingGroup::Grading, SettingGroup::Appearance, SettingGroup::Other,
};

// Whether the program takes value of check setting k as on.
bool settingIsOn(int k, qint16 value);
// The choice of setting k that shows value: the listed one, or for a value the list lacks, a
// label that says what the program does with it.
SettingChoice choiceFor(int k, qint16 value);

// The grades of a new configuration, lowest first.
QVector<GradeEntry> defaultGrades();

// "40 минути", "3 часа", "1 ден": a repeat window in the teacher's words.
QString durationText(qint64 seconds);

} // namespace orvanta
