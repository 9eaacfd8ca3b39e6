#include "engine/scoring.h"

#include "text/numbers.h"

#include <cmath>
#include <limits>

namespace orvanta {

namespace {

int questionAtPosition(int k, int step, int offset, int n) {
    const int q = (step * k + offset) % n;
    return q == 0 ? n : q;
}

bool answeredCorrectly(const RunState& run, int q) {
    return run.givenAnswer[q] != -1 && run.givenAnswer[q] == run.correctPos[q];
}

} // namespace

qint16 successPercentOf(const RunState& run, const TestBank& bank, qint16 hintPenaltyPercent) {
    const int n = run.questionCount;
    if (n < 1)
        return 0;
    const int upTo = std::max<int>(run.position, run.mandatoryCount);
    double weights = 0;
    float earned = 0;
    for (int i = 1; i <= upTo; ++i) {
        const int q = questionAtPosition(i, run.orderStep, run.orderOffset, n);
        const double w = bank.weight(q);
        weights += w;
        if (answeredCorrectly(run, q)) {
            const double p = w * (1 - run.hintUsed[q] * 0.01 * hintPenaltyPercent);
            earned += float(p);
        }
    }
    // Only zero weights (or rows that are not numbers) leave nothing to divide by; such a run
    // earned nothing measurable.
    if (weights == 0)
        return 0;
    const float hundredfold = 100.0f * earned;
    const double percent = std::floor(double(hundredfold) / weights);
    if (!std::isfinite(percent))
        return 0;
    // Odd weights (negative ones) could leave the range; the box and the file take a 16-bit
    // number.
    return qint16(std::clamp(percent, double(std::numeric_limits<qint16>::min()),
                             double(std::numeric_limits<qint16>::max())));
}

QString gradeFor(qint16 percent, const GradeTable& grades) {
    const int top = std::min<int>(grades.count, GradeTable::kSize - 1);
    QString wording = grades.entries[top].wording;
    for (int k = top; k >= 1; --k) {
        if (percent < grades.entries[k].minPercent)
            wording = grades.entries[k - 1].wording;
    }
    return wording;
}

int correctCount(const RunState& run) {
    int c = 0;
    for (int q = 1; q <= run.questionCount && q <= RunState::kMaxQuestions; ++q) {
        if (answeredCorrectly(run, q))
            ++c;
    }
    return c;
}

} // namespace orvanta
