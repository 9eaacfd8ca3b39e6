#include "text/numbers.h"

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

QString signedNumberText(qint64 n) {
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

QString signedNumberText(double v) {
    // Whole numbers, which is what banks hold, print without a fraction; others with the
    // digits a double carries.
    if (v == std::trunc(v) && std::abs(v) < 1e15)
        return signedNumberText(qint64(v));
    const QString digits = QString::number(v, 'g', 15);
    return v < 0 ? digits : QLatin1Char(' ') + digits;
}

} // namespace orvanta
