/*
 * Builds the five-character marker placed before each answer from a label style and a display
 * position. markerText chooses the text for the style, and Answer_Marker pads or cuts it to
 * kMarkerWidth. Letter and digit styles take consecutive code page 1251 codes from a base per
 * style, so position n adds n to that base.
 */
#include "config/answer_marker.h"

#include "text/cp1251.h"

namespace orvanta {

namespace {

constexpr int kMarkerWidth = 5;

// Entry 0 is never read.
const char* const kUpperRoman[8] = {"", "I.  ", "II. ", "III.", "IV. ", "V.  ", "VI. ", "VII."};
const char* const kLowerRoman[8] = {"", "i)  ", "ii) ", "iii)", "iv) ", "v)  ", "vi) ", "vii)"};

QString chr(int code) {
    return QString(cp1251::toUnicode(quint8(code)));
}

// Styles 3 to 8 add n to a base code, so n = 1 gives the code just after the base. Styles 9 and 10
// give a lone blank for n outside 1..7 rather than indexing past the tables.
QString markerText(qint16 style, quint8 n) {
    const QString blank = QStringLiteral(" ");
    switch (style) {
    case 0:
        return blank;
    case 1:
        return QStringLiteral(" - ");
    case 2:
        return QStringLiteral(" * ");
    case 3:
        return blank + chr(48 + n) + QStringLiteral(". ");
    case 4:
        return blank + chr(48 + n) + QStringLiteral(") ");
    case 5:
        return blank + chr(64 + n) + QStringLiteral(". ");
    case 6:
        return blank + chr(96 + n) + QStringLiteral(") ");
    case 7:
        return blank + chr(191 + n) + QStringLiteral(". ");
    case 8:
        return blank + chr(223 + n) + QStringLiteral(") ");
    case 9:
        return n >= 1 && n <= 7 ? blank + QLatin1String(kUpperRoman[n]) : blank;
    case 10:
        return n >= 1 && n <= 7 ? blank + QLatin1String(kLowerRoman[n]) : blank;
    default:
        // The empty text is padded to five blanks by Answer_Marker.
        return QString();
    }
}

} // namespace

QString Answer_Marker(qint16 style, quint8 n) {
    // Passing true cuts longer text to five characters. Shorter text is padded with blanks, so " -
    // " becomes " -   ". Roman markers such as " III." are already five characters.
    return markerText(style, n).leftJustified(kMarkerWidth, QLatin1Char(' '), true);
}

} // namespace orvanta
