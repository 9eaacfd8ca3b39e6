/*
 * Holds a table of symbols that code page 1251 cannot write, each with the word or sign that
 * stands for it. Through an index built once from that table, it replaces those symbols in a text
 * and records where each one was. It also finds characters the code page cannot write, describes a
 * character for messages and derives a Latin code name from Bulgarian text. Texts are walked as
 * code points, so a character above U+FFFF counts as one position in both the replacement list and
 * the unwritable list.
 */
#include "import/symbols.h"

#include "text/cp1251.h"

#include <QHash>

namespace orvanta::import {

const QVector<SymbolReplacement>& symbolTable() {
    // The table is built on the first call and never changed afterwards, so the pointers that
    // tableIndex keeps into it stay valid.
    static const QVector<SymbolReplacement> table = {
        // Roots, relations and operations.
        {0x221A, "кв. корен от", true},
        {0x221B, "кубичен корен от", true},
        {0x2264, "<=", false},
        {0x2265, ">=", false},
        {0x2260, "!=", false},
        {0x2248, "~", false},
        {0x00D7, "x", true},
        {0x00F7, ":", false},
        {0x2212, "-", false},
        {0x2219, "·", false},
        {0x22C5, "·", false},
        {0x221E, "безкрайност", true},
        {0x2220, "ъгъл", true},
        {0x22A5, "перпендикулярно на", true},
        {0x2225, "успоредно на", true},
        {0x2208, "принадлежи на", true},
        {0x2209, "не принадлежи на", true},
        // Powers, indices and fractions.
        {0x00B2, "^2", false},
        {0x00B3, "^3", false},
        {0x00B9, "^1", false},
        {0x00BD, "1/2", true},
        {0x00BC, "1/4", true},
        {0x00BE, "3/4", true},
        {0x2044, "/", false},
        {0x2080, "0", false},
        {0x2081, "1", false},
        {0x2082, "2", false},
        {0x2083, "3", false},
        {0x2084, "4", false},
        {0x2085, "5", false},
        {0x2086, "6", false},
        {0x2087, "7", false},
        {0x2088, "8", false},
        {0x2089, "9", false},
        // Greek letters as they are read aloud.
        {0x03C0, "пи", true},
        {0x03B1, "алфа", true},
        {0x03B2, "бета", true},
        {0x03B3, "гама", true},
        {0x03B4, "делта", true},
        {0x0394, "делта", true},
        {0x2206, "делта", true},
        {0x03B5, "епсилон", true},
        {0x03B8, "тета", true},
        {0x03BB, "ламбда", true},
        {0x03BC, "мю", true},
        {0x03C1, "ро", true},
        {0x03C3, "сигма", true},
        {0x03C6, "фи", true},
        {0x03C9, "омега", true},
        {0x03A9, "ом", true},
        // Arrows, primes and dashes.
        {0x2192, "->", false},
        {0x2190, "<-", false},
        {0x2194, "<->", false},
        {0x21D2, "=>", false},
        {0x21D4, "<=>", false},
        {0x2032, "'", false},
        {0x2033, "\"", false},
        {0x2010, "-", false},
        {0x2011, "-", false},
        {0x2012, "–", false},
        {0x2015, "—", false},
    };
    return table;
}

namespace {

const QHash<char32_t, const SymbolReplacement*>& tableIndex() {
    // Several symbols may share one text (three of them give "делта"), but each symbol is a key
    // only once. If a symbol were listed twice, insert would keep the later entry.
    static const QHash<char32_t, const SymbolReplacement*> index = [] {
        QHash<char32_t, const SymbolReplacement*> h;
        for (const SymbolReplacement& r : symbolTable())
            h.insert(r.symbol, &r);
        return h;
    }();
    return index;
}

QVector<char32_t> codePoints(const QString& text) {
    QVector<char32_t> out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate without its partner is kept as its own 16-bit value, so it still takes one
        // position.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out << QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
        } else {
            out << c.unicode();
        }
    }
    return out;
}

bool isLetterOrDigit(char32_t c) {
    return QChar::isLetterOrNumber(c);
}

} // namespace

bool hasReplacement(char32_t symbol) {
    return tableIndex().contains(symbol);
}

QString replaceSymbols(const QString& text, QVector<CharacterAt>* replaced) {
    const QVector<char32_t> cps = codePoints(text);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < cps.size(); ++i) {
        // Characters without an entry are copied as they are; fromUcs4 rebuilds the surrogate pair
        // for characters above U+FFFF.
        const auto it = tableIndex().constFind(cps.at(i));
        if (it == tableIndex().constEnd()) {
            out += QString::fromUcs4(&cps.at(i), 1);
            continue;
        }
        const SymbolReplacement& r = **it;
        const QString words = QString::fromUtf8(r.text);
        // A word gets a blank only where a letter or digit would touch it. "2√3" becomes "2 кв.
        // корен от 3", while the sign in "a≤b" gives "a<=b" with no blanks. The left check looks
        // at what has already been written, including an earlier replacement; the right check
        // looks at the next original code point.
        if (r.word && !out.isEmpty() && isLetterOrDigit(out.back().unicode()) &&
            isLetterOrDigit(words.front().unicode()))
            out += QLatin1Char(' ');
        out += words;
        if (r.word && i + 1 < cps.size() && isLetterOrDigit(cps.at(i + 1)) &&
            isLetterOrDigit(words.back().unicode()))
            out += QLatin1Char(' ');
        if (replaced)
            replaced->append({i + 1, r.symbol, words});
    }
    return out;
}

QVector<CharacterAt> unwritableCharacters(const QString& text) {
    QVector<CharacterAt> out;
    const QVector<char32_t> cps = codePoints(text);
    for (qsizetype i = 0; i < cps.size(); ++i) {
        quint8 byte = 0;
        // A character above U+FFFF is always unwritable. For the rest, fromUnicode decides and the
        // byte it writes is discarded; the replacement stays empty.
        if (cps.at(i) > 0xFFFF || !cp1251::fromUnicode(QChar(char16_t(cps.at(i))), &byte))
            out.append({i + 1, cps.at(i), {}});
    }
    return out;
}

QString describeCharacter(char32_t symbol) {
    // C0 controls, DEL and the C1 range, and lone surrogates are shown only by their code. The
    // code is padded to four hex digits, so 0xB2 gives "U+00B2", while a code above U+FFFF keeps
    // five or six digits.
    const bool visible = symbol >= 0x20 && !(symbol >= 0x7F && symbol < 0xA0) &&
                         !(symbol >= 0xD800 && symbol <= 0xDFFF);
    const QString code =
        QStringLiteral("U+") +
        QString::number(uint(symbol), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    if (!visible)
        return code;
    return QStringLiteral("„%1“ (%2)").arg(QString::fromUcs4(&symbol, 1), code);
}

QString transliterate(const QString& text) {
    // Each lowercase pair is also stored in upper case with only its first Latin letter
    // capitalised, so "Щ" gives "Sht" and "Ж" gives "Zh". Characters not in the table pass through
    // unchanged.
    static const QHash<QChar, QString> table = [] {
        const char* pairs[][2] = {
            {"а", "a"},  {"б", "b"},   {"в", "v"}, {"г", "g"}, {"д", "d"},  {"е", "e"},
            {"ж", "zh"}, {"з", "z"},   {"и", "i"}, {"й", "y"}, {"к", "k"},  {"л", "l"},
            {"м", "m"},  {"н", "n"},   {"о", "o"}, {"п", "p"}, {"р", "r"},  {"с", "s"},
            {"т", "t"},  {"у", "u"},   {"ф", "f"}, {"х", "h"}, {"ц", "ts"}, {"ч", "ch"},
            {"ш", "sh"}, {"щ", "sht"}, {"ъ", "a"}, {"ь", "y"}, {"ю", "yu"}, {"я", "ya"},
            {"ѝ", "i"},  {"ё", "yo"},  {"ы", "y"}, {"э", "e"}, {"є", "ye"}, {"і", "i"},
            {"ї", "yi"}, {"ґ", "g"},
        };
        QHash<QChar, QString> h;
        for (const auto& p : pairs) {
            const QString from = QString::fromUtf8(p[0]);
            const QString to = QString::fromUtf8(p[1]);
            h.insert(from.at(0), to);
            QString upper = to;
            upper[0] = upper.at(0).toUpper();
            h.insert(from.at(0).toUpper(), upper);
        }
        return h;
    }();
    QString out;
    for (QChar c : text)
        out += table.value(c, QString(c));
    return out;
}

QString codeNameFrom(const QString& text) {
    QString code;
    // Upper-casing after transliteration turns "Sht" into "SHT". Letters outside A–Z, such as "É",
    // are dropped. For example, "Тест по математика" gives "TESTPOMA".
    for (QChar c : transliterate(text).toUpper()) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            code += c;
        // The check comes after each kept character, so the loop stops as soon as the eighth one
        // is taken.
        if (code.size() == 8)
            break;
    }
    static const QStringList reserved = {
        "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
        "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
    };
    // Only a whole code is matched, so "Con" becomes "CONT" but "CON1" is kept.
    if (reserved.contains(code))
        code += QLatin1Char('T');
    return code;
}

} // namespace orvanta::import
