#include "bank/test_bank.h"

#include "text/numbers.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

std::optional<int> TestBank::metadataCount(const QString& row) {
    const double r = roundHalfEven(leadingNumber(row));
    if (r < 0 || r > 255)
        return std::nullopt;
    return int(r);
}

static quint8 clampedCount(const QString& row, int low, int high) {
    // A count outside 0..255 makes the bank unusable; the checker refuses such banks, so
    // here it only has to stay in range.
    const int v = TestBank::metadataCount(row).value_or(0);
    return quint8(std::clamp(v, low, high));
}

quint8 TestBank::questionCount() const {
    return clampedCount(row(List_awtori[0], 4), 5, 70);
}

quint8 TestBank::answerCount() const {
    return clampedCount(row(List_awtori[0], 5), 2, 6);
}

int TestBank::correctAnswer(int q) const {
    // A bank being edited may hold any number here; one beyond every whole number is none.
    const auto v = strictNumber(row(Otgowori[0], q));
    return v && std::abs(*v) < 1e9 ? int(*v) : 0;
}

double TestBank::weight(int q) const {
    return strictNumber(weightRow(q)).value_or(0);
}

QStringList TestBank::explanationRows(int q) const {
    const QStringList rows = entry(Text_Opis, q);
    return rows.size() > 1 ? rows.mid(1) : QStringList();
}

void TestBank::setAppearanceRow(int i, const QString& value) {
    if (i < 0)
        return;
    while (List_font.size() <= i)
        List_font.append(QString());
    List_font[i] = value;
}

double TestBank::flag(const QStringList& list, int q) {
    return strictNumber(row(list, q)).value_or(0);
}

const BankPicture* TestBank::picture(const QMap<int, BankPicture>& set, int q) {
    auto it = set.constFind(q);
    return it == set.constEnd() ? nullptr : &it.value();
}

} // namespace orvanta
