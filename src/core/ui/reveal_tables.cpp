#include "ui/reveal_tables.h"

#include "text/numbers.h"

#include <QFile>
#include <QtGlobal>

namespace orvanta {

namespace {

// "[n]" with n in decimal digits: the number, else -1.
int entryHeader(QStringView line) {
    if (line.size() < 3 || line.front() != u'[' || line.back() != u']')
        return -1;
    const QStringView digits = line.sliced(1, line.size() - 2);
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
    }
    return digits.toInt();
}

} // namespace

// Start-up only needs the count in entry 0: the lines are sorted into their entries at once,
// and an entry's rows and numbers are made the first time they are asked for.
RevealTables RevealTables::parse(const QString& text) {
    RevealTables t;
    t.m_text = text;
    t.m_lines.resize(kEntries);
    t.m_entries.resize(kEntries);
    t.m_numbers.resize(kEntries);
    t.m_ready.fill(false, kEntries);
    QVector<Line>* current = nullptr;
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype end = text.indexOf(u'\n', from);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).sliced(from, end - from);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (const int n = entryHeader(line); n >= 0)
            current = n < kEntries ? &t.m_lines[n] : nullptr;
        else if (current && !line.isEmpty())
            *current << Line{from, line.size()};
        from = end + 1;
    }
    return t;
}

void RevealTables::ensure(int n) const {
    if (m_ready[n])
        return;
    m_ready[n] = true;
    QStringList& rows = m_entries[n];
    for (const Line& l : m_lines[n]) {
        const QStringView line = QStringView(m_text).sliced(l.start, l.length);
        if (!line.startsWith(u' ')) {
            rows << line.toString();
            continue;
        }
        // An indented line holds several rows separated by blanks.
        qsizetype from = -1;
        for (qsizetype i = 0; i <= line.size(); ++i) {
            const bool blank = i == line.size() || line[i].isSpace();
            if (!blank && from < 0) {
                from = i;
            } else if (blank && from >= 0) {
                rows << line.sliced(from, i - from).toString();
                from = -1;
            }
        }
    }
    QVector<double>& numbers = m_numbers[n];
    numbers.resize(kCells);
    for (int p = 0; p < kCells; ++p)
        numbers[p] = p < rows.size() ? leadingNumber(rows.at(p)) : 0;
}

const RevealTables& RevealTables::builtIn() {
    static const RevealTables tables = [] {
        QFile f(QStringLiteral(":/orvanta/rev_graf.txt"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("The reveal effect tables are missing from the program");
        return parse(QString::fromUtf8(f.readAll()));
    }();
    return tables;
}

QStringList RevealTables::entry(int n) const {
    if (n < 0 || n >= kEntries)
        return {};
    ensure(n);
    return m_entries.at(n);
}

quint8 RevealTables::effectCount() const {
    const QStringList header = entry(0);
    const double count = roundHalfEven(header.isEmpty() ? 0 : leadingNumber(header.at(0)));
    return quint8(qBound(0.0, count, 255.0));
}

int RevealTables::positionOf(int n, int k) const {
    int found = 0;
    if (n < 0 || n >= kEntries)
        return found;
    ensure(n);
    // Every position is looked at: a number that appears twice is drawn at its later place.
    for (int p = 0; p < kCells; ++p) {
        if (m_numbers[n][p] == k)
            found = p;
    }
    return found;
}

} // namespace orvanta
