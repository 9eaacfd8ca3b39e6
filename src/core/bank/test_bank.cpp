#include "bank/test_bank.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

double roundHalfEven(double value) {
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

double leadingNumber(const QString& text) {
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    // Whole numbers of a few digits, by far the most rows, need no general conversion: any
    // integer of up to 15 digits is exact in a double, sign of a zero included.
    if (i - start == digits + (text[start] == u'+' || text[start] == u'-') && digits <= 15) {
        qint64 whole = 0;
        for (int k = i - digits; k < i; ++k)
            whole = whole * 10 + (text[k].unicode() - u'0');
        return text[start] == u'-' ? -double(whole) : double(whole);
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0;
}

std::optional<double> strictNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'+')
            return std::nullopt;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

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
    const auto v = strictNumber(row(Otgowori[0], q));
    return v ? int(*v) : 0;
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
