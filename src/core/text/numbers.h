#pragma once
// Numbers read from texts and written as texts, the same way everywhere: the bank's rows, the
// configuration, the reveal tables and the results files.

#include <QString>
#include <optional>

namespace orvanta {

// Leading-number conversion: leading blanks skipped, the number ends at the first character
// that cannot continue it, no number reads as 0.
double leadingNumber(const QString& text);
// Strict decimal conversion: the whole row must be a number (blanks around it allowed).
std::optional<double> strictNumber(const QString& text);
// Round half to even, as the platform's integer conversions do.
double roundHalfEven(double value);

// The standard text of a signed number: one leading blank for zero and positive values,
// a minus sign for negative ones (7 → " 7", −1 → "-1").
QString signedNumberText(qint64 n);
QString signedNumberText(double v);

} // namespace orvanta
