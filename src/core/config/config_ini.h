#pragma once
// The readable form of a configuration that teachers edit: an INI text with the code name and
// version at the top, a [settings] section and a [grades] section; and the reverse, a
// configuration file described in that form, with remarks on whatever is wrong in it.

#include "config/config_writer.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvanta {

// The name of setting k ("Random_Order"), or "S<k>" for a setting without one.
QString settingName(int k);
// The setting a key names, by name (any letter case) or as S<k>; nothing when none.
std::optional<int> settingByName(const QString& key);

struct IniParseResult {
    std::optional<ConfigSource> source; // set only when there are no errors
    QStringList errors;                 // "ред N: …", in line order
    QStringList warnings;               // written anyway, but worth a look
};

// Lines are "key = value"; blank lines and lines starting with ';' or '#' are skipped.
IniParseResult parseConfigIni(const QString& text);

QString formatConfigIni(const ConfigSource& source);

// The values setting k may carry in a file: the 16-bit range, or narrower where the program
// multiplies it or reads it as a byte.
struct SettingLimits {
    int low;
    int high;
};
SettingLimits settingLimits(int k);

// The remarks on setting k's value that hold wherever the value came from: a value outside
// what the file may carry, one the program raises.
QStringList settingValueNotes(int k, qint16 value);

// One remark of a described configuration file, with the part of the configuration it is
// about, so that a form can show it beside the control concerned.
struct ConfigRemark {
    enum class Subject {
        File,       // the file as a whole: its length, missing or extra records
        CodeName,   // record 54
        Version,    // record 58
        TextRecord, // another of the records 51..59
        Setting,    // setting `setting`
        Grade,      // a grade record; gradeRow says which row of the table it became
    };
    Subject subject = Subject::File;
    int setting = -1;  // Setting: its number
    int gradeRow = -1; // Grade: its index among the accepted grades; −1 for a record skipped
    int record = 0;    // the record concerned; 0 for the file as a whole
    QString text;
    // The remark is the INI line itself, commented out because a line cannot carry its value.
    bool lineEcho = false;
};

struct ConfigFileDescription {
    QString text; // the INI form with its remarks as comment lines
    // What the file holds as the program reads it: settings rounded (S30 as stored), the text
    // of records 54 and 58 (the code name empty and the version the current one when the file
    // lacks them), the accepted grades in record order.
    ConfigSource source;
    QVector<ConfigRemark> remarks; // in the order of the text
};

// What the bytes of a configuration file hold, in the INI form, as far as they can be read,
// with remarks (comment lines) on a length that is not whole records, missing records, values
// the program rounds or clamps, a wrong version, rejected grade records and the like.
ConfigFileDescription describeConfigFileInDetail(QByteArrayView data);
QString describeConfigFile(QByteArrayView data);

} // namespace orvanta
