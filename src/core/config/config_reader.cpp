#include "config/config_reader.h"

#include "config/config_codec.h"
#include "config/results_format.h"

#include <QFile>
#include <QFileInfo>

namespace orvanta {

using namespace configfile;

ConfigReader::ConfigReader(QString codeName, QString testFolder)
    : m_codeName(std::move(codeName)), m_testFolder(std::move(testFolder)) {}

quint8 ConfigReader::Check_Configuration_File(const QString& path) const {
    if (ReportFileStatus(path) == 1 || QFileInfo(path).size() % kRecordSize != 0)
        return ConfigMissing;
    return 0;
}

Configuration ConfigReader::parse(QByteArrayView data, const QString& codeName) {
    Configuration c;
    const qsizetype records = data.size() / kRecordSize;
    for (int r = 1; r <= records && r <= kLastGradeRecord; ++r) {
        const Record record = readRecord(data.sliced(qsizetype(r - 1) * kRecordSize, kRecordSize));
        if (r <= kLastSettingRecord)
            c.settings[r - 1] = settingFromValue(record.value);
        if (r >= kFirstTextRecord && r <= kLastTextRecord) {
            const QString text = Decode_Text_Record(record.text, kTextSize);
            c.textValues[r - 50] = text;
            if (r == kCodeNameRecord && text.toUpper() != codeName)
                c.errorCode = ConfigOtherTest;
            if (r == kVersionRecord && text != QStringView(kVersion))
                c.errorCode = ConfigOtherVersion;
        }
        if (r >= kFirstGradeRecord) {
            const GradeRecordReading g = readGradeRecord(record.text);
            if (g.accepted && c.grades.count < GradeTable::kSize - 1) {
                GradeEntry& e = c.grades.entries[++c.grades.count];
                e.minPercent = g.minPercent;
                e.wording = g.wording;
            }
        }
    }
    if (c.settings[Start_Question] < 1)
        c.settings[Start_Question] = 1;
    // The minutes become a 16-bit count of seconds; more than fits would end every test a
    // second after its start, so a hand-made file gets the longest limit there is.
    for (int k : {Question_Minutes, Test_Minutes}) {
        if (c.settings[k] > kMaxLimitMinutes)
            c.settings[k] = kMaxLimitMinutes;
    }
    return c;
}

qint64 ConfigReader::repeatWindowSeconds(qint16 s38) {
    constexpr qint64 kHour = 3600;
    constexpr qint64 kDay = 24 * kHour;
    switch (s38) {
    case 1:
        return 2400;
    case 2:
        return 5400;
    case 3:
        return 3 * kHour;
    case 4:
        return kDay;
    case 5:
        return 7 * kDay;
    case 6:
        return 30 * kDay;
    default:
        return 0;
    }
}

quint8 ConfigReader::repeatLock(const QString& resultsPath, qint64 window, const QDateTime& now) {
    if (window <= 0 || ReportFileStatus(resultsPath) != 0)
        return 0;
    // Both times in whole seconds, as the file system and the clock report them.
    const qint64 modified = QFileInfo(resultsPath).lastModified().toSecsSinceEpoch();
    const qint64 age = now.toSecsSinceEpoch() - modified;
    return age < window ? ConfigRepeatedTooSoon : 0;
}

ConfigReadResult ConfigReader::Read_Configuration(const QString& path, const QDateTime& now) const {
    ConfigReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Passed the presence check but cannot be read (permissions, vanished since).
        result.messageCode = ConfigMissing;
        return result;
    }
    // Records after the grade records are ignored, so a huge file costs nothing.
    const QByteArray data = file.read(qint64(kLastGradeRecord) * kRecordSize);
    result.config = parse(data, m_codeName);
    if (result.config.errorCode != 0) {
        result.messageCode = result.config.errorCode;
        return result;
    }
    const Settings& s = result.config.settings;
    if (s[Results_Format] > 0) {
        result.resultsPath = resultsPathFor(s, m_testFolder, m_codeName);
        result.repeatWindow = repeatWindowSeconds(s[Repeat_Window]);
        // With S11 = 0 the run renews the file, so its age says nothing about a repeat.
        if (s[Supplementary_Help] != 0)
            result.messageCode = repeatLock(result.resultsPath, result.repeatWindow, now);
    }
    return result;
}

} // namespace orvanta
