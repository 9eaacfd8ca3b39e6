#pragma once
// Builds the bytes of a configuration file from what a teacher chose: the configuration tool
// writes with it, and tests make their configurations with it.

#include "config/config_codec.h"
#include "config/settings.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace orvanta {

struct ConfigSource {
    static constexpr int kSettingCount = configfile::kLastSettingRecord; // S0..S69

    QString codeName;
    QString version = QString::fromUtf16(configfile::kVersion);
    std::array<qint16, kSettingCount> settings{};
    QVector<GradeEntry> grades; // in order, at most kGradeRecordCount

    void set(int k, qint16 value) { settings.at(k) = value; }
};

// Longest wording a grade record can carry after its minimum and filler.
inline constexpr int kMaxGradeWording = configfile::kMaxGradeText - 6;
inline constexpr int kMinGradeWording = 3; // the record must be longer than 8 characters

// Why a grade cannot be written so that the program reads back exactly minPercent and
// wording; empty when it can. Messages in Bulgarian.
QString gradeProblem(int minPercent, const QString& wording);
// Why a text of record 54 or 58 cannot be written; empty when it can.
QString textRecordProblem(const QString& text);

// Records 1..83: settings in 1..70, code name in 54, version in 58, the grades from 71 on;
// nothing when a text or grade cannot be written (error tells why).
std::optional<QByteArray> writeConfigFile(const ConfigSource& source, QString* error = nullptr);

} // namespace orvanta
