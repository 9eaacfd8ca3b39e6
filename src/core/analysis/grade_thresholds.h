#pragma once
// Where the grades of a test begin, for drawing them over the percentages of a class.
//
// The configuration file knows them exactly. The results files only tell which grade each
// percentage earned: between two grades that follow each other, the minimum of the upper one
// lies above the highest percentage seen with the lower one and at or below the lowest seen
// with the upper one. That interval is all the runs can tell, and it is what is drawn.

#include "analysis/results_statistics.h"
#include "config/settings.h"

#include <optional>

namespace orvanta::analysis {

struct GradeThreshold {
    QString grade;   // the grade that begins here
    int atLeast = 0; // its minimum percentage lies in atLeast..atMost
    int atMost = 0;
    bool exact() const { return atLeast == atMost; }
    bool operator==(const GradeThreshold&) const = default;
};

// From the grades seen, in their order (gradeDistribution). Two grades whose percentages
// overlap (runs graded by two configurations) give no threshold between them.
QList<GradeThreshold> thresholdsFromRuns(const QList<GradeCount>& grades);

// From a configuration's grade records in their order (entries 1.. of its table), each exact.
QList<GradeThreshold> thresholdsFromGrades(const QVector<GradeEntry>& grades);

// A test's grades as its configuration sets them.
struct ConfiguredGrades {
    QString test; // the code name of the test, in capitals
    QList<GradeThreshold> thresholds;
    QString source; // the configuration file
    bool operator==(const ConfiguredGrades&) const = default;
};

// The configuration file at path read as the program reads it. Nothing, and why in Bulgarian
// naming the file, when it cannot be read or is no configuration file.
std::optional<ConfiguredGrades> readConfiguredGrades(const QString& path, QString* why);

// The configuration the program read when it wrote the runs of test: <TEST>.CFG (any letter
// case) in the folder of one of their results files, the first that reads as that test's in
// the order of the runs. Nothing when no such file is there.
std::optional<ConfiguredGrades> configuredGradesBeside(const QList<RunResult>& runs,
                                                       const QString& test);

} // namespace orvanta::analysis
