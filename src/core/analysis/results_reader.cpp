/*
 * Reads the results files the program writes and gathers their lines into runs. Each file is
 * decoded (UTF-8 after a byte-order mark, else cp1251) and split into lines. readLine sorts each
 * line into a title, start record, summary or question record, trying tab and then comma as the
 * separator. FileParser joins a summary with the question records after it into a finished run,
 * pairing it with the latest unused start record of the same student; start records left unpaired
 * become unfinished runs. readResults merges all files, and settle drops repeated runs and
 * unfinished copies of finished runs before sorting.
 */
#include "analysis/results_reader.h"
#include "platform/file_problem.h"
#include "text/count_words.h"

#include "text/cp1251.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace orvanta::analysis {

bool QuestionResult::helpTextViewed() const {
    // Only positions 1 to 3 of the stored marks are looked at, so position 0 and positions 4
    // onward never count; a shorter string simply has fewer positions checked.
    for (int i = 1; i <= 3; ++i) {
        if (i < helpMarks.size() && helpMarks.at(i) == QLatin1Char('2'))
            return true;
    }
    return false;
}

qint64 RunResult::totalSeconds() const {
    qint64 sum = 0;
    for (const QuestionResult& q : questions)
        sum += q.seconds;
    return sum;
}

namespace {

// A damaged file should not bury the rest of the report under its lines.
constexpr int kProblemsPerFile = 20;
// The longest line the program can write is well under this (a name is at most 254
// characters); a longer one is some other file's, and is not split into fields at all.
constexpr qsizetype kMaxLineLength = 8192;

const QString kTitleStart = QStringLiteral("Име на теста");
const QString kSummaryLabel = QStringLiteral("% успеваемост:");
const QString kDateLabel = QStringLiteral("Дата");
const QString kTimeLabel = QStringLiteral("Час");
const QString kOrderLabel = QStringLiteral("Вид пермутация");
const QString kMoreLabel = QStringLiteral("Допълнителни");
// The titles that close a summary line, naming the columns of the records after it.
const QStringList kSummaryColumns = {
    QStringLiteral("Въпрос"),   QStringLiteral("Отговор"), QStringLiteral("Валидност"),
    QStringLiteral("Тежест"),   QStringLiteral("Секунди"), QStringLiteral("Опити"),
    QStringLiteral("указания"),
};
// Test, class, number and name lead a start record and a question record; seven fields follow.
constexpr int kTrailingFields = 7;
constexpr int kMinFields = 4 + kTrailingFields;

// After trimming, only an optional leading minus followed by ASCII digits is accepted, so "+5",
// "5.0" and "1 2" give nothing; toLongLong still rejects digit strings too long for qint64.
std::optional<qint64> signedNumber(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = t.front() == QLatin1Char('-') ? 1 : 0;
    // A text that is just "-" has no digits and gives nothing.
    if (i == t.size())
        return std::nullopt;
    for (qsizetype k = i; k < t.size(); ++k) {
        if (t[k] < QLatin1Char('0') || t[k] > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<qint64> numberIn(QStringView text, qint64 low, qint64 high) {
    const std::optional<qint64> v = signedNumber(text);
    return v && *v >= low && *v <= high ? v : std::nullopt;
}

// The student fields of a start record or a question record: the name takes whatever
// separators stand between the number and the seven fields that end the line.
struct Student {
    QString test, klass, number, name;
    bool operator==(const Student&) const = default;
};

// Fields 0..2 are test, class and number. Every field from 3 up to the last seven is joined again
// with the separator, so a name holding a comma in a comma-separated file comes back whole.
Student studentOf(const QStringList& f, const QString& separator) {
    const qsizetype nameEnd = f.size() - kTrailingFields;
    QStringList name = f.mid(3, nameEnd - 3);
    return {f[0].trimmed(), f[1].trimmed(), f[2].trimmed(), name.join(separator).trimmed()};
}

QString describe(const Student& s) {
    return QStringLiteral("%1, %2 клас, № %3, %4").arg(s.test, s.klass, s.number, s.name);
}

struct Start {
    Student who;
    QDate date;
    QTime time;
    QString answerOrder;
};

struct Summary {
    int percent = 0;
    QString grade;
};

struct Record {
    Student who;
    QuestionResult q;
};

// The outcome of reading one line with one separator: a kind and its data, or what is wrong.
struct Line {
    enum Kind { Unknown, Title, StartRecord, SummaryLine, QuestionRecord } kind = Unknown;
    QString fault; // set when the line has the shape of its kind but a field is wrong
    Start start;
    Summary summary;
    Record record;
};

// The shape is counted from the end: the labels sit at n-7, n-5, n-3 and n-1 with their values
// between them, so it holds however many fields the name spans.
bool isStartShape(const QStringList& f) {
    const qsizetype n = f.size();
    return n >= kMinFields && f[n - 7].trimmed() == kDateLabel &&
           f[n - 5].trimmed() == kTimeLabel && f[n - 3].trimmed() == kOrderLabel &&
           f[n - 1].trimmed() == kMoreLabel;
}

Line readStart(const QStringList& f, const QString& sep) {
    Line l;
    l.kind = Line::StartRecord;
    const qsizetype n = f.size();
    l.start.who = studentOf(f, sep);
    // The date is read month first; an unreadable date is reported before the time is checked, and
    // either way the line keeps the kind StartRecord with a fault.
    l.start.date = QDate::fromString(f[n - 6].trimmed(), QStringLiteral("MM-dd-yyyy"));
    l.start.time = QTime::fromString(f[n - 4].trimmed(), QStringLiteral("HH:mm:ss"));
    l.start.answerOrder = f[n - 2].trimmed();
    if (!l.start.date.isValid())
        l.fault = QStringLiteral("датата „%1“ в началния запис не се чете").arg(f[n - 6]);
    else if (!l.start.time.isValid())
        l.fault = QStringLiteral("часът „%1“ в началния запис не се чете").arg(f[n - 4]);
    return l;
}

Line readSummary(const QStringList& f, const QString& sep) {
    Line l;
    l.kind = Line::SummaryLine;
    const qsizetype n = f.size();
    bool columns = n >= 4 + kTrailingFields;
    // The last seven fields must match the column titles exactly and in order, after trimming.
    for (int i = 0; columns && i < kTrailingFields; ++i)
        columns = f[n - kTrailingFields + i].trimmed() == kSummaryColumns[i];
    if (!columns) {
        l.fault = QStringLiteral("обобщението не завършва с имената на колоните");
        return l;
    }
    // The percentage is field 1 and must end with '%'. Only what comes before the sign is read,
    // within -32768..32767: " 85%" gives 85, while "85" without the sign is a fault.
    QStringView percent = QStringView(f[1]).trimmed();
    const std::optional<qint64> p = percent.endsWith(QLatin1Char('%'))
                                        ? numberIn(percent.chopped(1), -32768, 32767)
                                        : std::nullopt;
    if (!p) {
        l.fault = QStringLiteral("процентът „%1“ в обобщението не се чете").arg(f[1]);
        return l;
    }
    l.summary.percent = int(*p);
    // A grade wording may hold the separator itself; it spans up to the column titles.
    l.summary.grade = f.mid(3, n - kTrailingFields - 3).join(sep).trimmed();
    return l;
}

Line readRecord(const QStringList& f, const QString& sep) {
    Line l;
    l.kind = Line::QuestionRecord;
    const qsizetype n = f.size();
    l.record.who = studentOf(f, sep);
    QuestionResult& q = l.record.q;
    // Each failure names the field and returns the Line with its kind already set, so the caller
    // can tell a broken record from a line of unknown kind.
    auto fail = [&](const QString& what, const QString& field) {
        l.fault = QStringLiteral("%1 „%2“ в записа на въпрос не се чете").arg(what, field);
        return l;
    };
    const QString& question = f[n - 7];
    const QString& answer = f[n - 6];
    const QString& validity = f[n - 5];
    const QString& weight = f[n - 4];
    const QString& seconds = f[n - 3];
    const QString& attempts = f[n - 2];
    const QString& help = f[n - 1];

    const auto qn = numberIn(question, 1, kMaxQuestion);
    if (!qn)
        return fail(QStringLiteral("номерът на въпроса"), question);
    q.question = int(*qn);
    const auto an = numberIn(answer, 0, kMaxAnswer);
    if (!an)
        return fail(QStringLiteral("отговорът"), answer);
    q.answer = int(*an);
    // Validity is two numbers joined by an underscore: the first, in -1..1, goes to validity and
    // the second, in 0..kMaxAnswer, to correctAnswer. For example "1_3" gives 1 and 3.
    const qsizetype underscore = validity.indexOf(QLatin1Char('_'));
    const auto vn =
        underscore < 0 ? std::nullopt : numberIn(QStringView(validity).left(underscore), -1, 1);
    const auto cn = underscore < 0
                        ? std::nullopt
                        : numberIn(QStringView(validity).mid(underscore + 1), 0, kMaxAnswer);
    if (!vn || !cn)
        return fail(QStringLiteral("валидността"), validity);
    q.validity = int(*vn);
    q.correctAnswer = int(*cn);
    bool ok = false;
    q.weight = QStringView(weight).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(q.weight) || std::abs(q.weight) > 1e9)
        return fail(QStringLiteral("тежестта"), weight);
    const auto sn = numberIn(seconds, 0, std::numeric_limits<qint32>::max());
    if (!sn)
        return fail(QStringLiteral("времето"), seconds);
    q.seconds = *sn;
    const auto tn = numberIn(attempts, 0, 65535);
    if (!tn)
        return fail(QStringLiteral("броят опити"), attempts);
    q.attempts = int(*tn);
    const QStringView marks = QStringView(help).trimmed();
    // Help marks are an underscore followed by five digits 0..2, for example "_01200"; the
    // underscore is stripped, which leaves five marks at indexes 0..4.
    bool marksOk = marks.size() == 6 && marks.front() == QLatin1Char('_');
    for (qsizetype i = 1; marksOk && i < marks.size(); ++i)
        marksOk = marks[i] >= QLatin1Char('0') && marks[i] <= QLatin1Char('2');
    if (!marksOk)
        return fail(QStringLiteral("знаците за помощ"), help);
    q.helpMarks = marks.mid(1).toString();
    return l;
}

Line readLineWith(const QString& text, const QString& sep) {
    // A title is recognised from how it starts alone; none of its other fields are read.
    if (text.startsWith(kTitleStart + sep)) {
        Line l;
        l.kind = Line::Title;
        return l;
    }
    const QStringList f = text.split(sep);
    // The order matters: summary and start are matched by their labels before the line is tried as
    // a question record, which any line with enough fields could be.
    if (f.size() >= 2 && f[0].trimmed() == kSummaryLabel)
        return readSummary(f, sep);
    if (isStartShape(f))
        return readStart(f, sep);
    if (f.size() >= kMinFields) {
        Line l = readRecord(f, sep);
        // Eleven fields with neither a question number nor help marks where a record has
        // them may be anything at all.
        const qsizetype n = f.size();
        // A record with a fault is kept as a record, so that its fault is reported, only when
        // field n-7 is a whole number or the last field begins with '_'; otherwise the line counts
        // as Unknown.
        if (l.fault.isEmpty() || signedNumber(f[n - 7]) ||
            f[n - 1].trimmed().startsWith(QLatin1Char('_')))
            return l;
    }
    return Line{};
}

// Tab first: only comma-separated files lose their commas before writing, so a tab in a line
// means a tab-separated file. A comma-separated line with a stray tab in a name still reads
// with commas.
Line readLine(const QString& text) {
    static const QString tab = QStringLiteral("\t");
    static const QString comma = QStringLiteral(",");
    // A line that is Unknown or faulty with tabs but reads cleanly with commas is taken with
    // commas. If neither reading is clean, the tab reading and its fault are kept.
    if (text.contains(QLatin1Char('\t'))) {
        Line l = readLineWith(text, tab);
        if ((l.kind == Line::Unknown || !l.fault.isEmpty()) && text.contains(QLatin1Char(','))) {
            Line c = readLineWith(text, comma);
            if (c.kind != Line::Unknown && c.fault.isEmpty())
                return c;
        }
        return l;
    }
    return readLineWith(text, comma);
}

// Takes one file's lines in order and holds the state that carries between them: start records
// waiting to be paired, the block opened by the latest summary, and the skip flag. finish closes
// any open block and turns the start records still unpaired into runs.
class FileParser {
public:
    explicit FileParser(QString fileName) : m_file(std::move(fileName)) {}

    void line(int number, const QString& text) {
        if (text.trimmed().isEmpty())
            return;
        if (text.size() > kMaxLineLength) {
            problem(number, QStringLiteral("редът е твърде дълъг за запис от файл с резултати"));
            return;
        }
        const Line l = readLine(text);
        // A file counts as results once any of its lines reads as a known kind without a fault.
        if (l.kind != Line::Unknown && l.fault.isEmpty())
            m_result.looksLikeResults = true;
        if (!l.fault.isEmpty()) {
            // An unreadable summary closes the current block and turns on skipping. The question
            // records after it are then dropped without a report each, instead of being attached
            // to an earlier summary.
            if (l.kind == Line::SummaryLine) {
                closeBlock();
                m_skipping = true;
                problem(number, l.fault + QStringLiteral("; записите на въпроси след него са "
                                                         "пропуснати"));
                return;
            }
            if (l.kind == Line::QuestionRecord && m_skipping)
                return;
            problem(number, l.fault);
            return;
        }
        switch (l.kind) {
        case Line::Unknown:
            problem(number, QStringLiteral("редът не е запис от файл с резултати"));
            return;
        case Line::Title:
            closeBlock();
            return;
        case Line::StartRecord:
            closeBlock();
            m_starts.push_back({l.start, number, false});
            return;
        case Line::SummaryLine:
            closeBlock();
            // A new block has no student yet; its first question record sets the student.
            m_block = Block{l.summary, number, {}, {}, false};
            return;
        case Line::QuestionRecord:
            record(number, l.record);
            return;
        }
    }

    FileReading finish() {
        closeBlock();
        for (const PendingStart& s : m_starts) {
            if (s.taken)
                continue;
            RunResult r = runOf(s.start);
            r.line = s.line;
            m_runs.push_back(r);
        }
        // Runs are ordered by the line where they began: the start record when one was paired,
        // else the summary.
        std::stable_sort(m_runs.begin(), m_runs.end(),
                         [](const RunResult& a, const RunResult& b) { return a.line < b.line; });
        m_result.runs = m_runs;
        if (m_dropped > 0)
            m_result.problems.push_back({m_file, 0,
                                         QStringLiteral("още %1 не бяха прочетени")
                                             .arg(countWords(m_dropped, "ред", "реда"))});
        // A file with no good line but some problems is reported only once, as not being a results
        // file, and that report replaces its per-line problems.
        if (!m_result.looksLikeResults && !m_result.problems.isEmpty())
            m_result.problems = {
                {m_file, 0, QStringLiteral("не прилича на файл с резултати и е пропуснат")}};
        return m_result;
    }

private:
    struct PendingStart {
        Start start;
        int line = 0;
        bool taken = false;
    };
    struct Block {
        Summary summary;
        int line = 0;
        Student who;
        QList<QuestionResult> questions;
        bool hasStudent = false;
    };

    void problem(int line, const QString& message) {
        // The first kProblemsPerFile problems are kept; the rest are only counted, and finish
        // reports their number in a single line.
        if (m_problems++ < kProblemsPerFile)
            m_result.problems.push_back({m_file, line, message});
        else
            ++m_dropped;
    }

    RunResult runOf(const Start& s) const {
        RunResult r;
        r.test = s.who.test;
        r.klass = s.who.klass;
        r.number = s.who.number;
        r.name = s.who.name;
        r.date = s.date;
        r.time = s.time;
        r.answerOrder = s.answerOrder;
        r.hasStartRecord = true;
        r.file = m_file;
        return r;
    }

    void record(int number, const Record& rec) {
        if (m_skipping)
            return;
        // A record of another student ends the current block. The record then finds no block and
        // is reported as having no summary before it.
        if (m_block && m_block->hasStudent && !(m_block->who == rec.who))
            closeBlock();
        if (!m_block) {
            problem(number, QStringLiteral("записът на въпрос (%1) няма обобщение пред себе си")
                                .arg(describe(rec.who)));
            return;
        }
        Block& b = *m_block;
        if (!b.hasStudent) {
            b.who = rec.who;
            b.hasStudent = true;
        }
        // A question number that repeats within one run is reported, and the later record is
        // dropped.
        for (const QuestionResult& q : b.questions) {
            if (q.question == rec.q.question) {
                problem(number, QStringLiteral("въпрос %1 е записан втори път в едно изпълнение")
                                    .arg(q.question));
                return;
            }
        }
        b.questions.push_back(rec.q);
    }

    void closeBlock() {
        // Every run boundary ends skipping, whether or not a block is open.
        m_skipping = false;
        if (!m_block)
            return;
        Block b = std::move(*m_block);
        m_block.reset();
        if (!b.hasStudent) {
            problem(b.line, QStringLiteral("обобщението няма записи на въпроси след себе си"));
            return;
        }
        RunResult r;
        PendingStart* start = nullptr;
        // Searching from the end pairs the block with the most recent unused start record of the
        // same student, so two runs of one student in a row each take their own start.
        for (auto it = m_starts.rbegin(); it != m_starts.rend(); ++it) {
            if (!it->taken && it->start.who == b.who) {
                start = &*it;
                break;
            }
        }
        if (start) {
            start->taken = true;
            r = runOf(start->start);
            r.line = start->line;
        } else {
            // Without a start record the run has no date, time or answer order, and it is placed
            // by its summary line.
            r.test = b.who.test;
            r.klass = b.who.klass;
            r.number = b.who.number;
            r.name = b.who.name;
            r.file = m_file;
            r.line = b.line;
        }
        r.finished = true;
        r.percent = b.summary.percent;
        r.grade = b.summary.grade;
        r.questions = std::move(b.questions);
        // Questions are sorted by number, so runs with the same records in a different order still
        // give the same runKey.
        std::stable_sort(r.questions.begin(), r.questions.end(),
                         [](const QuestionResult& x, const QuestionResult& y) {
                             return x.question < y.question;
                         });
        m_runs.push_back(std::move(r));
    }

    QString m_file;
    FileReading m_result;
    QList<RunResult> m_runs;
    QList<PendingStart> m_starts;
    std::optional<Block> m_block;
    bool m_skipping = false; // after a summary that could not be read, up to the next run
    int m_problems = 0;
    int m_dropped = 0;
};

QString decodeContent(const QByteArray& content) {
    // UTF-8 is used only when the byte-order mark is present; anything else is decoded as cp1251.
    if (content.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(content.mid(3));
    return cp1251::decode(content);
}

// Numbers in class sort as numbers, so that 9 comes before 10.
int compareNumbers(const QString& a, const QString& b) {
    // Example: "9" sorts before "10" as numbers, and a number sorts before text that is not one.
    // Equal numbers such as "07" and "7" fall back to comparing the text.
    bool okA = false, okB = false;
    const qint64 x = a.toLongLong(&okA), y = b.toLongLong(&okB);
    if (okA && okB && x != y)
        return x < y ? -1 : 1;
    if (okA != okB)
        return okA ? -1 : 1;
    return a.compare(b);
}

// Runs are ordered by test, class, number, name, date and time, then by file and line, so runs
// that agree on everything else still have a fixed order.
bool runBefore(const RunResult& a, const RunResult& b) {
    if (int c = a.test.compare(b.test))
        return c < 0;
    if (int c = a.klass.compare(b.klass))
        return c < 0;
    if (int c = compareNumbers(a.number, b.number))
        return c < 0;
    if (int c = a.name.compare(b.name))
        return c < 0;
    if (a.date != b.date)
        return a.date < b.date;
    if (a.time != b.time)
        return a.time < b.time;
    if (int c = a.file.compare(b.file))
        return c < 0;
    return a.line < b.line;
}

// Joins the start record's fields with the character 0x1f, so a finished run and the unfinished
// run from the same start share this key.
QString startKey(const RunResult& r) {
    return QStringList{r.test,
                       r.klass,
                       r.number,
                       r.name,
                       r.date.toString(Qt::ISODate),
                       r.time.toString(Qt::ISODate),
                       r.answerOrder}
        .join(QChar(0x1f));
}

// The character 0x1e separates the start part, the finished flag and each question. Weights are
// written with 17 significant digits, so different doubles give different keys.
QString runKey(const RunResult& r) {
    QString key = startKey(r);
    key += QChar(0x1e) + (r.finished ? QStringLiteral("F") : QStringLiteral("U"));
    if (!r.finished)
        return key;
    key += QChar(0x1f) + QString::number(r.percent) + QChar(0x1f) + r.grade;
    for (const QuestionResult& q : r.questions) {
        key += QChar(0x1e);
        key += QStringList{QString::number(q.question),        QString::number(q.answer),
                           QString::number(q.validity),        QString::number(q.correctAnswer),
                           QString::number(q.weight, 'g', 17), QString::number(q.seconds),
                           QString::number(q.attempts),        q.helpMarks}
                   .join(QChar(0x1f));
    }
    return key;
}

void addReading(ResultsCollection& c, FileReading&& reading, const QString& file) {
    ++c.filesRead;
    c.files << file;
    c.problems += reading.problems;
    c.runs += reading.runs;
}

// A first pass collects the start keys of finished runs that have a start record. The second drops
// each unfinished run sharing one of those keys and each run whose full key has already been seen,
// counting both in duplicateRuns.
void settle(ResultsCollection& c) {
    QSet<QString> seen;
    QSet<QString> finishedStarts;
    for (const RunResult& r : c.runs) {
        if (r.finished && r.hasStartRecord)
            finishedStarts.insert(startKey(r));
    }
    QList<RunResult> kept;
    kept.reserve(c.runs.size());
    for (RunResult& r : c.runs) {
        const bool earlierCopy = !r.finished && finishedStarts.contains(startKey(r));
        const QString key = runKey(r);
        // The first copy in reading order is the one kept.
        if (earlierCopy || seen.contains(key)) {
            ++c.duplicateRuns;
            continue;
        }
        seen.insert(key);
        kept.push_back(std::move(r));
    }
    std::stable_sort(kept.begin(), kept.end(), runBefore);
    c.runs = std::move(kept);
}

} // namespace

FileReading readResultsContent(const QByteArray& content, const QString& fileName) {
    const QString text = decodeContent(content);
    FileParser parser(fileName);
    int number = 0;
    qsizetype from = 0;
    // Lines are split on LF with a trailing CR removed, so both kinds of line ending read the
    // same. Every line is numbered, blank ones included, and a final newline adds no empty line.
    while (from < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = text.size();
        QString line = text.mid(from, end - from);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        parser.line(++number, line);
        from = end + 1;
    }
    return parser.finish();
}

QStringList collectResultsFiles(const QStringList& paths, QList<ReadProblem>* problems) {
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // Folders are searched with their subfolders for .csv and .txt files, hidden ones
        // included. The list is then sorted and duplicates are removed, so a file reached twice by
        // the same absolute path is read once.
        if (info.isDir()) {
            QDirIterator it(path, {QStringLiteral("*.csv"), QStringLiteral("*.txt")},
                            QDir::Files | QDir::Readable | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                files << QFileInfo(it.next()).absoluteFilePath();
        } else if (info.exists()) {
            files << info.absoluteFilePath();
        } else if (problems) {
            problems->push_back({path, 0, QStringLiteral("липсва: няма такава папка или файл")});
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

ResultsCollection readResults(const QStringList& paths, const ReadProgress& progress) {
    ResultsCollection c;
    const QStringList files = collectResultsFiles(paths, &c.problems);
    int done = 0;
    for (const QString& path : files) {
        // progress is given the number of files done and the total before each file; a false
        // return stops reading, and the runs read so far are still settled.
        if (progress && !progress(done++, int(files.size()))) {
            c.stopped = true;
            break;
        }
        QFile file(path);
        // The size is checked before the file is opened, so a file over the limit is never read.
        if (file.size() > kMaxResultsFileBytes) {
            c.problems.push_back({path, 0,
                                  QStringLiteral("файлът е по-голям от %1 MB и не е "
                                                 "прочетен")
                                      .arg(kMaxResultsFileBytes / (1024 * 1024))});
            continue;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            c.problems.push_back({path, 0,
                                  QStringLiteral("не може да се прочете: ") +
                                      platform::fileProblem(file, platform::FileAccess::Read)});
            continue;
        }
        addReading(c, readResultsContent(file.readAll(), path), path);
    }
    // The final call reports completion only when reading was not stopped.
    if (progress && !c.stopped)
        progress(done, int(files.size()));
    settle(c);
    return c;
}

// Reads contents already held in memory, each named for its problems and runs, with no size limit
// and no progress calls.
ResultsCollection readResults(const QList<QPair<QString, QByteArray>>& contents) {
    ResultsCollection c;
    for (const auto& [name, content] : contents)
        addReading(c, readResultsContent(content, name), name);
    settle(c);
    return c;
}

} // namespace orvanta::analysis
