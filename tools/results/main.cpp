// The results tool: reads the results files of a class (from many computers, copies and all),
// prints a short summary, and writes the runs and the question figures as CSV, as a spreadsheet
// workbook and as a printable PDF report.

#include "about.h"
#include "analysis/grade_thresholds.h"
#include "analysis/results_export.h"
#include "analysis/results_reader.h"
#include "analysis/results_statistics.h"
#include "analysis/results_view.h"
#include "desk/bank_sources.h"
#include "platform/whole_file.h"
#include "report_results.h"
#include "results_workbook.h"
#include "text/count_words.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <memory>
#include <optional>

#include "../console.h"

using namespace orvanta;
using namespace orvanta::analysis;
using orvanta::tools::err;
using orvanta::tools::out;

namespace {

// The same text serves about::answer, `--help` and the messages for wrong arguments.
const char kUsage[] =
    "Употреба:\n"
    "  orvanta-results ПЪТ... [--runs ИЗПЪЛНЕНИЯ.csv] [--items ВЪПРОСИ.csv]\n"
    "                  [--xlsx КНИГА.xlsx] [--pdf ОТЧЕТ.pdf] [--config ТЕСТ.CFG]\n"
    "\n"
    "Чете файловете с резултати (.CSV и .TXT) в дадените папки (и в подпапките им) или\n"
    "дадените файлове, например събрани от всички компютри в кабинета, и показва кратък\n"
    "обзор на всеки тест. Едно и също изпълнение, копирано два пъти, се брои веднъж;\n"
    "започнато, но незавършено изпълнение се показва, но не влиза в статистиката.\n"
    "Когато в папките има банката на теста (папка с bank.json) или програмата с теста,\n"
    "отчетът и работната книга дават текстовете на въпросите и отговорите им.\n"
    "\n"
    "  --runs ФАЙЛ     записва изпълненията като CSV (UTF-8): test, file, class, number,\n"
    "                  name, date, time, percent, grade, shown, seconds, finished;\n"
    "                  датите са във вида гггг-мм-дд\n"
    "  --items ФАЙЛ    записва данните за всеки въпрос като CSV (UTF-8): test, question,\n"
    "                  shown, answered, correct, facility, discrimination, mean_seconds,\n"
    "                  help_viewed, answer_1..answer_6\n"
    "  --xlsx ФАЙЛ     записва работна книга за Excel и LibreOffice: листове „Ученици“,\n"
    "                  „Въпроси“, „Оценки“ (с диаграми) и „Тест“; при няколко теста\n"
    "                  всеки има свои четири листа, с кода на теста в имената им\n"
    "  --pdf ФАЙЛ      записва отчет за печат (A4, PDF)\n"
    "  --config ФАЙЛ   конфигурационният файл на теста: праговете на оценките в отчета се\n"
    "                  вземат от него; без него – от файла ТЕСТ.CFG до резултатите (този,\n"
    "                  който е чела програмата), а без такъв се показва докъде ги\n"
    "                  стесняват процентите\n"
    "  --help          показва това описание\n";

// Filled by parse(). Every argument not starting with "--" is a path, each of the five file
// options holds one file name, and help records `--help` or `-h`.
struct Options {
    QStringList paths;
    QString runs, items, xlsx, pdf, config;
    bool help = false;
};

// The options, or a message naming what is wrong.
std::optional<Options> parse(const QStringList& args, QString* error) {
    Options o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
            continue;
        }
        if (!a.startsWith(QLatin1String("--"))) {
            o.paths << a;
            continue;
        }
        // Both "--runs FILE" and "--runs=FILE" are accepted. Only an '=' after the first character
        // splits the argument, and the split is at the first '='.
        QString name = a, value;
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        const bool inlineValue = eq > 0;
        if (inlineValue) {
            name = a.left(eq);
            value = a.mid(eq + 1);
        }
        // Each option name maps to one field, so when an option is repeated the later value
        // replaces the earlier one.
        QString* target = name == QLatin1String("--runs")     ? &o.runs
                          : name == QLatin1String("--items")  ? &o.items
                          : name == QLatin1String("--xlsx")   ? &o.xlsx
                          : name == QLatin1String("--pdf")    ? &o.pdf
                          : name == QLatin1String("--config") ? &o.config
                                                              : nullptr;
        // The message names the whole argument, value included, so "--xlxs=book.xlsx" is shown as
        // it was typed.
        if (!target) {
            *error = QStringLiteral("непознат параметър %1").arg(a);
            return std::nullopt;
        }
        if (!inlineValue) {
            // An option name that comes last has no following argument to take as its value.
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("след %1 трябва да има име на файл").arg(a);
                return std::nullopt;
            }
            value = args[++i];
        }
        // This catches "--runs=" and an empty argument after the name, so no output is aimed at a
        // file with no name.
        if (value.isEmpty()) {
            *error = QStringLiteral("след %1 трябва да има име на файл").arg(name);
            return std::nullopt;
        }
        *target = value;
    }
    return o;
}

bool save(const QString& path, const QByteArray& bytes) {
    QString why;
    if (!platform::writeWholeFile(path, bytes, &why)) {
        err() << path << ": не може да се запише: " << why << '\n';
        return false;
    }
    return true;
}

// The grades of a test: those of --config when it is of the test, else those of its .CFG
// beside its results.
std::optional<ConfiguredGrades> gradesOf(const ResultsCollection& c, const QString& test,
                                         const std::optional<ConfiguredGrades>& given) {
    // The result's test name is trimmed and upper-cased before it is compared, so case and stray
    // spaces in the results do not stop a match with --config. Otherwise the grades are looked for
    // beside the runs of that test.
    if (given && test.trimmed().toUpper() == given->test)
        return given;
    return configuredGradesBeside(c.runs, test);
}

// The counts that Cronbach's alpha rests on are printed whether or not alpha could be computed, so
// a missing value can be traced to too few runs or shared questions.
QString alphaBase(const TestStatistics& t) {
    return countWords(t.alphaRuns, "изпълнение", "изпълнения") + QStringLiteral(", ") +
           countWords(t.alphaQuestions, "общ въпрос", "общи въпроса");
}

void printSummary(const ResultsCollection& c, const QList<TestStatistics>& tests,
                  const std::optional<ConfiguredGrades>& given) {
    out() << "Прочетени файлове: " << c.filesRead << "; изпълнения: " << c.runs.size();
    // Copied runs are counted once. They are mentioned only when there are some.
    if (c.duplicateRuns > 0)
        out() << " (още " << c.duplicateRuns << " повторени в копия, броени веднъж)";
    out() << ".\n";
    for (const TestStatistics& t : tests) {
        out() << "\nТест " << t.test << ": завършени изпълнения " << t.finishedRuns
              << ", незавършени " << t.unfinishedRuns << '\n';
        // The mean, median and standard deviation are printed together, and only when the
        // statistics give a mean.
        if (t.meanPercent)
            out() << "  Процент успеваемост: среден " << decimalText(*t.meanPercent, 1)
                  << ", медиана " << decimalText(*t.medianPercent, 1) << ", стандартно отклонение "
                  << decimalText(*t.sdPercent, 1) << '\n';
        if (!t.grades.isEmpty()) {
            QStringList grades;
            for (const GradeCount& g : t.grades)
                grades << QStringLiteral("%1 – %2").arg(g.grade).arg(g.runs);
            out() << "  Оценки: " << grades.join(QStringLiteral("; ")) << '\n';
        }
        // The source of the thresholds is named for each test, because one test may take them from
        // --config and another from its own .CFG.
        if (const auto grades = gradesOf(c, t.test, given))
            out() << "  Прагове на оценките: от " << QDir::toNativeSeparators(grades->source)
                  << '\n';
        else
            out() << "  Прагове на оценките: не са известни (до резултатите няма " << t.test
                  << ".CFG; --config ФАЙЛ ги дава)\n";
        if (t.alpha)
            out() << "  Надеждност (алфа на Кронбах, KR-20): " << decimalText(*t.alpha, 2) << " ("
                  << alphaBase(t) << ")\n";
        else
            out() << "  Надеждност (алфа на Кронбах, KR-20): не може да се изчисли ("
                  << alphaBase(t) << ")\n";
        QStringList flagged;
        for (const QuestionStatistics& q : t.questions) {
            // flagWords gives an empty text for a question with nothing to review. Each flagged
            // question is listed as its number with the reasons in brackets.
            if (const QString why = flagWords(q); !why.isEmpty())
                flagged << QStringLiteral("%1 (%2)").arg(q.question).arg(why);
        }
        // A test with no question figures gets no review line at all. Otherwise the line says
        // there are none when nothing is flagged.
        if (!t.questions.isEmpty())
            out() << "  Въпроси за преглед: "
                  << (flagged.isEmpty() ? QStringLiteral("няма")
                                        : flagged.join(QStringLiteral("; ")))
                  << '\n';
    }
}

int run(const Options& o) {
    std::optional<ConfiguredGrades> config;
    // --config is read before any results, so a wrong file stops the run before any reading or
    // output.
    if (!o.config.isEmpty()) {
        QString why;
        config = readConfiguredGrades(o.config, &why);
        if (!config) {
            err() << why << '\n';
            return 1;
        }
    }

    const ResultsCollection c = readResults(o.paths);
    for (const ReadProblem& p : c.problems) {
        err() << p.file;
        // A line number of 0 or less means the problem concerns the file as a whole.
        if (p.line > 0)
            err() << ':' << p.line;
        err() << ": " << p.message << '\n';
    }
    err().flush(); // before the summary, in the order they were found
    // Problems are printed even when no file could be read. Only that case ends with exit code 1
    // before the summary.
    if (c.filesRead == 0) {
        err() << "Не е прочетен нито един файл с резултати.\n";
        return 1;
    }
    const QList<TestStatistics> tests = statisticsByTest(c.runs);
    printSummary(c, tests, config);
    // The questions' texts, from the banks of the tests beside their results.
    QHash<QString, QuestionTexts> texts;
    // Banks are looked for beside the given paths for the tests present in the runs. A bank gives
    // texts to each test whose trimmed, upper-cased name equals its code name, and the texts are
    // keyed by the test name as written in the results.
    for (const SourcedBank& b : banksBeside(o.paths, testsOf(c.runs))) {
        for (const TestStatistics& t : tests) {
            if (t.test.trimmed().toUpper() == b.bank.codeName()) {
                texts.insert(t.test, questionTexts(&b.bank, t));
                out() << "Текстовете на въпросите на тест " << t.test << ": от "
                      << QDir::toNativeSeparators(b.source) << '\n';
            }
        }
    }

    bool ok = true;
    // save() runs before "&& ok" is looked at, so every requested output is attempted even after
    // an earlier one failed. ok ends false if any of them failed.
    if (!o.runs.isEmpty())
        ok = save(o.runs, runsCsv(tests)) && ok;
    if (!o.items.isEmpty())
        ok = save(o.items, itemsCsv(tests)) && ok;
    if (!o.xlsx.isEmpty()) {
        // The workbook gets the statistics, the question texts, the files read, the duplicate and
        // problem counts, and the time of writing.
        const QString why = xlsx::writeResultsWorkbook(
            o.xlsx, {tests, texts, c.files, c.duplicateRuns, int(c.problems.size()),
                     QDateTime::currentDateTime()});
        if (!why.isEmpty()) {
            err() << o.xlsx << ": " << why << '\n';
            ok = false;
        }
    }
    if (!o.pdf.isEmpty()) {
        QList<gui::ReportTest> report = gui::reportTests(tests);
        bool used = false;
        for (gui::ReportTest& r : report) {
            // A test whose bank was not found gets empty texts. Thresholds and their source are
            // set only when gradesOf finds grades for the test.
            r.texts = texts.value(r.stats.test);
            if (const auto grades = gradesOf(c, r.stats.test, config)) {
                r.thresholds = grades->thresholds;
                r.thresholdsSource = QDir::toNativeSeparators(grades->source);
                // used becomes true when at least one test took its grades from --config rather
                // than from a .CFG beside its results.
                used = used || grades == config;
            }
        }
        // A --config that matches no test is only a warning. It does not change the exit code.
        if (config && !used)
            err() << o.config << ": конфигурацията е на тест " << config->test
                  << ", а в резултатите няма такъв; праговете в отчета са по процентите\n";
        const QString why = gui::writeResultsReport(
            o.pdf, report,
            {QDateTime::currentDateTime(), c.filesRead, c.duplicateRuns, int(c.problems.size())});
        if (!why.isEmpty()) {
            err() << o.pdf << ": " << why << '\n';
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto code = about::answer(argc, argv, "orvanta-results", kUsage))
        return *code;
    // Drawing the report needs fonts and so a GUI application, but never a screen.
    bool pdf = false;
    // The raw argv is scanned because the kind of application must be chosen before one exists to
    // give the arguments. Any argument starting with --pdf counts, in either form.
    for (int i = 1; i < argc; ++i)
        pdf = pdf || QByteArray(argv[i]).startsWith("--pdf");
    // A platform the user has set is kept. Otherwise a windowless one is chosen, so the report can
    // be drawn without a display.
    if (pdf && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
#ifdef Q_OS_WIN
        // The Windows build carries the minimal platform, which reads the system's fonts.
        qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    }
    // Only drawing the PDF needs the GUI application; every other run uses the core one.
    std::unique_ptr<QCoreApplication> app(pdf ? new QGuiApplication(argc, argv)
                                              : new QCoreApplication(argc, argv));

    QString error;
    const std::optional<Options> o = parse(app->arguments().mid(1), &error);
    if (!o) {
        // Parse errors and missing paths give exit code 2 with the usage. --help gives 0 only when
        // parsing succeeded, because an unknown option is reported first.
        err() << "orvanta-results: " << error << "\n\n" << kUsage;
        return 2;
    }
    if (o->help) {
        out() << kUsage;
        return 0;
    }
    if (o->paths.isEmpty()) {
        err() << "orvanta-results: не е дадена папка или файл с резултати\n\n" << kUsage;
        return 2;
    }
    return run(*o);
}
