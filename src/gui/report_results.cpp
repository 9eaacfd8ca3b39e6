/*
 * Lays out a paged results report, one section per test, for any QPagedPaintDevice, and writes it
 * as an A4 PDF. Flow tracks the vertical position on the current page and breaks pages before
 * headings, paragraphs, blocks and table rows that would cross the footer area. layOut runs the
 * whole layout twice with the same inputs. The first pass, without a painter, only counts pages.
 * The second paints them and uses that count in each "page n of m" footer. So the two passes must
 * measure identically, which is why sizes come from the device's font metrics, not from the
 * painter.
 */
#include "report_results.h"

#include "analysis/results_view.h"
#include "chart_results.h"
#include "text/count_words.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <functional>

namespace orvanta::gui {

using analysis::GradeCount;
using analysis::QuestionStatistics;
using analysis::RunResult;
using analysis::TestStatistics;

namespace {

QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Every report font comes from here so both passes measure the same family and sizes; the style
// hint picks a sans-serif face when the named family is missing.
QFont baseFont(qreal points) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    return f;
}

struct Column {
    QString title;
    qreal share; // of the text width
    Qt::Alignment align = Qt::AlignLeft;
};

struct TableRow {
    QStringList cells;
    QColor background; // invalid: none
};

// Lays the report out from the top of a page down, breaking pages where a block does not fit.
// It runs twice: once without a painter to count the pages, once painting them.
class Flow {
public:
    // m_bottom reserves two lines of the 8-point footer font at the foot of each page; body
    // content stops above it.
    Flow(QPagedPaintDevice& device, QPainter* painter, int pageCount)
        : m_device(device), m_p(painter), m_pageCount(pageCount), m_width(device.width()),
          m_dpi(device.logicalDpiY()) {
        m_body = baseFont(9.5);
        m_footerHeight = lineHeight(baseFont(8)) * 2;
        m_bottom = device.height() - m_footerHeight;
        if (m_p)
            m_p->setFont(m_body);
    }

    // Converts millimetres to device units through the device's vertical DPI; at the PDF writer's
    // 300 dpi, mm(1) ≈ 11.8.
    qreal mm(qreal v) const { return v * m_dpi / 25.4; }
    qreal width() const { return m_width; }
    qreal lineHeight(const QFont& f) const { return QFontMetricsF(f, &m_device).height(); }
    int page() const { return m_page; }
    QPainter* painter() const { return m_p; }
    const QFont& body() const { return m_body; }

    // Draws the footer of the page being left before moving on. In the counting pass only the page
    // number advances.
    void newPage() {
        footer();
        if (m_p)
            m_device.newPage();
        ++m_page;
        m_y = 0;
    }
    // Room for h below; a new page when there is none (unless the page is still empty).
    void ensure(qreal h) {
        // The m_y > 0 test keeps a block taller than a page from producing endless empty pages: it
        // is drawn from the top and overflows instead.
        if (m_y + h > m_bottom && m_y > 0)
            newPage();
    }
    // Clamped to m_bottom so spacing alone cannot push the position past the usable area.
    void space(qreal h) { m_y = std::min(m_y + h, m_bottom); }
    void finish() { footer(); }
    void setFooter(const QString& text) { m_footer = text; }

    void heading(const QString& text, qreal points) {
        QFont f = baseFont(points);
        f.setBold(true);
        const qreal h = textHeight(f, text);
        // Asks for room for the heading plus three body lines, so a heading moves to the next page
        // with its content rather than ending a page.
        ensure(h + lineHeight(m_body) * 3); // never alone at the foot of a page
        draw(f, QRectF(0, m_y, m_width, h), Qt::AlignLeft | Qt::TextWordWrap, text);
        m_y += h + lineHeight(f) * 0.3;
    }

    void paragraph(const QString& text, qreal points = 9.5, QColor colour = Qt::black) {
        const QFont f = baseFont(points);
        const qreal h = textHeight(f, text);
        ensure(h);
        draw(f, QRectF(0, m_y, m_width, h), Qt::AlignLeft | Qt::TextWordWrap, text, colour);
        m_y += h + lineHeight(f) * 0.35;
    }

    // A block of height h drawn by paint(painter, rect).
    void block(qreal h, const std::function<void(QPainter&, const QRectF&)>& paint) {
        ensure(h);
        if (m_p)
            paint(*m_p, QRectF(0, m_y, m_width, h));
        m_y += h;
    }

    void table(const QList<Column>& columns, const QList<TableRow>& rows) {
        // Header cells wrap and take the height of the tallest title. Body rows are one line high,
        // and their text is shortened with an ellipsis to fit.
        QFont headFont = baseFont(8.5);
        headFont.setBold(true);
        const QFont cellFont = baseFont(8.5);
        const qreal pad = mm(1);
        qreal headHeight = 0;
        for (const Column& c : columns) {
            const QRectF r = QFontMetricsF(headFont, &m_device)
                                 .boundingRect(QRectF(0, 0, c.share * m_width - 2 * pad, 1e6),
                                               Qt::TextWordWrap, c.title);
            headHeight = std::max(headHeight, r.height());
        }
        headHeight += 2 * pad;
        const qreal rowHeight = lineHeight(cellFont) + 2 * pad;

        auto drawHead = [&] {
            if (m_p) {
                m_p->fillRect(QRectF(0, m_y, m_width, headHeight), QColor(225, 230, 238));
                qreal x = 0;
                for (const Column& c : columns) {
                    const qreal w = c.share * m_width;
                    draw(headFont, QRectF(x + pad, m_y + pad, w - 2 * pad, headHeight - 2 * pad),
                         c.align | Qt::AlignVCenter | Qt::TextWordWrap, c.title);
                    x += w;
                }
            }
            m_y += headHeight;
        };
        // Keeps the header together with up to three rows. Each later row that would cross
        // m_bottom starts a new page, and the header is repeated there.
        ensure(headHeight + rowHeight * std::min<qsizetype>(rows.size(), 3));
        drawHead();
        for (const TableRow& row : rows) {
            if (m_y + rowHeight > m_bottom) {
                newPage();
                drawHead();
            }
            if (m_p) {
                if (row.background.isValid())
                    m_p->fillRect(QRectF(0, m_y, m_width, rowHeight), row.background);
                const QFontMetricsF fm(cellFont, &m_device);
                qreal x = 0;
                for (qsizetype i = 0; i < columns.size(); ++i) {
                    const qreal w = columns[i].share * m_width;
                    const QString cell =
                        fm.elidedText(row.cells.value(i), Qt::ElideRight, w - 2 * pad);
                    draw(cellFont, QRectF(x + pad, m_y, w - 2 * pad, rowHeight),
                         columns[i].align | Qt::AlignVCenter, cell);
                    x += w;
                }
                m_p->setPen(QPen(QColor(210, 210, 210), std::max<qreal>(1, mm(0.15))));
                m_p->drawLine(QPointF(0, m_y + rowHeight), QPointF(m_width, m_y + rowHeight));
            }
            m_y += rowHeight;
        }
        m_y += lineHeight(m_body) * 0.6;
    }

private:
    // Height of text wrapped to the full width, measured on the device, so it matches in both
    // passes.
    qreal textHeight(const QFont& f, const QString& text) const {
        return QFontMetricsF(f, &m_device)
            .boundingRect(QRectF(0, 0, m_width, 1e6), Qt::TextWordWrap, text)
            .height();
    }

    void draw(const QFont& f, const QRectF& r, int flags, const QString& text,
              QColor colour = Qt::black) {
        if (!m_p)
            return;
        // The body font is restored after each draw so block painters and later text start from
        // it.
        m_p->setFont(f);
        m_p->setPen(colour);
        m_p->drawText(r, flags, text);
        m_p->setFont(m_body);
    }

    // Drawn in the bottom half of the footer area, with the test label left and the page count
    // right. m_pageCount is 0 in the counting pass, but nothing is painted there.
    void footer() {
        if (!m_p)
            return;
        const QFont f = baseFont(8);
        const QRectF r(0, m_device.height() - m_footerHeight / 2, m_width, m_footerHeight / 2);
        draw(f, r, Qt::AlignLeft | Qt::AlignBottom, m_footer, QColor(90, 90, 90));
        draw(f, r, Qt::AlignRight | Qt::AlignBottom,
             QStringLiteral("Страница %1 от %2").arg(m_page).arg(m_pageCount), QColor(90, 90, 90));
    }

    QPagedPaintDevice& m_device;
    QPainter* m_p;
    int m_pageCount;
    qreal m_width;
    qreal m_dpi;
    QFont m_body;
    qreal m_footerHeight = 0;
    qreal m_bottom = 0;
    // Vertical offset of the next content from the top of the current page's printable area.
    qreal m_y = 0;
    // Pages are numbered from 1; after finish it holds the total number of pages.
    int m_page = 1;
    QString m_footer;
};

void classTable(Flow& flow, const TestStatistics& t) {
    QList<TableRow> rows;
    for (const RunResult& r : t.runs) {
        TableRow row;
        // Unfinished runs show a dash for the percent and a word for the grade, leave the last
        // columns blank and are shaded grey.
        row.cells =
            QStringList{r.klass,
                        r.number,
                        r.name,
                        dateText(r.date),
                        r.time.isValid() ? r.time.toString(QStringLiteral("HH:mm")) : QString(),
                        r.finished ? QString::number(r.percent) : QStringLiteral("—"),
                        r.finished ? r.grade : QStringLiteral("незавършен"),
                        r.finished ? QString::number(r.shownCount()) : QString(),
                        r.finished ? analysis::clockText(r.totalSeconds()) : QString()};
        if (!r.finished)
            row.background = QColor(240, 240, 240);
        rows << row;
    }
    // The column shares add up to 1, so the table fills the text width exactly.
    flow.table({{QStringLiteral("Клас"), 0.08},
                {QStringLiteral("№"), 0.05, Qt::AlignRight},
                {QStringLiteral("Име"), 0.28},
                {QStringLiteral("Дата"), 0.11},
                {QStringLiteral("Час"), 0.07},
                {QStringLiteral("%"), 0.06, Qt::AlignRight},
                {QStringLiteral("Оценка"), 0.17},
                {QStringLiteral("Въпроси"), 0.10, Qt::AlignRight},
                {QStringLiteral("Време"), 0.08, Qt::AlignRight}},
               rows);
}

void gradeTable(Flow& flow, const TestStatistics& t) {
    QList<TableRow> rows;
    for (const GradeCount& g : t.grades) {
        // A grade's share is taken of finished runs, with a divisor of at least 1: 3 of 12 runs
        // gives 25 %. The percent column shows one number when lowest and highest agree, else a
        // range such as 62–74.
        rows << TableRow{{g.grade.isEmpty() ? QStringLiteral("(без оценка)") : g.grade,
                          QString::number(g.runs),
                          analysis::decimalText(100.0 * g.runs / std::max(1, t.finishedRuns), 0) +
                              QStringLiteral(" %"),
                          g.lowestPercent == g.highestPercent
                              ? QString::number(g.lowestPercent)
                              : QStringLiteral("%1–%2").arg(g.lowestPercent).arg(g.highestPercent)},
                         {}};
    }
    flow.table({{QStringLiteral("Оценка"), 0.40},
                {QStringLiteral("Брой"), 0.15, Qt::AlignRight},
                {QStringLiteral("Дял"), 0.15, Qt::AlignRight},
                {QStringLiteral("Проценти"), 0.30, Qt::AlignRight}},
               rows);
}

void questionTable(Flow& flow, const TestStatistics& t) {
    QList<TableRow> rows;
    for (const QuestionStatistics& q : t.questions) {
        const QString words = analysis::flagWords(q);
        // A row is shaded yellow exactly when flagWords gives some note for the question; a
        // missing discrimination shows as a dash.
        rows << TableRow{
            {QString::number(q.question), QString::number(q.shown), QString::number(q.answered),
             QString::number(q.correct), analysis::decimalText(q.facility, 1),
             q.discrimination ? analysis::decimalText(*q.discrimination, 2) : QStringLiteral("—"),
             analysis::decimalText(q.meanSeconds, 0), QString::number(q.helpViewed), words},
            words.isEmpty() ? QColor() : QColor(255, 244, 200)};
    }
    flow.table({{QStringLiteral("Въпрос"), 0.08, Qt::AlignRight},
                {QStringLiteral("Показан"), 0.09, Qt::AlignRight},
                {QStringLiteral("Отгово\u00adрен"), 0.09, Qt::AlignRight},
                {QStringLiteral("Верни"), 0.08, Qt::AlignRight},
                {QStringLiteral("% верни"), 0.08, Qt::AlignRight},
                {QStringLiteral("Дискри\u00adминация"), 0.10, Qt::AlignRight},
                {QStringLiteral("Ср. време, s"), 0.09, Qt::AlignRight},
                {QStringLiteral("Помощ"), 0.08, Qt::AlignRight},
                {QStringLiteral("Бележка"), 0.31}},
               rows);
}

void testSection(Flow& flow, const ReportTest& rt, const ReportInfo& info) {
    const TestStatistics& t = rt.stats;
    flow.setFooter(QStringLiteral("Orvanta – резултати от тест %1").arg(t.test));
    flow.heading(QStringLiteral("Резултати от тест %1").arg(t.test), 16);

    // Finds the earliest and latest valid run dates. One date prints alone, two print as a range,
    // and none leaves the period out.
    QDate first, last;
    for (const RunResult& r : t.runs) {
        if (!r.date.isValid())
            continue;
        first = first.isValid() ? std::min(first, r.date) : r.date;
        last = last.isValid() ? std::max(last, r.date) : r.date;
    }
    QString when;
    if (first.isValid())
        when = first == last ? QStringLiteral(" от %1").arg(dateText(first))
                             : QStringLiteral(" от %1 до %2").arg(dateText(first), dateText(last));
    flow.paragraph(QStringLiteral("Завършени изпълнения: %1, незавършени: %2%3. Изготвено на %4 "
                                  "от %5; повторени изпълнения, броени веднъж: "
                                  "%6; нечетими редове и файлове: %7.")
                       .arg(t.finishedRuns)
                       .arg(t.unfinishedRuns)
                       .arg(when, info.made.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                            countWords(info.filesRead, "прочетен файл", "прочетени файла"))
                       .arg(info.duplicateRuns)
                       .arg(info.problems),
                   9, QColor(60, 60, 60));

    if (t.meanPercent) {
        flow.paragraph(QStringLiteral("Среден процент успеваемост %1 %, медиана %2 %, стандартно "
                                      "отклонение %3.")
                           .arg(analysis::decimalText(*t.meanPercent, 1),
                                analysis::decimalText(*t.medianPercent, 1),
                                analysis::decimalText(*t.sdPercent, 1)));
    }
    // Without an alpha, the paragraph gives the counts of runs and common questions so the reader
    // can see which condition was not met.
    if (t.alpha) {
        flow.paragraph(QStringLiteral("Надеждност на теста (алфа на Кронбах, KR-20): %1, "
                                      "изчислена над %2 завършени изпълнения и %3 въпроса, "
                                      "показани на всички тях.")
                           .arg(analysis::decimalText(*t.alpha, 2))
                           .arg(t.alphaRuns)
                           .arg(t.alphaQuestions));
    } else {
        flow.paragraph(QStringLiteral("Надеждността на теста (алфа на Кронбах, KR-20) не може да "
                                      "се изчисли: нужни са поне 2 завършени изпълнения, поне 2 "
                                      "въпроса, показани на всички тях, и различен брой верни "
                                      "отговори по тях (тук: %1, %2).")
                           .arg(countWords(t.alphaRuns, "изпълнение", "изпълнения"),
                                countWords(t.alphaQuestions, "общ въпрос", "общи въпроса")));
    }

    flow.space(flow.mm(2));
    flow.heading(QStringLiteral("Изпълнения"), 12);
    classTable(flow, t);

    // The histogram and grade table appear only with finished runs, since unfinished runs have no
    // percent.
    if (t.finishedRuns > 0) {
        flow.heading(QStringLiteral("Разпределение на процентите"), 12);
        QList<int> percents;
        for (const RunResult& r : t.runs) {
            if (r.finished)
                percents << r.percent;
        }
        // A fixed 72 mm block, drawn 1 mm below the heading and 2 mm short of its bottom edge.
        flow.block(flow.mm(72), [&](QPainter& p, const QRectF& r) {
            drawPercentHistogram(p, r.adjusted(0, flow.mm(1), 0, -flow.mm(2)), percents,
                                 rt.thresholds);
        });
        // An empty source means the thresholds were inferred from the runs; the caption then
        // explains the brackets instead of naming a file.
        if (!rt.thresholdsSource.isEmpty()) {
            flow.paragraph(QStringLiteral("Всеки стълб брои изпълненията в 5 процентни пункта. "
                                          "Прекъснатите линии са праговете на оценките според "
                                          "конфигурационния файл %1.")
                               .arg(rt.thresholdsSource),
                           8.5, QColor(60, 60, 60));
        } else {
            flow.paragraph(QStringLiteral("Всеки стълб брои изпълненията в 5 процентни пункта. "
                                          "Праговете на оценките не са записани в резултатите: "
                                          "скобите над стълбовете показват докъде ги стесняват "
                                          "процентите на самите изпълнения (прагът на оценката "
                                          "е някъде между двата края на скобата). Точните прагове "
                                          "са в конфигурационния файл на теста."),
                           8.5, QColor(60, 60, 60));
        }

        flow.heading(QStringLiteral("Оценки"), 12);
        gradeTable(flow, t);
    }

    if (!t.questions.isEmpty()) {
        flow.heading(QStringLiteral("Въпроси"), 12);
        questionTable(flow, t);
        flow.paragraph(QStringLiteral("„% верни“ е делът на верните отговори сред показванията "
                                      "на въпроса. Дискриминацията е корелацията между верния "
                                      "отговор на въпроса и процента на ученика по останалите "
                                      "му въпроси: близо до 1 въпросът отделя силните от "
                                      "слабите, около 0 и под 0 не ги отделя. „Помощ“ е броят "
                                      "изпълнения, в които е отворен помощен текст на въпроса. "
                                      "Бележки: твърде лесен – над 90 % верни; твърде труден – "
                                      "под 20 % верни; слабо различава – дискриминация под 0,2."),
                       8.5, QColor(60, 60, 60));
    }

    if (!rt.texts.isEmpty()) {
        flow.heading(QStringLiteral("Въпросите и отговорите им"), 12);
        // Follows the order of t.questions, skipping questions without stored text.
        for (const QuestionStatistics& q : t.questions) {
            const auto words = rt.texts.constFind(q.question);
            if (words == rt.texts.constEnd())
                continue;
            QString text = QStringLiteral("%1. %2").arg(q.question).arg(words->text);
            for (int a = 1; a <= words->answers.size(); ++a) {
                // Choice counts exist only for answers 1..kMaxAnswer, with answer a stored at
                // index a − 1; later answers show 0 choices.
                const int chosen = a <= analysis::kMaxAnswer ? q.answers[size_t(a - 1)] : 0;
                text += QStringLiteral("\n      %1) %2 — %3%4")
                            .arg(a)
                            .arg(words->answers[a - 1], countWords(chosen, "избор", "избора"),
                                 a == words->correctAnswer ? QStringLiteral(", верен") : QString());
            }
            flow.paragraph(text, 9);
        }
    }

    QList<QuestionStatistics> flagged;
    for (const QuestionStatistics& q : t.questions) {
        if (analysis::flagsOf(q).any())
            flagged << q;
    }
    if (!flagged.isEmpty()) {
        flow.heading(QStringLiteral("Избрани отговори на отбелязаните въпроси"), 12);
        // Each chart has a title line and one row per answer plus one for "none". With 4 answers
        // the height is 1.3 + 1.4·5 = 8.3 lines plus 4 mm, and 4 mm of it stays empty below the
        // charts.
        const int answers = std::max(1, t.answerCount);
        const qreal line = flow.lineHeight(baseFont(8.5));
        const qreal chartHeight = line * 1.3 + line * 1.4 * (answers + 1) + flow.mm(4);
        const qreal gap = flow.mm(8);
        const qreal chartWidth = (flow.width() - gap) / 2;
        // Charts go two to a row, each half the width less the gap; an odd last question fills
        // only the left half.
        for (qsizetype i = 0; i < flagged.size(); i += 2) {
            flow.block(chartHeight, [&](QPainter& p, const QRectF& r) {
                p.setFont(baseFont(8.5));
                for (qsizetype k = i; k < std::min<qsizetype>(i + 2, flagged.size()); ++k) {
                    const QRectF cell(r.left() + (k - i) * (chartWidth + gap), r.top(), chartWidth,
                                      r.height() - flow.mm(4));
                    drawAnswerChart(p, cell, flagged[k], answers);
                }
                p.setFont(flow.body());
            });
        }
    }
}

// Returns the number of pages laid out. An empty test list still gives one page with a notice, and
// each further test starts on a new page.
int layOut(QPagedPaintDevice& device, QPainter* painter, int pageCount,
           const QList<ReportTest>& tests, const ReportInfo& info) {
    Flow flow(device, painter, pageCount);
    if (tests.isEmpty()) {
        flow.setFooter(QStringLiteral("Orvanta – резултати"));
        flow.heading(QStringLiteral("Резултати"), 16);
        flow.paragraph(QStringLiteral("В прочетените файлове (%1) няма изпълнения на тест.")
                           .arg(info.filesRead));
    }
    for (qsizetype i = 0; i < tests.size(); ++i) {
        if (i > 0)
            flow.newPage();
        testSection(flow, tests[i], info);
    }
    flow.finish();
    return flow.page();
}

} // namespace

// Thresholds are inferred from each test's grades, with no source file and no question texts;
// callers that have these can fill them in.
QList<ReportTest> reportTests(const QList<TestStatistics>& tests) {
    QList<ReportTest> out;
    for (const TestStatistics& t : tests)
        out << ReportTest{t, analysis::thresholdsFromRuns(t.grades), QString(), {}};
    return out;
}

int paintResultsReport(QPagedPaintDevice& device, const QList<ReportTest>& tests,
                       const ReportInfo& info) {
    // The counting pass must come before QPainter::begin, since the total page count is needed in
    // every footer of the painted pass.
    const int pages = layOut(device, nullptr, 0, tests, info);
    QPainter painter;
    // A device that cannot be painted yields 0, which writeResultsReport reports as a write
    // failure.
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int painted = layOut(device, &painter, pages, tests, info);
    painter.end();
    return painted;
}

// Returns an empty string on success and a message otherwise. The page is A4 at 300 dpi with
// margins in millimetres, and Flow measures only the area inside them.
QString writeResultsReport(const QString& path, const QList<ReportTest>& tests,
                           const ReportInfo& info) {
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Резултати"));
    writer.setCreator(QStringLiteral("Orvanta"));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
    if (paintResultsReport(writer, tests, info) == 0)
        return QStringLiteral("файлът не може да бъде записан");
    return QString();
}

} // namespace orvanta::gui
