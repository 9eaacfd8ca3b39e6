#include "analysis/grade_thresholds.h"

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

QList<GradeThreshold> thresholdsFromTable(const GradeTable& table) {
    QList<GradeThreshold> out;
    for (int k = 1; k <= table.count && k < GradeTable::kSize; ++k) {
        const GradeEntry& e = table.entries[size_t(k)];
        out << GradeThreshold{e.wording, e.minPercent, e.minPercent};
    }
    return out;
}

} // namespace orvanta::analysis
