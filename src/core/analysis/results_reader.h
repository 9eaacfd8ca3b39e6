#pragma once
// Reads results files back into runs, for the teacher's view of a class.
//
// A file may be comma- or tab-separated, begin with the title row or not, hold many runs
// appended one after the other (several computers may append to one shared file, so the start
// records of different students interleave), or hold only the summary and the question records
// of the last run (the file is emptied when each run ends). Files come from many computers,
// and the same file is often copied twice: a run seen again is counted once.
//
// A summary line names no student: the question records after it do. It is matched to the
// latest start record of the same student (test, class, number, name) earlier in the same file
// that no summary has taken yet. A start record that no summary takes is a run that never
// finished. A line that cannot be read is reported with its file and line number and skipped.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

namespace orvanta::analysis {

// A bank holds at most 70 questions of at most 6 answers.
inline constexpr int kMaxQuestion = 70;
inline constexpr int kMaxAnswer = 6;

// One question record.
struct QuestionResult {
    int question = 0;      // bank number
    int answer = 0;        // bank number of the answer chosen; 0 when none
    int validity = 0;      // 1 correct, −1 wrong, 0 not answered
    int correctAnswer = 0; // bank number of the correct answer
    double weight = 0;
    qint64 seconds = 0;
    int attempts = 0;
    QString helpMarks; // five marks, "0" not offered, "1" offered, "2" used

    // One of the three supplementary help texts (marks 2..4) was viewed.
    bool helpTextViewed() const;
    bool operator==(const QuestionResult&) const = default;
};

// One run of a test, as its file tells it.
struct RunResult {
    QString test;
    QString klass;
    QString number;
    QString name;
    // From the start record; invalid when the file kept no start record of the run.
    QDate date;
    QTime time;
    QString answerOrder;
    bool hasStartRecord = false;

    // A run is finished when its summary was written; only then are the rest known.
    bool finished = false;
    int percent = 0;
    QString grade;
    QList<QuestionResult> questions; // in bank order

    // Where the run was first seen: its start record, or its summary when it has none.
    QString file;
    int line = 0;

    int shownCount() const { return int(questions.size()); }
    qint64 totalSeconds() const;
};

// A line or a file that could not be read. line is 0 for the file as a whole.
struct ReadProblem {
    QString file;
    int line = 0;
    QString message; // Bulgarian
};

struct FileReading {
    QList<RunResult> runs; // in the order they begin in the file
    QList<ReadProblem> problems;
    bool looksLikeResults = false; // at least one line was a results line
};

// Reads the content of one file; fileName only labels the runs and the problems. Code page 1251
// (UTF-8 when the content starts with its byte-order mark); lines end CR LF or LF.
FileReading readResultsContent(const QByteArray& content, const QString& fileName);

// The files to read: a folder is searched recursively for .CSV and .TXT files (any letter
// case), a file is taken as it is. Sorted, each file once. Paths that do not exist are
// reported.
QStringList collectResultsFiles(const QStringList& paths, QList<ReadProblem>* problems);

struct ResultsCollection {
    // Every run once, grouped by test and in a fixed order: test, class, number in class,
    // name, date, time.
    QList<RunResult> runs;
    QList<ReadProblem> problems;
    int filesRead = 0;
    QStringList files;     // the files read, in the order read
    int duplicateRuns = 0; // runs seen again in another copy and left out
    bool stopped = false;  // the reading was stopped before its end; the rest is what was read
};

// Files larger than this are not read; no school's results come near it.
inline constexpr qint64 kMaxResultsFileBytes = 64LL * 1024 * 1024;

// Told after each file how many of how many files are done; returning false stops the reading.
// Called on the thread that reads.
using ReadProgress = std::function<bool(int done, int total)>;

// Reads every file of the paths and drops the runs seen twice. An unfinished run whose start
// record also begins a finished run (a copy taken while the run was under way) is the same run.
ResultsCollection readResults(const QStringList& paths, const ReadProgress& progress = {});
// The same over contents already in memory, as (file name, content) pairs.
ResultsCollection readResults(const QList<QPair<QString, QByteArray>>& contents);

} // namespace orvanta::analysis
