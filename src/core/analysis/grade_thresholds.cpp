/*
 * Works out where a test's grades begin, in two ways: as an interval per boundary from the
 * percentages that runs were graded with, or as exact minimums from the test's configuration file.
 * readConfiguredGrades checks the file's length before handing it to ConfigReader, and keeps
 * entries 1 onward of its grade table. configuredGradesBeside searches the folder of each matching
 * run's results file once for a file named after the test, and returns the first one that parses
 * as that test.
 */
#include "analysis/grade_thresholds.h"

#include "config/config_codec.h"
#include "config/config_reader.h"
#include "platform/file_problem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace orvanta::analysis {

QList<GradeThreshold> thresholdsFromRuns(const QList<GradeCount>& grades) {
    QList<GradeThreshold> out;
    for (qsizetype i = 1; i < grades.size(); ++i) {
        const GradeCount& below = grades[i - 1];
        const GradeCount& above = grades[i];
        // Example: grade 3 seen at 40..59 and grade 4 seen at 62..80 give grade 4 beginning
        // somewhere in 60..62. Had grade 3 also been seen at 65, then 65 < 62 fails and no
        // threshold is added for that boundary.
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
        *why = QStringLiteral("%1: не може да се прочете: %2")
                   .arg(QDir::toNativeSeparators(path),
                        platform::fileProblem(file, platform::FileAccess::Read));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty() || bytes.size() % configfile::kRecordSize != 0) {
        *why = QStringLiteral("%1: не е конфигурационен файл на тест (дължината му не е цял брой "
                              "записи по %2 байта)")
                   .arg(QDir::toNativeSeparators(path))
                   .arg(configfile::kRecordSize);
        return std::nullopt;
    }
    const Configuration config = ConfigReader::parse(bytes, QString());
    const GradeTable& table = config.grades;
    QVector<GradeEntry> grades;
    // Entry 0 of the table is not taken, and the loop also stops below kSize, so a count larger
    // than the table does not reach past its last entry.
    for (int k = 1; k <= table.count && k < GradeTable::kSize; ++k)
        grades << table.entries[size_t(k)];
    return ConfiguredGrades{config.codeNameText().trimmed().toUpper(), thresholdsFromGrades(grades),
                            path};
}

std::optional<ConfiguredGrades> configuredGradesBeside(const QList<RunResult>& runs,
                                                       const QString& test) {
    const QString code = test.trimmed().toUpper();
    if (code.isEmpty())
        return std::nullopt;
    QSet<QString> looked;
    for (const RunResult& r : runs) {
        if (r.test.trimmed().toUpper() != code)
            continue;
        const QString folder = QFileInfo(r.file).absolutePath();
        // Runs from the same folder cause that folder to be searched only once.
        if (looked.contains(folder))
            continue;
        looked.insert(folder);
        // Name filters take any letter case: a folder copied from Windows may have renamed it.
        const QFileInfoList found =
            QDir(folder).entryInfoList({code + QStringLiteral(".cfg")}, QDir::Files, QDir::Name);
        for (const QFileInfo& f : found) {
            QString why;
            std::optional<ConfiguredGrades> grades =
                readConfiguredGrades(f.absoluteFilePath(), &why);
            // A file that reads but carries another code name is passed over, and the search goes
            // on to the next file or folder.
            if (grades && grades->test == code)
                return grades;
        }
    }
    return std::nullopt;
}

} // namespace orvanta::analysis
