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

// What the bytes of a configuration file hold, in the INI form, as far as they can be read,
// with remarks (comment lines) on a length that is not whole records, missing records, values
// the program rounds or clamps, a wrong version, rejected grade records and the like.
QString describeConfigFile(QByteArrayView data);

} // namespace orvanta
