/*
 * Writes test statistics into an xlsx workbook through libxlsxwriter. Each test gets four sheets:
 * its runs, its questions, its grades with two charts, and a summary. The sheet names come from
 * sheetNames. Book owns the workbook and hands out cell formats cached by shape and fill. Sheet
 * writes cells and records the widest value per column, and finish() turns those records into
 * widths, so it comes after a sheet's last cell. writeResultsWorkbook fills a temporary file and
 * renames it over the target, and returns an empty string or the teacher's message.
 */
#include "results_workbook.h"

#include "analysis/results_view.h"
#include "platform/file_problem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <xlsxwriter.h>

namespace orvanta::xlsx {

using analysis::GradeCount;
using analysis::QuestionStatistics;
using analysis::RunResult;
using analysis::TestStatistics;

namespace {

// Percentages in bars of 5 points, as the desk's histogram draws them: 0–4, …, 95–100.
constexpr int kBin = 5;
// Twenty bars, the last one also taking 100.
constexpr int kBins = 100 / kBin;

// Indexed by position: runs, questions, grades, test summary; the summary title alone names the
// sheet of a workbook with no test.
const std::array<QString, 4> kSheetTitles = {QStringLiteral("Ученици"), QStringLiteral("Въпроси"),
                                             QStringLiteral("Оценки"), QStringLiteral("Тест")};

// How a cell shows its value.
enum class Shape {
    Text,
    Whole,
    Percent,
    Percent1,
    Decimal1,
    Decimal2,
    Decimal3,
    Date,
    Time,
    DateTime,
    Header
};
// The background of a cell: none, a question to look at again, a run that never finished.
enum class Fill { None, Flagged, Unfinished };

// Text and Header give no format string, so the cell keeps the general format and format() skips
// format_set_num_format.
const char* numberFormat(Shape s) {
    switch (s) {
    case Shape::Whole:
        return "0";
    case Shape::Percent:
        return "0%";
    case Shape::Percent1:
        return "0.0%";
    case Shape::Decimal1:
        return "0.0";
    case Shape::Decimal2:
        return "0.00";
    case Shape::Decimal3:
        return "0.000";
    case Shape::Date:
        return "dd.mm.yyyy";
    case Shape::Time:
        return "hh:mm:ss";
    case Shape::DateTime:
        return "dd.mm.yyyy hh:mm";
    case Shape::Text:
    case Shape::Header:
        break;
    }
    return nullptr;
}

// Roughly how many characters of the default font a cell shows, for the column widths.
// What the library reports, in the teacher's words: its own are English.
QString bookProblem(lxw_error e) {
    switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("не стигна паметта");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("файлът не може да се създаде");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("временният файл за записа не може да се създаде или прочете "
                              "(пълен ли е дискът?)");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("грешка при записа (пълен ли е дискът?)");
    default:
        return QStringLiteral("библиотеката за работни книги спря с грешка %1").arg(int(e));
    }
}

// Dates and times count the fixed length of their format string: "dd.mm.yyyy" is 10, "hh:mm:ss" 8,
// "dd.mm.yyyy hh:mm" 16; other shapes count the text's length.
int shownLength(Shape s, const QString& text) {
    switch (s) {
    case Shape::Date:
        return 10;
    case Shape::Time:
        return 8;
    case Shape::DateTime:
        return 16;
    default:
        return int(text.size());
    }
}

// libxlsxwriter takes UTF-8; callers pass constData() of the returned temporary, which lives until
// the end of the calling expression.
QByteArray utf8(const QString& s) {
    return s.toUtf8();
}

class Sheet;

class Book {
public:
    // workbook_new yields null when it cannot start; writeResultsWorkbook checks get() before any
    // use.
    explicit Book(const QString& path)
        : m_book(workbook_new(QFile::encodeName(QDir::toNativeSeparators(path)).constData())) {}
    ~Book() {
        // A workbook not closed on purpose (a failure on the way) is still freed.
        if (m_book)
            workbook_close(m_book);
    }
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    lxw_workbook* get() const { return m_book; }

    // Fill has three values, so eight per shape keeps keys apart: Percent (2) with Flagged (1)
    // gives 17. Each combination is added to the workbook once and reused.
    lxw_format* format(Shape shape, Fill fill) {
        const int key = int(shape) * 8 + int(fill);
        if (lxw_format* f = m_formats.value(key))
            return f;
        lxw_format* f = workbook_add_format(m_book);
        if (const char* nf = numberFormat(shape))
            format_set_num_format(f, nf);
        if (shape == Shape::Header) {
            format_set_bold(f);
            // libxlsxwriter colours are 0xRRGGBB.
            format_set_bg_color(f, 0xE4E9F0);
            format_set_bottom(f, LXW_BORDER_THIN);
            format_set_text_wrap(f);
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        }
        // Questions to look at are marked by a background; unfinished runs only by grey text.
        if (fill == Fill::Flagged)
            format_set_bg_color(f, 0xFFE9A8);
        else if (fill == Fill::Unfinished)
            format_set_font_color(f, 0x707070);
        m_formats.insert(key, f);
        return f;
    }

    // Closes the file; empty or what went wrong.
    QString close() {
        // Nulled after closing so the destructor does not close the workbook a second time.
        const lxw_error e = workbook_close(m_book);
        m_book = nullptr;
        return e == LXW_NO_ERROR ? QString() : bookProblem(e);
    }

private:
    lxw_workbook* m_book = nullptr;
    QMap<int, lxw_format*> m_formats;
};

// A worksheet written row by row, keeping the widths its columns need.
class Sheet {
public:
    // m_name is declared before m_sheet, so the UTF-8 name exists when workbook_add_worksheet
    // reads it; name() serves later as the sheet reference for chart ranges.
    Sheet(Book& book, const QString& name)
        : m_book(book), m_name(utf8(name)),
          m_sheet(workbook_add_worksheet(book.get(), m_name.constData())) {}

    lxw_worksheet* get() const { return m_sheet; }
    const char* name() const { return m_name.constData(); }

    // Headers sit in row 0. Example: a 6-letter title asks for int(6.6) + 3 = 9 characters.
    void header(int col, const QString& title) {
        worksheet_write_string(m_sheet, 0, lxw_col_t(col), utf8(title).constData(),
                               m_book.format(Shape::Header, Fill::None));
        // Bold, and a little room for the filter's button.
        fit(col, int(title.size() * 1.1) + 3);
    }
    void headers(const QStringList& titles, int firstCol = 0) {
        for (int i = 0; i < int(titles.size()); ++i)
            header(firstCol + i, titles[i]);
    }

    void text(int row, int col, const QString& value, Fill fill = Fill::None) {
        // An empty value is written as a formatted blank, so a flagged or unfinished row stays
        // coloured across it.
        if (value.isEmpty()) {
            blank(row, col, Shape::Text, fill);
            return;
        }
        worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(col), utf8(value).constData(),
                               m_book.format(Shape::Text, fill));
        fit(col, shownLength(Shape::Text, value));
    }
    void number(int row, int col, double value, Shape shape, Fill fill = Fill::None) {
        worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(col), value,
                               m_book.format(shape, fill));
        // Percent cells store fractions, so the width counts the value as shown. Example: 0.875 as
        // Percent1 reads "87.5", 4 characters plus 1 for the sign.
        const double shown =
            shape == Shape::Percent || shape == Shape::Percent1 ? value * 100 : value;
        const int decimals = shape == Shape::Decimal3                               ? 3
                             : shape == Shape::Decimal2                             ? 2
                             : shape == Shape::Decimal1 || shape == Shape::Percent1 ? 1
                                                                                    : 0;
        fit(col, int(QString::number(shown, 'f', decimals).size()) + 1);
    }
    // An empty cell that still has its column's format.
    void blank(int row, int col, Shape shape, Fill fill = Fill::None) {
        worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(col), m_book.format(shape, fill));
    }
    void moment(int row, int col, const QDate& date, const QTime& time, Shape shape,
                Fill fill = Fill::None) {
        // Zeroed first: a Time cell keeps a zero date, and a Date cell keeps a zero time.
        lxw_datetime dt{};
        if (shape != Shape::Time) {
            dt.year = date.year();
            dt.month = date.month();
            dt.day = date.day();
        }
        if (shape != Shape::Date) {
            dt.hour = time.hour();
            dt.min = time.minute();
            dt.sec = time.second();
        }
        worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(col), &dt,
                                 m_book.format(shape, fill));
        fit(col, shownLength(shape, QString()) + 1);
    }

    // The header row frozen, the filter over columns first..last of rows 0..lastRow, and the
    // widths the columns need.
    void finish(int firstFilterCol, int lastFilterCol, int lastRow) {
        // Keeps header row 0 in view while scrolling.
        worksheet_freeze_panes(m_sheet, 1, 0);
        // Printed from the spreadsheet: A4 across, one page wide, the header on every page.
        worksheet_set_paper(m_sheet, 9);
        worksheet_set_landscape(m_sheet);
        // One page wide, and as many pages tall as needed.
        worksheet_fit_to_pages(m_sheet, 1, 0);
        worksheet_repeat_rows(m_sheet, 0, 0);
        // lastRow clamped to 0, so a sheet with no data rows filters the header alone.
        worksheet_autofilter(m_sheet, 0, lxw_col_t(firstFilterCol), lxw_row_t(std::max(lastRow, 0)),
                             lxw_col_t(lastFilterCol));
        // Characters are widened by a tenth plus one and clamped to 6..60: 20 characters give 23,
        // and 100 give 60.
        for (auto it = m_widths.cbegin(); it != m_widths.cend(); ++it) {
            worksheet_set_column(m_sheet, lxw_col_t(it.key()), lxw_col_t(it.key()),
                                 std::clamp(it.value() * 1.1 + 1, 6.0, 60.0), nullptr);
        }
    }

private:
    // Keeps the widest value seen per column.
    void fit(int col, int chars) { m_widths[col] = std::max(m_widths.value(col), chars); }

    // A reference to its Book, so a Sheet must go before the Book it writes into.
    Book& m_book;
    QByteArray m_name;
    lxw_worksheet* m_sheet;
    QMap<int, int> m_widths;
};

// A number of a class register, as a number when it is one.
void classNumber(Sheet& s, int row, int col, const QString& number, Fill fill) {
    // Spaces are trimmed first: "12 " becomes the number 12, while "12а" stays text.
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    if (ok)
        s.number(row, col, n, Shape::Whole, fill);
    else
        s.text(row, col, number, fill);
}

void runsSheet(Sheet& s, const TestStatistics& t) {
    s.headers({QStringLiteral("Тест"), QStringLiteral("Файл"), QStringLiteral("Клас"),
               QStringLiteral("№ в клас"), QStringLiteral("Име"), QStringLiteral("Дата"),
               QStringLiteral("Час"), QStringLiteral("Процент"), QStringLiteral("Оценка"),
               QStringLiteral("Показани въпроси"), QStringLiteral("Време (s)"),
               QStringLiteral("Завършен")});
    // Row 0 holds the headers, so data starts at row 1.
    int row = 0;
    for (const RunResult& r : t.runs) {
        ++row;
        const Fill fill = r.finished ? Fill::None : Fill::Unfinished;
        s.text(row, 0, r.test, fill);
        s.text(row, 1, QDir::toNativeSeparators(r.file), fill);
        s.text(row, 2, r.klass, fill);
        classNumber(s, row, 3, r.number, fill);
        s.text(row, 4, r.name, fill);
        // A run without a valid date or time leaves that cell empty.
        if (r.date.isValid())
            s.moment(row, 5, r.date, {}, Shape::Date, fill);
        if (r.time.isValid())
            s.moment(row, 6, {}, r.time, Shape::Time, fill);
        // Unfinished runs leave the percent, grade, question count and time empty.
        if (r.finished) {
            // The percent is stored as a fraction, since the 0% format multiplies by 100.
            s.number(row, 7, r.percent / 100.0, Shape::Percent, fill);
            s.text(row, 8, r.grade, fill);
            s.number(row, 9, r.shownCount(), Shape::Whole, fill);
            s.number(row, 10, double(r.totalSeconds()), Shape::Whole, fill);
        }
        s.text(row, 11, r.finished ? QStringLiteral("да") : QStringLiteral("не"), fill);
    }
    s.finish(0, 11, row);
}

// A question's answers on one line, the right one marked: "1. 10 см; 2. 5 см (верен)".
QString answersLine(const analysis::BankQuestion& q) {
    QStringList answers;
    // Answers are numbered from 1, the same numbering correctAnswer uses.
    for (int a = 1; a <= q.answers.size(); ++a)
        answers << QStringLiteral("%1. %2%3")
                       .arg(a)
                       .arg(q.answers[a - 1].simplified(),
                            a == q.correctAnswer ? QStringLiteral(" (верен)") : QString());
    return answers.join(QStringLiteral("; "));
}

void itemsSheet(Sheet& s, const TestStatistics& t, const analysis::QuestionTexts& texts) {
    QStringList titles{QStringLiteral("Тест"),
                       QStringLiteral("Въпрос"),
                       QStringLiteral("Показан"),
                       QStringLiteral("Отговорен"),
                       QStringLiteral("Верни"),
                       QStringLiteral("% верни"),
                       QStringLiteral("Дискриминация"),
                       QStringLiteral("Ср. време (s)"),
                       QStringLiteral("Помощни текстове")};
    for (int a = 1; a <= analysis::kMaxAnswer; ++a)
        titles << QStringLiteral("Отговор %1").arg(a);
    titles << QStringLiteral("Бележка");
    // The note column is fixed before the text columns are appended: with five answer columns,
    // 9..13, it is column 14.
    const int noteCol = int(titles.size()) - 1;
    // The question text columns exist only when the bank's texts were supplied for this test.
    if (!texts.isEmpty())
        titles << QStringLiteral("Текст на въпроса") << QStringLiteral("Отговори");
    s.headers(titles);
    int row = 0;
    for (const QuestionStatistics& q : t.questions) {
        ++row;
        const QString words = analysis::flagWords(q);
        const Fill fill = words.isEmpty() ? Fill::None : Fill::Flagged;
        s.text(row, 0, t.test, fill);
        s.number(row, 1, q.question, Shape::Whole, fill);
        s.number(row, 2, q.shown, Shape::Whole, fill);
        s.number(row, 3, q.answered, Shape::Whole, fill);
        s.number(row, 4, q.correct, Shape::Whole, fill);
        s.number(row, 5, q.facility / 100.0, Shape::Percent1, fill);
        // No discrimination value gives a formatted blank, not zero.
        if (q.discrimination)
            s.number(row, 6, *q.discrimination, Shape::Decimal3, fill);
        else
            s.blank(row, 6, Shape::Decimal3, fill);
        s.number(row, 7, q.meanSeconds, Shape::Decimal1, fill);
        s.number(row, 8, q.helpViewed, Shape::Whole, fill);
        for (int a = 0; a < analysis::kMaxAnswer; ++a)
            s.number(row, 9 + a, q.answers[size_t(a)], Shape::Whole, fill);
        s.text(row, noteCol, words, fill);
        // A question missing from the texts leaves both text cells unwritten.
        if (const auto w = texts.constFind(q.question); w != texts.constEnd()) {
            s.text(row, noteCol + 1, w->text.simplified(), fill);
            s.text(row, noteCol + 2, answersLine(*w), fill);
        }
    }
    s.finish(0, int(titles.size()) - 1, row);
}

// bin 3 gives "15–19"; the last, 19, gives "95–100".
QString binLabel(int bin) {
    const int low = bin * kBin;
    return QStringLiteral("%1–%2").arg(low).arg(bin == kBins - 1 ? 100 : low + kBin - 1);
}

void noLegend(lxw_chart* chart) {
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
}

// Counts of a small class step by whole runs, never by halves.
void wholeSteps(lxw_chart_axis* axis, int most) {
    // Only for counts up to 10; larger axes keep the spreadsheet's own steps.
    if (most <= 10)
        chart_axis_set_major_unit(axis, 1);
}

void gradesSheet(Book& book, Sheet& s, const TestStatistics& t) {
    // The grades in columns A..E, the histogram in G..H, the charts to their right.
    s.headers({QStringLiteral("Оценка"), QStringLiteral("Брой"), QStringLiteral("Дял"),
               QStringLiteral("Най-нисък процент"), QStringLiteral("Най-висок процент")});
    // Starts at column 6 (G), leaving F as a gap between the two tables.
    s.headers({QStringLiteral("Процент успеваемост"), QStringLiteral("Брой изпълнения")}, 6);
    int row = 0;
    int mostRuns = 0;
    for (const GradeCount& g : t.grades) {
        ++row;
        mostRuns = std::max(mostRuns, g.runs);
        s.text(row, 0, g.grade.isEmpty() ? QStringLiteral("(без оценка)") : g.grade);
        s.number(row, 1, g.runs, Shape::Whole);
        // With no finished runs the divisor is 1, not 0.
        s.number(row, 2, double(g.runs) / std::max(1, t.finishedRuns), Shape::Percent);
        s.number(row, 3, g.lowestPercent / 100.0, Shape::Percent);
        s.number(row, 4, g.highestPercent / 100.0, Shape::Percent);
    }
    const int gradeRows = row;

    std::array<int, kBins> counts{};
    for (const RunResult& r : t.runs) {
        if (r.finished)
            ++counts[size_t(std::min(std::clamp(r.percent, 0, 100) / kBin, kBins - 1))];
    }
    // All twenty rows are written, zeros included, so the histogram shows every bar.
    for (int b = 0; b < kBins; ++b) {
        s.text(b + 1, 6, binLabel(b));
        s.number(b + 1, 7, counts[size_t(b)], Shape::Whole);
    }
    // The filter covers the grade table only; the widths include the histogram columns too, since
    // fit() recorded them.
    s.finish(0, 4, gradeRows);

    // With no grades the range would run from row 1 to row 0, so this chart is left out.
    if (gradeRows > 0) {
        lxw_chart* chart = workbook_add_chart(book.get(), LXW_CHART_BAR);
        lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
        // Grade names from column A, rows 1..gradeRows; counts from column B.
        chart_series_set_categories(series, s.name(), 1, 0, lxw_row_t(gradeRows), 0);
        chart_series_set_values(series, s.name(), 1, 1, lxw_row_t(gradeRows), 1);
        chart_series_set_name(series, "Брой");
        chart_series_set_labels(series);
        chart_title_set_name(chart, "Оценки");
        // A bar chart lies on its side: its values run along the x axis.
        chart_axis_set_name(chart->x_axis, "Брой изпълнения");
        chart_axis_set_min(chart->x_axis, 0);
        wholeSteps(chart->x_axis, mostRuns);
        noLegend(chart);
        // At J2; the histogram goes at J18, below it.
        worksheet_insert_chart(s.get(), 1, 9, chart);
    }
    lxw_chart* chart = workbook_add_chart(book.get(), LXW_CHART_COLUMN);
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    // Bin labels from G2..G21, counts from H2..H21.
    chart_series_set_categories(series, s.name(), 1, 6, kBins, 6);
    chart_series_set_values(series, s.name(), 1, 7, kBins, 7);
    chart_series_set_name(series, "Брой изпълнения");
    chart_set_series_gap(chart, 15);
    chart_title_set_name(chart, "Разпределение на процентите");
    chart_axis_set_name(chart->x_axis, "Процент успеваемост");
    chart_axis_set_name(chart->y_axis, "Брой изпълнения");
    chart_axis_set_min(chart->y_axis, 0);
    // counts holds twenty entries, so max_element always finds one.
    wholeSteps(chart->y_axis, *std::max_element(counts.cbegin(), counts.cend()));
    noLegend(chart);
    worksheet_insert_chart(s.get(), 17, 9, chart);
}

void testSheet(Sheet& s, const TestStatistics& t, const WorkbookSource& source) {
    s.headers({QStringLiteral("Показател"), QStringLiteral("Стойност")});
    s.headers({QStringLiteral("Прочетен файл"), QStringLiteral("Изпълнения на теста от него")}, 3);
    int row = 0;
    // Each figure takes the next row in column A and returns it for the value in column B.
    auto figure = [&](const QString& name) {
        s.text(++row, 0, name);
        return row;
    };
    // A scale of 0.01 turns a percent into the fraction a Percent1 cell expects; a missing value
    // is written as text.
    auto maybe = [&](const QString& name, const std::optional<double>& v, double scale,
                     Shape shape) {
        const int r = figure(name);
        if (v)
            s.number(r, 1, *v * scale, shape);
        else
            s.text(r, 1, QStringLiteral("не може да се изчисли"));
    };
    s.text(figure(QStringLiteral("Тест")), 1, t.test);
    s.number(figure(QStringLiteral("Завършени изпълнения")), 1, t.finishedRuns, Shape::Whole);
    s.number(figure(QStringLiteral("Незавършени изпълнения")), 1, t.unfinishedRuns, Shape::Whole);
    maybe(QStringLiteral("Среден процент"), t.meanPercent, 0.01, Shape::Percent1);
    maybe(QStringLiteral("Медиана на процентите"), t.medianPercent, 0.01, Shape::Percent1);
    maybe(QStringLiteral("Стандартно отклонение"), t.sdPercent, 0.01, Shape::Percent1);
    maybe(QStringLiteral("Надеждност (алфа на Кронбах, KR-20)"), t.alpha, 1, Shape::Decimal2);
    s.number(figure(QStringLiteral("Изпълнения в KR-20")), 1, t.alphaRuns, Shape::Whole);
    s.number(figure(QStringLiteral("Въпроси в KR-20 (показани на всички)")), 1, t.alphaQuestions,
             Shape::Whole);
    s.number(figure(QStringLiteral("Прочетени файлове")), 1, double(source.files.size()),
             Shape::Whole);
    s.number(figure(QStringLiteral("Повторени изпълнения, броени веднъж")), 1, source.duplicateRuns,
             Shape::Whole);
    s.number(figure(QStringLiteral("Нечетими редове и файлове")), 1, source.problems, Shape::Whole);
    if (source.made.isValid())
        s.moment(figure(QStringLiteral("Изготвено")), 1, source.made.date(), source.made.time(),
                 Shape::DateTime);

    // Runs are counted per file path as stored, so a listed file with no runs shows 0.
    QMap<QString, int> runsOf;
    for (const RunResult& r : t.runs)
        ++runsOf[r.file];
    int fileRow = 0;
    for (const QString& f : source.files) {
        ++fileRow;
        s.text(fileRow, 3, QDir::toNativeSeparators(f));
        s.number(fileRow, 4, runsOf.value(f), Shape::Whole);
    }
    // The filter spans the file columns D..E and their rows.
    s.finish(3, 4, fileRow);
}

// Spreadsheet sheet names refuse these characters; each one, like a control character, becomes
// "_". Example: "7/А" becomes "7_А".
QString sheetSafe(QString name) {
    static const QString banned = QStringLiteral("[]:*?/\\");
    for (QChar& c : name) {
        if (banned.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    // A name may not begin or end with an apostrophe.
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name;
}

} // namespace

// A single test keeps the plain titles. Several tests get their cleaned code added, cut to
// kMaxSheetName.
QList<QStringList> sheetNames(const QList<TestStatistics>& tests) {
    QList<QStringList> out;
    QStringList taken; // in capitals: a spreadsheet tells names apart regardless of case
    for (const TestStatistics& t : tests) {
        QStringList names;
        for (const QString& title : kSheetTitles) {
            QString base = title;
            if (tests.size() > 1) {
                const QString code = sheetSafe(t.test.trimmed());
                base = (title + QLatin1Char(' ') + code).left(kMaxSheetName).trimmed();
            }
            QString name = base;
            // A clash, ignoring case, takes " (2)", " (3)" and so on, with the base shortened so
            // that the tail still fits. Example: a second "Ученици 7А" becomes "Ученици 7А (2)".
            for (int n = 2; taken.contains(name.toUpper()); ++n) {
                const QString tail = QStringLiteral(" (%1)").arg(n);
                name = base.left(kMaxSheetName - tail.size()) + tail;
            }
            taken << name.toUpper();
            names << name;
        }
        out << names;
    }
    return out;
}

QString writeResultsWorkbook(const QString& path, const WorkbookSource& source) {
    const QFileInfo target(path);
    // Written beside the target and moved over it only when complete, so that a failure leaves
    // an earlier workbook as it was.
    QTemporaryFile part(
        target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX.part")));
    // The template's XXXXXX becomes a unique name next to the target.
    if (!part.open())
        return QStringLiteral("не може да се пише в папката %1: %2")
            .arg(QDir::toNativeSeparators(target.absolutePath()),
                 platform::fileProblem(part, platform::FileAccess::Write));
    // Closed so libxlsxwriter can open it by name; the object still holds the name and deletes the
    // file on each early return.
    part.close();

    QString why;
    {
        Book book(part.fileName());
        if (!book.get())
            return QStringLiteral("работната книга не може да се създаде");
        // The title and author bytes stay in scope until workbook_set_properties has read them.
        lxw_doc_properties props{};
        const QByteArray title = utf8(QStringLiteral("Резултати от тест"));
        const QByteArray app = utf8(QStringLiteral("Orvanta"));
        props.title = const_cast<char*>(title.constData());
        props.author = const_cast<char*>(app.constData());
        workbook_set_properties(book.get(), &props);

        const QList<QStringList> names = sheetNames(source.tests);
        if (source.tests.isEmpty()) {
            // Still a workbook a spreadsheet opens: the files read, and no test in them.
            Sheet s(book, kSheetTitles[3]);
            testSheet(s, analysis::testStatistics(QString(), {}), source);
        }
        // names[i] was built in the same order as source.tests.
        for (qsizetype i = 0; i < source.tests.size(); ++i) {
            const TestStatistics& t = source.tests[i];
            Sheet runs(book, names[i][0]);
            runsSheet(runs, t);
            Sheet items(book, names[i][1]);
            // A test without texts gets an empty map, so the question-text columns are left out.
            itemsSheet(items, t, source.texts.value(t.test));
            Sheet grades(book, names[i][2]);
            gradesSheet(book, grades, t);
            Sheet test(book, names[i][3]);
            testSheet(test, t, source);
        }
        why = book.close();
    }
    if (!why.isEmpty())
        return QStringLiteral("работната книга не може да се запише: %1").arg(why);
    // QFile::rename does not overwrite an existing file, so the old one goes first.
    QFile::remove(path);
    // Through the temporary file itself: Windows renames no file a handle of Qt's still holds.
    if (!part.rename(path))
        return QStringLiteral("файлът не може да се замени (може би е отворен в друга програма)");
    // Kept, so the renamed workbook outlives the temporary file object.
    part.setAutoRemove(false);
    return {};
}

} // namespace orvanta::xlsx
