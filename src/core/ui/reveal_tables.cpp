#include "ui/reveal_tables.h"

#include "bank/test_bank.h"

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

// Read once per program start, before the window shows: plain scanning, no patterns.
RevealTables RevealTables::parse(const QString& text) {
    RevealTables t;
    t.m_entries.resize(kEntries);
    QStringList* current = nullptr;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (const int n = entryHeader(line); n >= 0) {
            current = n < kEntries ? &t.m_entries[n] : nullptr;
            continue;
        }
        if (!current)
            continue;
        if (line.startsWith(u' ')) {
            qsizetype from = -1;
            for (qsizetype i = 0; i <= line.size(); ++i) {
                const bool blank = i == line.size() || line[i].isSpace();
                if (!blank && from < 0) {
                    from = i;
                } else if (blank && from >= 0) {
                    *current << line.sliced(from, i - from).toString();
                    from = -1;
                }
            }
        } else if (!line.isEmpty()) {
            *current << line.toString();
        }
    }
    t.m_numbers.resize(kEntries);
    for (int n = 0; n < kEntries; ++n) {
        QVector<double>& numbers = t.m_numbers[n];
        numbers.resize(kCells);
        for (int p = 0; p < kCells; ++p)
            numbers[p] = p < t.m_entries[n].size() ? leadingNumber(t.m_entries[n].at(p)) : 0;
    }
    return t;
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
    return n >= 0 && n < m_entries.size() ? m_entries.at(n) : QStringList();
}

quint8 RevealTables::effectCount() const {
    const QStringList header = entry(0);
    const double count = roundHalfEven(header.isEmpty() ? 0 : leadingNumber(header.at(0)));
    return quint8(qBound(0.0, count, 255.0));
}

int RevealTables::positionOf(int n, int k) const {
    int found = 0;
    if (n < 0 || n >= m_numbers.size())
        return found;
    // Every position is looked at: a number that appears twice is drawn at its later place.
    for (int p = 0; p < kCells; ++p) {
        if (m_numbers[n][p] == k)
            found = p;
    }
    return found;
}

} // namespace orvanta
