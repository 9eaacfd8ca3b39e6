#pragma once
// The effect tables of the picture reveal (Rev_Graf): static data of the program, not of the
// test bank, compiled in from resources/rev_graf.txt.

#include <QString>
#include <QStringList>
#include <QVector>

namespace orvanta {

class RevealTables {
public:
    static constexpr int kEntries = 81; // entries 0..80; 67..80 stay empty
    static constexpr int kCells = 100;  // rows 0..99 of an effect: the 10 x 10 grid

    // The text form: "[n]" opens entry n; an indented line holds several rows separated by
    // blanks; any other line is one row as it stands. Lines before the first "[n]" are notes.
    static RevealTables parse(const QString& text);
    // The tables built into the program, read once.
    static const RevealTables& builtIn();

    // The rows of entry n; empty for an entry without rows or outside 0..80.
    QStringList entry(int n) const;
    // Row 0 of entry 0, read as a leading number and rounded half to even.
    quint8 effectCount() const;
    // The grid position (0..99) the reveal draws on step k with effect n: the last position
    // whose row reads as k, or 0 when none does.
    int positionOf(int n, int k) const;

private:
    struct Line {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    // Makes the rows and numbers of entry n (0..80) from its lines, once. The tables are
    // used by the one thread of the window only.
    void ensure(int n) const;

    QString m_text;
    QVector<QVector<Line>> m_lines; // the lines of each entry, in m_text
    mutable QVector<QStringList> m_entries;
    mutable QVector<QVector<double>> m_numbers; // rows 0..99 of each entry, read leniently
    mutable QVector<bool> m_ready;
};

} // namespace orvanta
