/*
 * Keeps what a reading of result files found and narrows its runs to one test, class and day;
 * refresh() recomputes the statistics, the thresholds found beside the results and the chosen
 * question from that narrowing, then sends viewChanged and questionChanged. The words, charts and
 * rich text are all built from m_stats. Question texts come from banks the session holds, looked
 * up by the test code of the runs shown. Export names and CSV files are made from the test, class
 * and day shown.
 */
#include "desk/results_room.h"

#include "analysis/results_export.h"
#include "analysis/results_view.h"
#include "desk/desk_room.h"
#include "desk/desk_session.h"
#include "platform/whole_file.h"
#include "text/count_words.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace orvanta {

using analysis::QuestionStatistics;
using analysis::RunResult;

namespace {

// Shared by histogramWords and gradeWords for when no run of the narrowing finished.
const QString kNoFinishedRuns = QStringLiteral("Няма завършени изпълнения.");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Escaping comes first so that the inserted <br> tags are not escaped too; a bank text of several
// lines keeps its line breaks in rich text.
QString htmlEscaped(const QString& s) {
    return s.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

} // namespace

ResultsRoom::ResultsRoom(DeskSession& session, QObject* parent)
    : QObject(parent), m_session(session) {
    // A bank added or opened only matters when its code matches the test shown, compared trimmed
    // and upper-cased; its question text may now be known.
    auto bankOf = [this](const QString& code) {
        if (code == m_stats.test.trimmed().toUpper())
            emit questionChanged();
    };
    connect(&session, &DeskSession::bankAdded, this, bankOf);
    connect(&session, &DeskSession::openBankChanged, this, bankOf);
    // Configured grades can change which thresholds are drawn, so the view is told.
    connect(&session, &DeskSession::configuredGradesChanged, this, &ResultsRoom::viewChanged);
    // Computes m_stats and m_question from the empty collection, so every getter has a result
    // before the first reading.
    refresh();
}

QString ResultsRoom::takeReading(analysis::ResultsCollection found, const QStringList& paths,
                                 const QList<SourcedBank>& banks) {
    // Cleared on every reading, so the note of an earlier stopped reading does not stay.
    m_readingNote.clear();
    // Banks are told to the session before the zero-file check, so they are known even when no
    // result file was read.
    for (const SourcedBank& b : banks)
        m_session.addBank(b.bank, b.source);
    // With no file read, m_collection, m_paths and the choices are left as they were; only the
    // text to show is returned.
    if (found.filesRead == 0) {
        if (found.stopped) {
            m_readingNote = QStringLiteral("Четенето е спряно, преди да е прочетен файл.");
            return {};
        }
        // A folder that is not there is called missing, not empty.
        QStringList where;
        // Only paths that exist are named as holding no result files; the missing ones are worded
        // by missingPathsText.
        for (const QString& p : paths) {
            if (QFileInfo::exists(p))
                where << QStringLiteral("„%1“").arg(native(p));
        }
        QStringList text;
        if (const QString missing = missingPathsText(paths); !missing.isEmpty())
            text << missing;
        if (!where.isEmpty())
            text << QStringLiteral("В %1 няма файлове с резултати (.CSV, .TXT), които да се "
                                   "прочетат.")
                        .arg(where.join(QStringLiteral(", ")));
        // Problems of files that no longer exist are left out, as their paths were already
        // reported missing.
        for (const analysis::ReadProblem& p : found.problems) {
            if (QFileInfo::exists(p.file))
                text << QStringLiteral("%1: %2").arg(native(p.file), p.message);
        }
        return text.join(u'\n');
    }
    // A reading stopped after some files still shows what it read, with a note counting the files,
    // e.g. "2 файла".
    if (found.stopped)
        m_readingNote = QStringLiteral("Четенето е спряно: показано е прочетеното от %1.")
                            .arg(countWords(found.filesRead, "файл", "файла"));
    m_collection = std::move(found);
    m_paths = paths;
    const QStringList tests = analysis::testsOf(m_collection.runs);
    // The test chosen before is kept when the new runs have it; otherwise the first test, or an
    // empty code when there are no tests.
    if (!tests.contains(m_test))
        m_test = tests.value(0);
    // Reset so that refresh() picks the first question of the new runs.
    m_question = 0;
    emit choicesChanged();
    refresh();
    return {};
}

QString ResultsRoom::readName() const {
    if (m_paths.isEmpty())
        return {};
    const QString first = native(QFileInfo(m_paths.first()).absoluteFilePath());
    // Three paths give "<first> и още 2".
    return m_paths.size() == 1 ? first
                               : QStringLiteral("%1 и още %2").arg(first).arg(m_paths.size() - 1);
}

QList<ResultsRoom::Choice> ResultsRoom::testChoices() const {
    QList<Choice> choices;
    for (const QString& t : analysis::testsOf(m_collection.runs))
        choices << Choice{t.isEmpty() ? QStringLiteral("(без код)") : t, t};
    return choices;
}

QList<ResultsRoom::Choice> ResultsRoom::classChoices() const {
    // The first entry "всички" carries an empty value, which chooseClass takes as every class.
    QList<Choice> choices{{QStringLiteral("всички"), QString()}};
    for (const QString& c : analysis::classesOf(m_collection.runs, m_test))
        choices << Choice{c.isEmpty() ? QStringLiteral("(без клас)") : c, c};
    return choices;
}

QList<ResultsRoom::Choice> ResultsRoom::dateChoices() const {
    // "всички" carries an invalid date, which chooseDate takes as every day.
    QList<Choice> choices{{QStringLiteral("всички"), QDate()}};
    for (const QDate& d : analysis::datesOf(m_collection.runs, m_test))
        choices << Choice{d.toString(QStringLiteral("dd.MM.yyyy")), d};
    return choices;
}

void ResultsRoom::chooseTest(const QString& test) {
    if (test == m_test)
        return;
    m_test = test;
    // A class or day the new test has no runs of would narrow to nothing, so it is dropped.
    if (!analysis::classesOf(m_collection.runs, m_test).contains(m_class))
        m_class.clear();
    if (!analysis::datesOf(m_collection.runs, m_test).contains(m_date))
        m_date = QDate();
    // Only a test change alters the class and date lists, so chooseClass and chooseDate do not
    // send choicesChanged.
    emit choicesChanged();
    refresh();
}

void ResultsRoom::chooseClass(const QString& schoolClass) {
    if (schoolClass == m_class)
        return;
    m_class = schoolClass;
    refresh();
}

void ResultsRoom::chooseDate(const QDate& date) {
    if (date == m_date)
        return;
    m_date = date;
    refresh();
}

void ResultsRoom::refresh() {
    const analysis::RunFilter filter{m_test, m_class, m_date};
    m_stats = analysis::testStatistics(m_test, analysis::filteredRuns(m_collection.runs, filter));
    // The thresholds beside the results are looked up from all runs of the test, not from the
    // narrowed ones.
    m_besideGrades = analysis::configuredGradesBeside(m_collection.runs, m_test);
    // The question chosen before stays chosen, when the narrowed runs still showed it.
    const auto& questions = m_stats.questions;
    // When the chosen question is not among the narrowed statistics, the first question shown is
    // chosen, or 0 when there are none.
    if (std::none_of(questions.cbegin(), questions.cend(),
                     [this](const QuestionStatistics& q) { return q.question == m_question; }))
        m_question = questions.isEmpty() ? 0 : questions.first().question;
    emit viewChanged();
    emit questionChanged();
}

QString ResultsRoom::figuresText() const {
    // Before any file is read the figures line asks the teacher to open results instead.
    if (m_collection.filesRead == 0)
        return QStringLiteral("Отворете папката с файловете с резултати от компютрите в кабинета "
                              "(Ctrl+O) или отделни файлове.");
    QString read = QStringLiteral("Прочетени файлове: %1").arg(m_collection.filesRead);
    if (m_collection.duplicateRuns > 0)
        read += QStringLiteral(" (повторени изпълнения, броени веднъж: %1)")
                    .arg(m_collection.duplicateRuns);
    return read + QStringLiteral(". ") + analysis::figuresLine(m_stats) + QLatin1Char(' ') +
           thresholdsText();
}

// Order of preference: the session's configured grades when their test equals the shown test
// trimmed and upper-cased, then the configuration beside the results, then thresholds worked out
// from the runs' grades. *source is set on each path, cleared on the last.
QList<analysis::GradeThreshold> ResultsRoom::thresholds(QString* source) const {
    const auto& configured = m_session.configuredGrades();
    if (configured && m_stats.test.trimmed().toUpper() == configured->test) {
        if (source)
            *source = configured->source;
        return configured->thresholds;
    }
    if (m_besideGrades) {
        if (source)
            *source = m_besideGrades->source;
        return m_besideGrades->thresholds;
    }
    if (source)
        source->clear();
    return analysis::thresholdsFromRuns(m_stats.grades);
}

QString ResultsRoom::thresholdsText() const {
    if (m_collection.filesRead == 0)
        return {};
    QString source;
    // Called only for its source; the thresholds themselves are not needed here.
    thresholds(&source);
    if (!source.isEmpty())
        return QStringLiteral("Праговете на оценките са от „%1“.").arg(native(source));
    return QStringLiteral("Праговете на оценките не са известни: до резултатите няма "
                          "конфигурационен файл %1.CFG и в „Настройки“ не е отворен. "
                          "Диаграмата показва докъде ги стесняват процентите.")
        .arg(m_stats.test);
}

QList<int> ResultsRoom::finishedPercents() const {
    QList<int> percents;
    for (const RunResult& r : m_stats.runs) {
        if (r.finished)
            percents << r.percent;
    }
    return percents;
}

QString ResultsRoom::histogramWords() const {
    const QList<int> percents = finishedPercents();
    if (percents.isEmpty())
        return kNoFinishedRuns;
    QStringList words;
    const QList<int> counts = analysis::histogramCounts(percents);
    // Bin i covers i·kHistogramBin to (i+1)·kHistogramBin−1, except the last, which is closed at
    // 100 so a full score is counted. Empty bins are left out of the words.
    for (qsizetype i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0)
            words << QStringLiteral("%1–%2 %: %3")
                         .arg(i * analysis::kHistogramBin)
                         .arg(i == counts.size() - 1 ? 100 : (i + 1) * analysis::kHistogramBin - 1)
                         .arg(counts[i]);
    }
    return words.join(QStringLiteral("; "));
}

QString ResultsRoom::gradeWords() const {
    if (m_stats.finishedRuns == 0)
        return kNoFinishedRuns;
    QStringList words;
    for (const analysis::GradeCount& g : m_stats.grades)
        words << QStringLiteral("%1: %2").arg(g.grade).arg(g.runs);
    return words.join(QStringLiteral("; "));
}

void ResultsRoom::chooseQuestion(int q) {
    // No signal when the same question is chosen again.
    if (q == m_question)
        return;
    m_question = q;
    emit questionChanged();
}

const QuestionStatistics* ResultsRoom::chosenQuestion() const {
    for (const QuestionStatistics& q : m_stats.questions) {
        if (q.question == m_question)
            return &q;
    }
    return nullptr;
}

QString ResultsRoom::answerChartTitle() const {
    // The question's number is named only when it is among the statistics shown.
    return m_question > 0 && chosenQuestion()
               ? QStringLiteral("Избрани отговори на въпрос %1").arg(m_question)
               : QStringLiteral("Избрани отговори");
}

QString ResultsRoom::answerWords() const {
    const QuestionStatistics* q = chosenQuestion();
    if (!q)
        return QStringLiteral("Изберете въпрос от таблицата „Въпроси“.");
    QStringList words;
    // At least one answer is listed even when the statistics count no answers; counts are read
    // from answers by a−1.
    for (int a = 1; a <= std::max(1, m_stats.answerCount); ++a)
        words << QStringLiteral("отговор %1: %2%3")
                     .arg(a)
                     .arg(q->answers[size_t(a - 1)])
                     .arg(a == q->correctAnswer ? QStringLiteral(" (верен)") : QString());
    // Those shown the question who did not answer, clamped at 0 when answered exceeds shown.
    words << QStringLiteral("без отговор: %1").arg(std::max(0, q->shown - q->answered));
    return words.join(QStringLiteral("; "));
}

QString ResultsRoom::questionHtml() const {
    const QuestionStatistics* q = chosenQuestion();
    if (!q)
        return {};
    // Facility with one decimal and discrimination with two; a discrimination that could not be
    // computed is given in words.
    QString html = QStringLiteral("<p><b>Въпрос %1</b>: %2 % верни, дискриминация %3")
                       .arg(q->question)
                       .arg(analysis::decimalText(q->facility, 1),
                            q->discrimination ? analysis::decimalText(*q->discrimination, 2)
                                              : QStringLiteral("не може да се изчисли"));
    if (const QString flags = analysis::flagWords(*q); !flags.isEmpty())
        html += QStringLiteral(" – <b>%1</b>").arg(flags.toHtmlEscaped());
    html += QStringLiteral(".</p>");

    const TestBank* bank = m_session.bank(m_stats.test);
    // Without a bank of the test, a default BankQuestion stands in, and bq.known decides the
    // branch below.
    const analysis::BankQuestion bq =
        bank ? analysis::bankQuestion(*bank, m_stats.test, q->question) : analysis::BankQuestion{};
    // When the text is not known, the teacher is told which bank codes the desk has and how to
    // open the one needed.
    if (!bq.known) {
        const QStringList known = m_session.bankCodes();
        return html +
               QStringLiteral("<p><i>Текстът на въпроса не е известен: бюрото познава %1. "
                              "Отворете банката на тест %2 в „Въпроси“ или с бутона „Банка на "
                              "теста…“ тук, за да се вижда.</i></p>")
                   .arg(known.isEmpty()
                            ? QStringLiteral("никоя банка")
                            : QStringLiteral("банките на %1").arg(known.join(QStringLiteral(", "))),
                        m_stats.test.toHtmlEscaped());
    }
    html += QStringLiteral("<p>%1</p><ol>").arg(htmlEscaped(bq.text));
    for (int a = 1; a <= bq.answers.size(); ++a) {
        // Answers beyond kMaxAnswer have no count in the statistics and show as chosen 0 times.
        const int chosen = a <= analysis::kMaxAnswer ? q->answers[size_t(a - 1)] : 0;
        // "път" for exactly one choice, "пъти" for every other count, zero included.
        const QString count = chosen == 1 ? QStringLiteral(" <i>(избран 1 път)</i>")
                                          : QStringLiteral(" <i>(избран %1 пъти)</i>").arg(chosen);
        const QString answer = htmlEscaped(bq.answers[a - 1]);
        html += a == bq.correctAnswer
                    ? QStringLiteral("<li><b>%1</b> – верен%2</li>").arg(answer, count)
                    : QStringLiteral("<li>%1%2</li>").arg(answer, count);
    }
    html += QStringLiteral("</ol>");
    if (const QString source = m_session.bankSource(m_stats.test); !source.isEmpty())
        html +=
            QStringLiteral("<p><i>Текстът е от „%1“.</i></p>").arg(native(source).toHtmlEscaped());
    // A correct answer of 0 from the results gives no warning; otherwise any difference from the
    // bank's right answer is flagged.
    if (q->correctAnswer != 0 && bq.correctAnswer != q->correctAnswer)
        html += QStringLiteral("<p><b>Внимание:</b> в банката верният отговор е %1, а според "
                               "резултатите – %2. Банката може да е променена след теста.</p>")
                    .arg(bq.correctAnswer)
                    .arg(q->correctAnswer);
    return html;
}

analysis::QuestionTexts ResultsRoom::questionTexts() const {
    return analysis::questionTexts(m_session.bank(m_stats.test), m_stats);
}

ResultsRoom::Said ResultsRoom::takeBank(const QString& path) {
    QString why;
    const std::optional<SourcedBank> found = readBankAt(path, &why);
    // A bank that cannot be read is a problem, and the session is not told of it.
    if (!found)
        return {QStringLiteral("Текстовете на въпросите не са взети: %1.").arg(why), true};
    // Added even when it turns out to be of another test, so its texts serve those runs later.
    m_session.addBank(found->bank, found->source);
    const QString code = found->bank.codeName();
    // The mismatch is only reported while results are shown; with none read, any bank is accepted.
    if (m_collection.filesRead > 0 && code != m_stats.test.trimmed().toUpper())
        return {QStringLiteral("Банката в „%1“ е на тест %2, а показаните резултати са на тест "
                               "%3: текстовете им не са от нея.")
                    .arg(native(found->source), code, m_stats.test),
                true};
    return {QStringLiteral("Текстовете на въпросите на тест %1 са от „%2“.")
                .arg(code, native(found->source)),
            false};
}

QList<ResultsRoom::Problem> ResultsRoom::problems() const {
    QList<Problem> rows;
    for (const analysis::ReadProblem& p : m_collection.problems) {
        QString shown = native(p.file);
        for (const QString& opened : m_paths) {
            const QFileInfo info(opened);
            // The trailing '/' keeps a folder "a/b" from matching a file in "a/bc"; the first
            // opened folder that holds the file names it relatively.
            if (info.isDir() && p.file.startsWith(info.absoluteFilePath() + QLatin1Char('/'))) {
                shown = native(QDir(info.absoluteFilePath()).relativeFilePath(p.file));
                break;
            }
        }
        // A line number of 0 or less means the fault is of the whole file and is shown as "—".
        rows << Problem{shown, native(p.file),
                        p.line > 0 ? QString::number(p.line) : QStringLiteral("—"), p.message};
    }
    return rows;
}

QString ResultsRoom::exportName(const QString& suffix) const {
    QString name = m_stats.test.isEmpty() ? QStringLiteral("резултати") : m_stats.test;
    // Characters Windows forbids in file names become '_' in the test part; the class and date are
    // appended after this replacement.
    for (QChar& c : name) {
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    if (!m_class.isEmpty())
        name += QLatin1Char('-') + m_class;
    // The day is written as yyyy-MM-dd, as in "T-7а-2026-03-09".
    if (m_date.isValid())
        name += QLatin1Char('-') + m_date.toString(QStringLiteral("yyyy-MM-dd"));
    return name + suffix;
}

QStringList ResultsRoom::csvFiles(const QString& folder) const {
    // With base "T-7а" the files are "T-7а-ученици.csv" and "T-7а-въпроси.csv".
    const QString base = exportName(QString());
    return {QDir(folder).filePath(base + QStringLiteral("-ученици.csv")),
            QDir(folder).filePath(base + QStringLiteral("-въпроси.csv"))};
}

QStringList ResultsRoom::existingCsvFiles(const QString& folder) const {
    QStringList existing;
    for (const QString& p : csvFiles(folder)) {
        if (QFileInfo::exists(p))
            existing << QFileInfo(p).fileName();
    }
    return existing;
}

QString ResultsRoom::writeCsv(const QString& folder) const {
    const QStringList files = csvFiles(folder);
    QString why;
    // The question file is not written when the runs file fails; why comes from whichever write
    // failed.
    if (!platform::writeWholeFile(files[0], analysis::runsCsv({m_stats}), &why) ||
        !platform::writeWholeFile(files[1], analysis::itemsCsv({m_stats}), &why))
        return QStringLiteral("CSV файловете не са записани в „%1“: %2.").arg(native(folder), why);
    return {};
}

} // namespace orvanta
