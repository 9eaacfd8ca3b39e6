/*
 * Turns a class's runs into the teacher's figures. statisticsByTest groups runs by test name and
 * hands each group to testStatistics, which counts finished and unfinished runs, takes the mean,
 * median and population deviation of the summary percentages, and then calls gradeDistribution,
 * questionStatistics and kr20 on the same runs. Each of those three skips unfinished runs itself,
 * so a test's runs may be passed mixed. pearson supplies the discrimination for
 * questionStatistics. flagsOf and histogramCounts work on figures already made and depend on
 * nothing else here.
 */
#include "analysis/results_statistics.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace orvanta::analysis {

namespace {

// Divides by the size without a check, so an empty list gives NaN (0.0 / 0.0). Every caller here
// passes at least one value: pearson requires 2 pairs, testStatistics checks isEmpty, and kr20
// reaches it only with 2 or more runs.
double mean(const QList<double>& v) {
    double s = 0;
    for (double x : v)
        s += x;
    return s / double(v.size());
}

// Only validity 1 scores; a wrong answer (−1) and an unanswered one (0) both score 0.
bool rightAnswer(const QuestionResult& q) {
    return q.validity == 1;
}

} // namespace

std::optional<double> pearson(const QList<double>& x, const QList<double>& y) {
    if (x.size() != y.size() || x.size() < 2)
        return std::nullopt;
    // Two passes: the means come first so the sums below are taken over deviations from them.
    const double mx = mean(x), my = mean(y);
    double sxy = 0, sxx = 0, syy = 0, qx = 0, qy = 0;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const double dx = x[i] - mx, dy = y[i] - my;
        sxy += dx * dy;
        sxx += dx * dx;
        syy += dy * dy;
        // The raw squares give the check below a scale. For example, x all 50 with rounding noise
        // gives a tiny sxx against qx = n × 2500, so the pair is treated as constant.
        qx += x[i] * x[i];
        qy += y[i] * y[i];
    }
    // Spreads this small against the values themselves are rounding, not variation.
    if (sxx <= 1e-12 * qx || syy <= 1e-12 * qy)
        return std::nullopt;
    // Clamped because rounding can push the ratio a hair past ±1.
    return std::clamp(sxy / std::sqrt(sxx * syy), -1.0, 1.0);
}

// One accumulator per bank number. The QMap keeps its keys ascending, so the output comes out in
// bank order.
QList<QuestionStatistics> questionStatistics(const QList<RunResult>& runs) {
    struct Acc {
        QuestionStatistics s;
        double seconds = 0;
        QMap<int, int> correctAnswers;
        QList<double> score, rest;
    };
    QMap<int, Acc> acc;
    for (const RunResult& run : runs) {
        if (!run.finished)
            continue;
        // The run's total and right weights are summed first so that each question's rest
        // percentage can take out its own weight. With weights 1, 2, 2 and q1 and q2 right:
        // rightWeight 3, totalWeight 5, and for q2 rest = 100 × (3 − 2) / (5 − 2) ≈ 33.3.
        double totalWeight = 0, rightWeight = 0;
        for (const QuestionResult& q : run.questions) {
            totalWeight += q.weight;
            if (rightAnswer(q))
                rightWeight += q.weight;
        }
        for (const QuestionResult& q : run.questions) {
            Acc& a = acc[q.question];
            a.s.question = q.question;
            ++a.s.shown;
            // A record counts as answered when it names an answer or carries a verdict; answer 0
            // together with validity 0 does not count.
            if (q.answer != 0 || q.validity != 0)
                ++a.s.answered;
            if (rightAnswer(q))
                ++a.s.correct;
            a.seconds += double(q.seconds);
            if (q.helpTextViewed())
                ++a.s.helpViewed;
            // An answer number outside 1..kMaxAnswer is not tallied per answer, but the record
            // still counts as shown.
            if (q.answer >= 1 && q.answer <= kMaxAnswer)
                ++a.s.answers[q.answer - 1];
            // Every record votes for its correct answer; the loop after the runs picks the most
            // frequent.
            ++a.correctAnswers[q.correctAnswer];
            const double otherWeight = totalWeight - q.weight;
            // Both lists are appended together or not at all, so score and rest always have the
            // same length for pearson.
            if (otherWeight != 0) {
                a.score << (rightAnswer(q) ? 1.0 : 0.0);
                a.rest << 100.0 * (rightWeight - (rightAnswer(q) ? q.weight : 0.0)) / otherWeight;
            }
        }
    }
    QList<QuestionStatistics> out;
    for (Acc& a : acc) {
        // shown is at least 1 here, because an entry is created only when a record of that
        // question is met.
        a.s.facility = 100.0 * a.s.correct / a.s.shown;
        a.s.meanSeconds = a.seconds / a.s.shown;
        a.s.discrimination = pearson(a.score, a.rest);
        int best = -1;
        // The strict > keeps the first key at the highest count, and keys come in ascending order,
        // so a tie goes to the lower answer. Votes {2:3, 4:3} give 2.
        for (auto it = a.correctAnswers.cbegin(); it != a.correctAnswers.cend(); ++it) {
            if (it.value() > best) {
                best = it.value();
                a.s.correctAnswer = it.key();
            }
        }
        out << a.s;
    }
    return out;
}

// Grades are grouped by exact wording. The first run of a wording seeds both its lowest and its
// highest percentage with that run's own percent.
QList<GradeCount> gradeDistribution(const QList<RunResult>& runs) {
    QMap<QString, GradeCount> byWording;
    for (const RunResult& run : runs) {
        if (!run.finished)
            continue;
        auto it = byWording.find(run.grade);
        if (it == byWording.end()) {
            byWording.insert(run.grade, {run.grade, 1, run.percent, run.percent});
            continue;
        }
        ++it->runs;
        it->lowestPercent = std::min(it->lowestPercent, run.percent);
        it->highestPercent = std::max(it->highestPercent, run.percent);
    }
    QList<GradeCount> out = byWording.values();
    // The values come out of the QMap in wording order, and the stable sort keeps that order among
    // grades with equal ranges.
    std::stable_sort(out.begin(), out.end(), [](const GradeCount& a, const GradeCount& b) {
        if (a.lowestPercent != b.lowestPercent)
            return a.lowestPercent < b.lowestPercent;
        return a.highestPercent < b.highestPercent;
    });
    return out;
}

// The common questions start as the first finished run's list and are narrowed by every finished
// run in turn, the first one included.
Reliability kr20(const QList<RunResult>& runs) {
    Reliability r;
    QList<const RunResult*> finished;
    for (const RunResult& run : runs) {
        if (run.finished)
            finished << &run;
    }
    r.runs = int(finished.size());
    if (finished.isEmpty())
        return r;
    // The questions every run was shown.
    QList<int> common;
    for (const QuestionResult& q : finished.front()->questions)
        common << q.question;
    for (const RunResult* run : finished) {
        QList<int> kept;
        for (int question : common) {
            const bool shown =
                std::any_of(run->questions.cbegin(), run->questions.cend(),
                            [question](const QuestionResult& q) { return q.question == question; });
            if (shown)
                kept << question;
        }
        common = kept;
    }
    r.questions = int(common.size());
    // With too few runs or questions, alpha stays empty, but runs and questions still report what
    // was found.
    if (finished.size() < 2 || common.size() < 2)
        return r;

    const double n = double(finished.size());
    const double k = double(common.size());
    QList<double> totals;
    QList<int> right(common.size(), 0);
    for (const RunResult* run : finished) {
        double total = 0;
        for (qsizetype i = 0; i < common.size(); ++i) {
            for (const QuestionResult& q : run->questions) {
                if (q.question == common[i] && rightAnswer(q)) {
                    ++right[i];
                    total += 1;
                }
            }
        }
        totals << total;
    }
    double itemVariance = 0;
    // p(1 − p) is the variance of one right/wrong item. With 3 of 4 runs right: 0.75 × 0.25 =
    // 0.1875.
    for (int c : right) {
        const double p = c / n;
        itemVariance += p * (1 - p);
    }
    const double m = mean(totals);
    double variance = 0;
    for (double t : totals)
        variance += (t - m) * (t - m);
    // Divided by n, the population form, to match p(1 − p), which is a population variance as
    // well.
    variance /= n;
    // When every run got the same number right, alpha is left undefined instead of dividing by
    // zero.
    if (variance <= 1e-12)
        return r;
    // With k = 4, item variance 0.6 and variance 1.2: 4/3 × (1 − 0.5) ≈ 0.667. The result is
    // negative when the item variances add up to more than the total variance.
    r.alpha = k / (k - 1) * (1 - itemVariance / variance);
    return r;
}

TestStatistics testStatistics(const QString& test, const QList<RunResult>& runs) {
    TestStatistics t;
    t.test = test;
    t.runs = runs;
    QList<double> percents;
    for (const RunResult& run : runs) {
        if (run.finished) {
            ++t.finishedRuns;
            percents << double(run.percent);
        } else {
            ++t.unfinishedRuns;
        }
    }
    if (!percents.isEmpty()) {
        t.meanPercent = mean(percents);
        std::sort(percents.begin(), percents.end());
        const qsizetype n = percents.size();
        // Odd n takes the middle value. For sorted 40, 55, 70, 90 (n = 4) the median is (55 + 70)
        // / 2 = 62.5.
        t.medianPercent = n % 2 ? percents[n / 2] : (percents[n / 2 - 1] + percents[n / 2]) / 2;
        double squares = 0;
        for (double p : percents)
            squares += (p - *t.meanPercent) * (p - *t.meanPercent);
        t.sdPercent = std::sqrt(squares / double(n));
    }
    for (const RunResult& run : runs) {
        // Starts from the longest answer order, is raised by any answer or correct-answer number a
        // record names, and is then capped at kMaxAnswer.
        t.answerCount = std::max(t.answerCount, int(run.answerOrder.size()));
        for (const QuestionResult& q : run.questions)
            t.answerCount = std::max({t.answerCount, q.answer, q.correctAnswer});
    }
    t.answerCount = std::min(t.answerCount, kMaxAnswer);
    t.grades = gradeDistribution(runs);
    t.questions = questionStatistics(runs);
    const Reliability r = kr20(runs);
    t.alpha = r.alpha;
    t.alphaRuns = r.runs;
    t.alphaQuestions = r.questions;
    return t;
}

// The QMap orders the groups by test name, and each run is added to its group.
QList<TestStatistics> statisticsByTest(const QList<RunResult>& runs) {
    QMap<QString, QList<RunResult>> byTest;
    for (const RunResult& run : runs)
        byTest[run.test] << run;
    QList<TestStatistics> out;
    for (auto it = byTest.cbegin(); it != byTest.cend(); ++it)
        out << testStatistics(it.key(), it.value());
    return out;
}

QuestionFlags flagsOf(const QuestionStatistics& q) {
    QuestionFlags f;
    // Facility is tested only for a question that was shown, because an unshown one has facility 0
    // and would otherwise read as too hard. weak needs a defined discrimination.
    if (q.shown > 0) {
        f.tooEasy = q.facility > 90.0;
        f.tooHard = q.facility < 20.0;
    }
    f.weak = q.discrimination && *q.discrimination < 0.2;
    return f;
}

QList<int> histogramCounts(const QList<int>& percents) {
    // 100 / 5 gives 20 bars. Clamping and min send 100 to bar 19 (95–100) and −3 to bar 0; 57 goes
    // to bar 11 (55–59).
    QList<int> counts(100 / kHistogramBin, 0);
    for (int p : percents) {
        const int bin = std::clamp(p, 0, 100) / kHistogramBin;
        ++counts[std::min<qsizetype>(bin, counts.size() - 1)];
    }
    return counts;
}

} // namespace orvanta::analysis
