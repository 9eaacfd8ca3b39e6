/*
 * Builds CSV documents from test statistics. runsCsv and itemsCsv flatten runs and question
 * figures into rows of strings, and document joins the rows with csvField quoting, CR LF line ends
 * and a leading UTF-8 byte-order mark. Numbers go through QString::number, which writes a decimal
 * point whatever the locale. fixed also drops the minus sign from values that round to zero.
 */
#include "analysis/results_export.h"

#include <QDir>
#include <QStringList>

namespace orvanta::analysis {

namespace {

QByteArray document(const QStringList& header, const QList<QStringList>& rows) {
    QString text;
    auto add = [&text](const QStringList& fields) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += QLatin1Char(',');
            text += csvField(fields[i]);
        }
        text += QStringLiteral("\r\n");
    };
    add(header);
    for (const QStringList& row : rows)
        add(row);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString fixed(double v, int decimals) {
    QString s = QString::number(v, 'f', decimals);
    // A value that rounds to zero is zero, whatever side it came from.
    if (s.startsWith(QLatin1Char('-')) && s.count(QLatin1Char('0')) == s.size() - 2)
        s.remove(0, 1);
    return s;
}

} // namespace

QString csvField(const QString& text) {
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = false;
    // A single comma, double quote, CR or LF anywhere makes the whole field quoted; otherwise the
    // text is returned unchanged.
    for (QChar c : text)
        quote = quote || special.contains(c);
    if (!quote)
        return text;
    QString q = text;
    // Inside the quotes each double quote is doubled, so a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QByteArray runsCsv(const QList<TestStatistics>& tests) {
    QList<QStringList> rows;
    for (const TestStatistics& t : tests) {
        for (const RunResult& r : t.runs) {
            rows << QStringList{
                r.test,
                // As the system writes paths, as the workbook and the desk show them.
                QDir::toNativeSeparators(r.file),
                r.klass,
                r.number,
                r.name,
                r.date.isValid() ? r.date.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                r.time.isValid() ? r.time.toString(QStringLiteral("HH:mm:ss")) : QString(),
                r.finished ? QString::number(r.percent) : QString(),
                r.finished ? r.grade : QString(),
                r.finished ? QString::number(r.shownCount()) : QString(),
                r.finished ? QString::number(r.totalSeconds()) : QString(),
                r.finished ? QStringLiteral("1") : QStringLiteral("0"),
            };
        }
    }
    return document({"test", "file", "class", "number", "name", "date", "time", "percent", "grade",
                     "shown", "seconds", "finished"},
                    rows);
}

QByteArray itemsCsv(const QList<TestStatistics>& tests) {
    QList<QStringList> rows;
    for (const TestStatistics& t : tests) {
        for (const QuestionStatistics& q : t.questions) {
            QStringList row{
                t.test,
                QString::number(q.question),
                QString::number(q.shown),
                QString::number(q.answered),
                QString::number(q.correct),
                fixed(q.facility, 1),
                q.discrimination ? fixed(*q.discrimination, 3) : QString(),
                fixed(q.meanSeconds, 1),
                QString::number(q.helpViewed),
            };
            // The answer counts are appended in their order after the fixed columns, filling
            // answer_1 onward.
            for (int n : q.answers)
                row << QString::number(n);
            rows << row;
        }
    }
    return document({"test", "question", "shown", "answered", "correct", "facility",
                     "discrimination", "mean_seconds", "help_viewed", "answer_1", "answer_2",
                     "answer_3", "answer_4", "answer_5", "answer_6"},
                    rows);
}

} // namespace orvanta::analysis
