#include "analysis/grade_thresholds.h"

#include "config/config_codec.h"
#include "config/config_reader.h"

#include <QFile>

namespace orvanta::analysis {

QList<GradeThreshold> thresholdsFromRuns(const QList<GradeCount>& grades) {
    QList<GradeThreshold> out;
    for (qsizetype i = 1; i < grades.size(); ++i) {
        const GradeCount& below = grades[i - 1];
        const GradeCount& above = grades[i];
        if (below.highestPercent < above.lowestPercent)
            out << GradeThreshold{above.grade, below.highestPercent + 1, above.lowestPercent};
    }
    return out;
}

QList<GradeThreshold> thresholdsFromGrades(const QVector<GradeEntry>& grades) {
    QList<GradeThreshold> out;
    for (const GradeEntry& e : grades)
        out << GradeThreshold{e.wording, e.minPercent, e.minPercent};
    return out;
}

std::optional<ConfiguredGrades> readConfiguredGrades(const QString& path, QString* why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("%1: не може да се прочете: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty() || bytes.size() % configfile::kRecordSize != 0) {
        *why = QStringLiteral("%1: не е конфигурационен файл на тест (дължината му не е цял брой "
                              "записи по %2 байта)")
                   .arg(path)
                   .arg(configfile::kRecordSize);
        return std::nullopt;
    }
    const Configuration config = ConfigReader::parse(bytes, QString());
    const GradeTable& table = config.grades;
    QVector<GradeEntry> grades;
    for (int k = 1; k <= table.count && k < GradeTable::kSize; ++k)
        grades << table.entries[size_t(k)];
    return ConfiguredGrades{config.codeNameText().trimmed().toUpper(), thresholdsFromGrades(grades),
                            path};
}

} // namespace orvanta::analysis
