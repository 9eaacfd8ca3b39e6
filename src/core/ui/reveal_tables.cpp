#include "ui/reveal_tables.h"

#include "bank/test_bank.h"

#include <QFile>
#include <QRegularExpression>
#include <QtGlobal>

namespace orvanta {

RevealTables RevealTables::parse(const QString& text) {
    RevealTables t;
    t.m_entries.resize(kEntries);
    static const QRegularExpression header(QStringLiteral("^\\[(\\d+)\\]$"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList* current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QRegularExpressionMatch m = header.match(line);
        if (m.hasMatch()) {
            const int n = m.captured(1).toInt();
            current = n < kEntries ? &t.m_entries[n] : nullptr;
            continue;
        }
        if (!current)
            continue;
        if (line.startsWith(QLatin1Char(' ')))
            *current << line.split(blanks, Qt::SkipEmptyParts);
        else if (!line.isEmpty())
            *current << line;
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
