/*
 * Checks the reveal orders that RevealTables holds, both built in and parsed from text. Each
 * effect's entry lists, for the 100 cells of a 10 × 10 grid in row-major order, the step at which
 * that cell is drawn, followed by one description row. positionOf goes the other way, from a step
 * to its cell. The built-in set must hold 66 such permutations, six of them must match exact
 * orders, and the parser's handling of odd rows is pinned down.
 */
#include "ui/reveal_tables.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// The grids of three effects whose order the window must keep exactly, row by row.
const int kColumnsAlternating[100] = {
    1, 100, 20, 81, 21, 80, 40, 61, 41, 60, 2,  99, 19, 82, 22, 79, 39, 62, 42, 59,
    3, 98,  18, 83, 23, 78, 38, 63, 43, 58, 4,  97, 17, 84, 24, 77, 37, 64, 44, 57,
    5, 96,  16, 85, 25, 76, 36, 65, 45, 56, 6,  95, 15, 86, 26, 75, 35, 66, 46, 55,
    7, 94,  14, 87, 27, 74, 34, 67, 47, 54, 8,  93, 13, 88, 28, 73, 33, 68, 48, 53,
    9, 92,  12, 89, 29, 72, 32, 69, 49, 52, 10, 91, 11, 90, 30, 71, 31, 70, 50, 51,
};
// Step 1 is the top-left cell. Steps 2–10 go down the left column, 11–19 along the bottom row,
// 20–28 up the right column and 29–36 back along the top. Each inner ring repeats this, ending
// with step 100 next to the centre.
const int kSpiralInwards[100] = {
    1, 36, 35, 34, 33, 32,  31, 30, 29, 28, 2,  37, 64, 63, 62, 61, 60, 59, 58, 27,
    3, 38, 65, 84, 83, 82,  81, 80, 57, 26, 4,  39, 66, 85, 96, 95, 94, 79, 56, 25,
    5, 40, 67, 86, 97, 100, 93, 78, 55, 24, 6,  41, 68, 87, 98, 99, 92, 77, 54, 23,
    7, 42, 69, 88, 89, 90,  91, 76, 53, 22, 8,  43, 70, 71, 72, 73, 74, 75, 52, 21,
    9, 44, 45, 46, 47, 48,  49, 50, 51, 20, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
};
// The bands alternate between corners. Step 1 is the top-left cell and step 2 the bottom-right;
// 3–4 fill the next diagonal from the top-left and 5–6 the one from the bottom-right, and so on,
// so the squares 1, 4, 9 … 100 run along the top row.
const int kCornerBands[100] = {
    1,  4,  9,  16, 25, 36, 49, 64, 81, 100, 3,  8,  15, 24, 35, 48, 63, 80, 99, 82,
    7,  14, 23, 34, 47, 62, 79, 98, 83, 65,  13, 22, 33, 46, 61, 78, 97, 84, 66, 50,
    21, 32, 45, 60, 77, 96, 85, 67, 51, 37,  31, 44, 59, 76, 95, 86, 68, 52, 38, 26,
    43, 58, 75, 94, 87, 69, 53, 39, 27, 17,  57, 74, 93, 88, 70, 54, 40, 28, 18, 10,
    73, 92, 89, 71, 55, 41, 29, 19, 11, 5,   91, 90, 72, 56, 42, 30, 20, 12, 6,  2,
};

// Reads only the first kCells rows, so an entry's description row is never compared; a row that is
// not a number becomes 0.
QVector<int> numbers(const QStringList& rows) {
    QVector<int> v;
    for (int p = 0; p < RevealTables::kCells && p < rows.size(); ++p)
        v << rows.at(p).toInt();
    return v;
}

} // namespace

TEST(RevealTables, BuiltInTablesAreSixtySixPermutations) {
    const RevealTables& t = RevealTables::builtIn();
    EXPECT_EQ(t.effectCount(), 66);
    EXPECT_EQ(t.entry(0).size(), 3);
    for (int n = 1; n <= 66; ++n) {
        const QStringList rows = t.entry(n);
        ASSERT_EQ(rows.size(), 101) << "effect " << n;
        QSet<int> seen;
        // Each row must parse as an integer from 1 to 100, and 100 distinct values must be seen,
        // so every cell is drawn exactly once per reveal.
        for (int p = 0; p < RevealTables::kCells; ++p) {
            bool ok = false;
            const int k = rows.at(p).toInt(&ok);
            EXPECT_TRUE(ok && k >= 1 && k <= 100) << "effect " << n << " row " << p;
            seen.insert(k);
        }
        EXPECT_EQ(seen.size(), 100) << "effect " << n;
        EXPECT_TRUE(rows.at(100).startsWith(QString::number(n))) << "effect " << n;
    }
    // Numbers past the effect count, up to 80, give empty entries.
    for (int n = 67; n <= 80; ++n)
        EXPECT_TRUE(t.entry(n).isEmpty()) << n;
}

TEST(RevealTables, TheOrdersTheWindowMustKeepAreExact) {
    const RevealTables& t = RevealTables::builtIn();
    QVector<int> rowsFromLeft, rowsFromRight, backwards;
    // Effect 2 fills each row from the right: position 0 holds step 10, position 9 step 1 and
    // position 10 step 20. Effect 4 runs from step 100 at the top-left down to step 1 at the
    // bottom-right.
    for (int p = 0; p < 100; ++p) {
        rowsFromLeft << p + 1;
        rowsFromRight << p / 10 * 10 + 10 - p % 10;
        backwards << 100 - p;
    }
    EXPECT_EQ(numbers(t.entry(1)), rowsFromLeft);
    EXPECT_EQ(numbers(t.entry(2)), rowsFromRight);
    EXPECT_EQ(numbers(t.entry(4)), backwards);
    EXPECT_EQ(numbers(t.entry(12)),
              QVector<int>(std::begin(kColumnsAlternating), std::end(kColumnsAlternating)));
    EXPECT_EQ(numbers(t.entry(17)),
              QVector<int>(std::begin(kSpiralInwards), std::end(kSpiralInwards)));
    EXPECT_EQ(numbers(t.entry(25)), QVector<int>(std::begin(kCornerBands), std::end(kCornerBands)));
    EXPECT_EQ(t.entry(1).at(100),
              QStringLiteral("1 - запълване по редове - всеки ред започва е ляво;  отгоре надолу"));
}

TEST(RevealTables, CellsAreFoundByTheirLastPosition) {
    // Rows are read as leading numbers; a number twice is drawn at its later place, a missing
    // one at the top-left cell.
    const RevealTables t = RevealTables::parse(QStringLiteral("notes\n"
                                                              "[0]\n"
                                                              "66.5 effects\n"
                                                              "[3]\n"
                                                              "   7   2   7 abc\n"
                                                              "5 cells\n"
                                                              "[99]\n"
                                                              "ignored\n"));
    EXPECT_EQ(t.effectCount(), 66); // 66.5 rounds to the even neighbour
    // The line of blank-separated numbers yields one row per token, while the later line, which
    // has text after its number, stays one row.
    EXPECT_EQ(t.entry(3), QStringList({"7", "2", "7", "abc", "5 cells"}));
    struct Case {
        int k;
        int position;
    } cases[] = {{7, 2}, {2, 1}, {5, 4}, {9, 0}};
    // Step 7 sits at positions 0 and 2 and is found at 2. Step 5 comes from the leading number of
    // "5 cells". Step 9 appears nowhere and maps to 0.
    for (const Case& c : cases)
        EXPECT_EQ(t.positionOf(3, c.k), c.position) << c.k;
    EXPECT_EQ(t.positionOf(5, 1), 0); // a table without numbers
    EXPECT_TRUE(t.entry(99).isEmpty());
}
