#pragma once
// Figures of a class's runs of one test, for the teacher: how the runs went, how each question
// behaved and how consistent the test is.
//
// Only finished runs count (a run without its summary has no percentage and no records).
// The percentage of a run is the one its summary holds; the figures below never recompute it.
//
// Per question (bank number), over the finished runs that showed it:
// - facility = 100 × correct / shown;
// - discrimination = the Pearson correlation between the question's score (1 right, 0
//   otherwise) and the run's percentage over the other questions it showed, that is
//   100 × (weights of those answered right) / (weights of all of them), with the weights the
//   records hold. A run whose other questions weigh 0 in all has no such percentage and is left
//   out. Undefined with fewer than 2 runs, or when either side does not vary. The help that
//   removes a wrong answer is not taken off here: its penalty is a setting that the file
//   does not carry;
// - mean seconds, the runs in which one of its three supplementary help texts was viewed, and
//   how many runs chose each bank answer 1..6.
//
// Per test: the mean, median and standard deviation of the percentages. The standard deviation
// is the population one (divided by n): the runs are the whole class, not a sample of it.
// Cronbach's alpha, in its form for right/wrong scores (KR-20), is taken over the finished
// runs and the questions every one of them was shown, unweighted:
//     alpha = k / (k − 1) × (1 − Σ p_i (1 − p_i) / var(X)),
// k the number of such questions, p_i the share of runs that got question i right, X a run's
// number of right answers among them and var the population variance. It is defined when there
// are at least 2 such runs and 2 such questions and X varies.

#include "analysis/results_reader.h"

#include <array>
#include <optional>

namespace orvanta::analysis {

struct QuestionStatistics {
    int question = 0;
    int shown = 0;
    int answered = 0;
    int correct = 0;
    double facility = 0;
    std::optional<double> discrimination;
    double meanSeconds = 0;
    int helpViewed = 0;
    std::array<int, kMaxAnswer> answers{}; // runs that chose bank answer 1..6
    int correctAnswer = 0; // the correct bank answer as the records give it (the most frequent)
};

struct GradeCount {
    QString grade;
    int runs = 0;
    int lowestPercent = 0;
    int highestPercent = 0;
};

struct TestStatistics {
    QString test;
    QList<RunResult> runs; // finished or not, in the order of the collection
    int finishedRuns = 0;
    int unfinishedRuns = 0;
    std::optional<double> meanPercent;
    std::optional<double> medianPercent;
    std::optional<double> sdPercent;
    // By the wordings as written, ordered by their lowest percentage, then their highest.
    QList<GradeCount> grades;
    QList<QuestionStatistics> questions; // every bank question a run showed, in bank order
    // Answers per question: the length of the runs' answer orders, or the highest answer
    // number the records name when that is more.
    int answerCount = 0;
    std::optional<double> alpha;
    int alphaRuns = 0;      // the runs alpha was taken over
    int alphaQuestions = 0; // and the questions they all were shown
};

// Pearson's correlation; undefined with fewer than 2 pairs or when either side is constant.
std::optional<double> pearson(const QList<double>& x, const QList<double>& y);

QList<QuestionStatistics> questionStatistics(const QList<RunResult>& runs);
QList<GradeCount> gradeDistribution(const QList<RunResult>& runs);
// alpha, and the runs and questions it was taken over.
struct Reliability {
    std::optional<double> alpha;
    int runs = 0;
    int questions = 0;
};
Reliability kr20(const QList<RunResult>& runs);

// The figures of one test's runs (all of the same test).
TestStatistics testStatistics(const QString& test, const QList<RunResult>& runs);
// One entry per test of the runs, in the order of the test names.
QList<TestStatistics> statisticsByTest(const QList<RunResult>& runs);

// Width of one bar of the histogram of percentages, in percent.
inline constexpr int kHistogramBin = 5;

// How many runs fall in each bar: 0–4, 5–9, …, 95–100 (100 goes with 95–99; a percentage
// outside 0..100 goes to the nearest end).
QList<int> histogramCounts(const QList<int>& percents);

// Questions a teacher should look at again.
struct QuestionFlags {
    bool tooEasy = false; // facility above 90 %
    bool tooHard = false; // facility below 20 %
    bool weak = false;    // discrimination below 0.2
    bool any() const { return tooEasy || tooHard || weak; }
};
QuestionFlags flagsOf(const QuestionStatistics& q);

} // namespace orvanta::analysis
