/*
 * Makes question texts plain, turning each into PlainText rows plus the pictures its HTML refers
 * to. formattedToText picks the path from the declared format. HTML goes through htmlToText, a
 * scanner that walks the string, decodes entities with decodeEntity and feeds characters and tags
 * to an HtmlText builder that collects rows. Moodle text is treated as HTML only when
 * looksLikeHtml finds a known tag; otherwise it is split into lines like plain text. Markdown
 * lines are further stripped by stripMarkdown. Every path drops the invisible characters of
 * isInvisible and turns no-break spaces into plain blanks.
 */
#include "import/import_text.h"

#include <QHash>
#include <QRegularExpression>

namespace orvanta::import {

// Matching ignores case and surrounding blanks, so " HTML " gives Html. Any name not listed, the
// empty one included, gives back the caller's fallback.
TextFormat textFormatFromName(const QString& name, TextFormat fallback) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("html"))
        return TextFormat::Html;
    if (n == QLatin1String("moodle") || n == QLatin1String("moodle_auto_format"))
        return TextFormat::Moodle;
    if (n == QLatin1String("plain") || n == QLatin1String("plain_text"))
        return TextFormat::Plain;
    if (n == QLatin1String("markdown"))
        return TextFormat::Markdown;
    return fallback;
}

namespace {

// Built once, on the first call, as a function-local static. Lookups are case-sensitive, so
// "Delta" and "delta" are two different entries.
const QHash<QString, char32_t>& namedEntities() {
    static const QHash<QString, char32_t> table = {
        {"amp", '&'},       {"lt", '<'},        {"gt", '>'},        {"quot", '"'},
        {"apos", '\''},     {"nbsp", 0xA0},     {"shy", 0xAD},      {"ndash", 0x2013},
        {"mdash", 0x2014},  {"hellip", 0x2026}, {"laquo", 0xAB},    {"raquo", 0xBB},
        {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"lsquo", 0x2018},
        {"rsquo", 0x2019},  {"sbquo", 0x201A},  {"deg", 0xB0},      {"plusmn", 0xB1},
        {"times", 0xD7},    {"divide", 0xF7},   {"middot", 0xB7},   {"bull", 0x2022},
        {"euro", 0x20AC},   {"copy", 0xA9},     {"reg", 0xAE},      {"trade", 0x2122},
        {"sect", 0xA7},     {"para", 0xB6},     {"micro", 0xB5},    {"frac12", 0xBD},
        {"frac14", 0xBC},   {"frac34", 0xBE},   {"sup1", 0xB9},     {"sup2", 0xB2},
        {"sup3", 0xB3},     {"le", 0x2264},     {"ge", 0x2265},     {"ne", 0x2260},
        {"asymp", 0x2248},  {"infin", 0x221E},  {"radic", 0x221A},  {"minus", 0x2212},
        {"prime", 0x2032},  {"Prime", 0x2033},  {"larr", 0x2190},   {"rarr", 0x2192},
        {"harr", 0x2194},   {"lArr", 0x21D0},   {"rArr", 0x21D2},   {"hArr", 0x21D4},
        {"ang", 0x2220},    {"perp", 0x22A5},   {"isin", 0x2208},   {"notin", 0x2209},
        {"sdot", 0x22C5},   {"cent", 0xA2},     {"pound", 0xA3},    {"yen", 0xA5},
        {"curren", 0xA4},   {"brvbar", 0xA6},   {"not", 0xAC},      {"ordf", 0xAA},
        {"ordm", 0xBA},     {"iexcl", 0xA1},    {"iquest", 0xBF},   {"thinsp", 0x2009},
        {"ensp", 0x2002},   {"emsp", 0x2003},   {"zwsp", 0x200B},   {"zwj", 0x200D},
        {"zwnj", 0x200C},   {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"dagger", 0x2020},
        {"Dagger", 0x2021}, {"permil", 0x2030}, {"numero", 0x2116}, {"alpha", 0x3B1},
        {"beta", 0x3B2},    {"gamma", 0x3B3},   {"delta", 0x3B4},   {"epsilon", 0x3B5},
        {"theta", 0x3B8},   {"lambda", 0x3BB},  {"mu", 0x3BC},      {"pi", 0x3C0},
        {"rho", 0x3C1},     {"sigma", 0x3C3},   {"phi", 0x3C6},     {"omega", 0x3C9},
        {"Delta", 0x394},   {"Omega", 0x3A9},   {"Sigma", 0x3A3},   {"Pi", 0x3A0},
        {"sum", 0x2211},    {"part", 0x2202},   {"nabla", 0x2207},  {"forall", 0x2200},
        {"exist", 0x2203},  {"empty", 0x2205},  {"cap", 0x2229},    {"cup", 0x222A},
        {"sub", 0x2282},    {"sup", 0x2283},    {"equiv", 0x2261},  {"there4", 0x2234},
        {"aacute", 0xE1},   {"eacute", 0xE9},   {"iacute", 0xED},   {"oacute", 0xF3},
        {"uacute", 0xFA},   {"auml", 0xE4},     {"ouml", 0xF6},     {"uuml", 0xFC},
        {"szlig", 0xDF},    {"ccedil", 0xE7},   {"ntilde", 0xF1},
    };
    return table;
}

// Characters that carry no text: they are dropped wherever they come from.
bool isInvisible(char32_t c) {
    // Covers the soft hyphen, the zero-width space, non-joiner and joiner, the word joiner, and
    // U+FEFF (the byte order mark).
    return c == 0xAD || c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF;
}

bool isHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool isHtmlSpace(char32_t c) {
    // The no-break space counts as white space here, so outside <pre> it collapses with the blanks
    // around it.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == 0xA0;
}

// Decodes the entity at text[i] == '&'; returns the number of characters it takes, 0 when
// there is none (the ampersand is then an ordinary character).
qsizetype decodeEntity(const QString& text, qsizetype i, char32_t* out) {
    // Numeric reference. At most 8 digits are read, which keeps the value within a uint in both
    // bases. For example, "&#x41;" skips '#' and 'x', reads "41" as hex 0x41, consumes the ';' and
    // returns 6. "&#65 " returns 4, because the semicolon is optional here.
    qsizetype j = i + 1;
    if (j < text.size() && text.at(j) == QLatin1Char('#')) {
        ++j;
        const bool hex =
            j < text.size() && (text.at(j) == QLatin1Char('x') || text.at(j) == QLatin1Char('X'));
        if (hex)
            ++j;
        const qsizetype start = j;
        while (j < text.size() && j - start < 8 &&
               (hex ? isHexDigit(text.at(j))
                    : text.at(j) >= QLatin1Char('0') && text.at(j) <= QLatin1Char('9')))
            ++j;
        // "&#" or "&#x" with no digits is not a reference; the ampersand stays an ordinary
        // character.
        if (j == start)
            return 0;
        bool ok = false;
        const uint value = text.mid(start, j - start).toUInt(&ok, hex ? 16 : 10);
        if (!ok)
            return 0;
        // A reference to nothing or outside Unicode stands for the replacement character.
        *out = value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)
                   ? char32_t(0xFFFD)
                   : char32_t(value);
        if (j < text.size() && text.at(j) == QLatin1Char(';'))
            ++j;
        return j - i;
    }
    // Named reference: up to 10 ASCII letters or digits, and a closing ';' is required. "&amp;"
    // returns 5. "&amp" without the semicolon, or a name not in the table, returns 0 and is kept
    // literally.
    const qsizetype start = j;
    while (j < text.size() && j - start < 10 && text.at(j).unicode() < 128 &&
           text.at(j).isLetterOrNumber())
        ++j;
    if (j == start || j >= text.size() || text.at(j) != QLatin1Char(';'))
        return 0;
    const auto it = namedEntities().constFind(text.mid(start, j - start));
    if (it == namedEntities().constEnd())
        return 0;
    *out = *it;
    return j + 1 - i;
}

// Collects rows from the scanner's characters and tags. The current line builds up in m_line and
// goes into result.rows at each lineBreak. m_space marks a pending blank, so runs of white space
// become one blank and leading white space is dropped. m_pre counts the open <pre> elements;
// inside one, white space is kept and each '\n' ends a row. m_supStarts holds where the content of
// each open <sup> begins in m_line.
class HtmlText {
public:
    PlainText result;

    void character(char32_t c) {
        if (isInvisible(c))
            return;
        // A blank is only remembered, never written, and only when the line already has text. It
        // goes in before the next visible character, so trailing white space never reaches a row.
        if (m_pre == 0 && isHtmlSpace(c)) {
            m_space = !m_line.isEmpty();
            return;
        }
        // Inside <pre>, a "\r\n" pair gives a single row break, because '\r' alone is dropped.
        if (m_pre > 0 && (c == '\n' || c == '\r')) {
            if (c == '\n')
                lineBreak();
            return;
        }
        if (c == 0xA0)
            c = ' ';
        if (m_space)
            m_line += QLatin1Char(' ');
        m_space = false;
        m_line += QString::fromUcs4(&c, 1);
    }

    void lineBreak() {
        const QString row = m_line.trimmed();
        // A row made only of the list dash (a list item with no text) is dropped. Clearing
        // m_supStarts means a <sup> still open across a break gets no parentheses.
        if (!row.isEmpty() && row != QStringLiteral("–"))
            result.rows << row;
        m_line.clear();
        m_space = false;
        m_supStarts.clear();
    }

    void text(const QString& s) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            char32_t c = s.at(i).unicode();
            // A surrogate pair is joined into one code point before character() sees it. A lone
            // surrogate is passed through as it is.
            if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
                ++i;
            }
            character(c);
        }
    }

    // Tags outside these cases are ignored, and their text flows into the current line. Block
    // elements break the line both when they open and when they close.
    void tag(const QString& name, bool closing, const QHash<QString, QString>& attributes) {
        static const QStringList blocks = {
            "p",      "div",    "h1",     "h2",         "h3",     "h4",      "h5",
            "h6",     "ul",     "ol",     "li",         "table",  "tr",      "blockquote",
            "pre",    "hr",     "dl",     "dt",         "dd",     "section", "article",
            "header", "footer", "figure", "figcaption", "center", "address", "caption",
            "tbody",  "thead",  "tfoot",  "main",       "nav",    "aside",   "form",
        };
        if (name == QLatin1String("br")) {
            lineBreak();
            return;
        }
        if (name == QLatin1String("img")) {
            if (!closing)
                result.images << TextImage{attributes.value(QStringLiteral("src")),
                                           dimension(attributes.value(QStringLiteral("width"))),
                                           dimension(attributes.value(QStringLiteral("height")))};
            return;
        }
        if (blocks.contains(name)) {
            // A paragraph inside a list item keeps the item's dash.
            if (name == QLatin1String("li") || m_line != QStringLiteral("– "))
                lineBreak();
            // std::max keeps a stray "</pre>" from making the count negative.
            if (name == QLatin1String("pre"))
                m_pre = closing ? std::max(0, m_pre - 1) : m_pre + 1;
            if (name == QLatin1String("li") && !closing)
                m_line = QStringLiteral("– ");
            return;
        }
        // The first cell of a line adds nothing; each later cell is joined with " | ". So
        // "<tr><td>a<td>b</tr>" gives the row "a | b", and the closing tr ends it.
        if ((name == QLatin1String("td") || name == QLatin1String("th")) && !closing) {
            if (!m_line.trimmed().isEmpty()) {
                m_line = m_line.trimmed() + QStringLiteral(" | ");
                m_space = false;
            }
            return;
        }
        // Only a <sup> whose content is longer than one character is wrapped. For example,
        // "x<sup>10</sup>" records start 2 after "x^"; the line ends up "x^10", 2 characters past
        // the start, so it becomes "x^(10)". "x<sup>2</sup>" stays "x^2".
        if (name == QLatin1String("sup")) {
            if (!closing) {
                if (m_space)
                    m_line += QLatin1Char(' ');
                m_space = false;
                m_line += QLatin1Char('^');
                m_supStarts.push_back(m_line.size());
            } else if (!m_supStarts.isEmpty()) {
                const qsizetype start = m_supStarts.takeLast();
                // The start check skips wrapping when the line has become shorter than the
                // recorded start; a table cell can trim m_line, for example.
                if (start <= m_line.size() && m_line.size() - start > 1) {
                    m_line.insert(start, QLatin1Char('('));
                    m_line += QLatin1Char(')');
                }
            }
        }
    }

private:
    // Accepts 1 to 5 digits, optionally followed by "px", with blanks around. Anything else
    // ("50%", "auto", an empty value) gives 0.
    static int dimension(const QString& value) {
        static const QRegularExpression number(QStringLiteral("^\\s*(\\d{1,5})\\s*(px)?\\s*$"));
        const auto m = number.match(value);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    QString m_line;
    bool m_space = false;
    int m_pre = 0;
    QVector<qsizetype> m_supStarts;
};

// Attributes of a tag from the text between its name and its closing '>'.
QHash<QString, QString> parseAttributes(const QString& s) {
    QHash<QString, QString> out;
    qsizetype i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s.at(i).isSpace() || s.at(i) == QLatin1Char('/')))
            ++i;
        const qsizetype nameStart = i;
        while (i < s.size() && !s.at(i).isSpace() && s.at(i) != QLatin1Char('=') &&
               s.at(i) != QLatin1Char('/'))
            ++i;
        const QString name = s.mid(nameStart, i - nameStart).toLower();
        while (i < s.size() && s.at(i).isSpace())
            ++i;
        QString value;
        if (i < s.size() && s.at(i) == QLatin1Char('=')) {
            ++i;
            while (i < s.size() && s.at(i).isSpace())
                ++i;
            if (i < s.size() && (s.at(i) == QLatin1Char('"') || s.at(i) == QLatin1Char('\''))) {
                const QChar quote = s.at(i);
                const qsizetype end = s.indexOf(quote, i + 1);
                const qsizetype stop = end < 0 ? s.size() : end;
                value = s.mid(i + 1, stop - i - 1);
                i = stop + 1;
            } else {
                const qsizetype start = i;
                while (i < s.size() && !s.at(i).isSpace())
                    ++i;
                value = s.mid(start, i - start);
            }
        }
        if (!name.isEmpty() && !out.contains(name)) {
            // Entities in attribute values (an &amp; in a picture's address).
            QString decoded;
            for (qsizetype k = 0; k < value.size(); ++k) {
                char32_t c = 0;
                const qsizetype n =
                    value.at(k) == QLatin1Char('&') ? decodeEntity(value, k, &c) : 0;
                if (n > 0) {
                    decoded += QString::fromUcs4(&c, 1);
                    k += n - 1;
                } else {
                    decoded += value.at(k);
                }
            }
            out.insert(name, decoded);
        }
        // Makes sure each pass moves on at least one character, so the loop cannot stall on the
        // same position.
        if (i == nameStart)
            ++i;
    }
    return out;
}

} // namespace

// Scans the text once, left to right. Comments are dropped; a comment with no "-->" drops the rest
// of the text. Tags, entities and surrogate pairs are handed to HtmlText, and every other
// character goes to it as it is.
PlainText htmlToText(const QString& html) {
    HtmlText out;
    qsizetype i = 0;
    const qsizetype n = html.size();
    while (i < n) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            if (html.mid(i, 4) == QLatin1String("<!--")) {
                const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
                i = end < 0 ? n : end + 3;
                continue;
            }
            qsizetype j = i + 1;
            const bool closing = j < n && html.at(j) == QLatin1Char('/');
            if (closing)
                ++j;
            // "<!DOCTYPE …>" and "<?xml …?>" are consumed up to their '>' but never passed on as
            // tags.
            const bool declaration =
                j < n && (html.at(j) == QLatin1Char('!') || html.at(j) == QLatin1Char('?'));
            const qsizetype nameStart = j;
            while (j < n && html.at(j).unicode() < 128 && html.at(j).isLetterOrNumber())
                ++j;
            // A '<' not followed straight away by an ASCII letter is text: "a < b" and "<3" both
            // keep their '<'.
            if (!declaration && (j == nameStart || !html.at(nameStart).isLetter())) {
                out.character('<'); // a lone "<", as in "a < b"
                ++i;
                continue;
            }
            // The tag runs to the first '>' outside quotes.
            qsizetype k = j;
            QChar quote;
            // A '>' inside a quoted attribute value does not end the tag, so <img alt="a>b"> ends
            // after the closing quote.
            while (k < n && (html.at(k) != QLatin1Char('>') || !quote.isNull())) {
                if (quote.isNull() &&
                    (html.at(k) == QLatin1Char('"') || html.at(k) == QLatin1Char('\'')))
                    quote = html.at(k);
                else if (html.at(k) == quote)
                    quote = QChar();
                ++k;
            }
            // A tag that is never closed is not a tag. Only its '<' is written, and scanning goes
            // on with the next character, so "a <b" gives the row "a <b".
            if (k >= n) {
                out.character('<');
                ++i;
                continue;
            }
            const QString name = html.mid(nameStart, j - nameStart).toLower();
            if (!declaration) {
                // The body of a script or style element is skipped up to its closing tag, matched
                // without regard to case. If there is no closing tag, the rest of the text is
                // dropped.
                if ((name == QLatin1String("script") || name == QLatin1String("style")) &&
                    !closing) {
                    const qsizetype end =
                        html.indexOf(QStringLiteral("</") + name, k, Qt::CaseInsensitive);
                    const qsizetype close = end < 0 ? -1 : html.indexOf(QLatin1Char('>'), end);
                    i = close < 0 ? n : close + 1;
                    continue;
                }
                out.tag(name, closing, parseAttributes(html.mid(j, k - j)));
            }
            i = k + 1;
            continue;
        }
        if (c == QLatin1Char('&')) {
            char32_t decoded = 0;
            const qsizetype used = decodeEntity(html, i, &decoded);
            if (used > 0) {
                out.character(decoded);
                i += used;
                continue;
            }
        }
        if (c.isHighSurrogate() && i + 1 < n && html.at(i + 1).isLowSurrogate()) {
            out.character(QChar::surrogateToUcs4(c, html.at(i + 1)));
            i += 2;
            continue;
        }
        out.character(c.unicode());
        ++i;
    }
    // Flushes the last line, which no block or <br> has ended.
    out.lineBreak();
    return out.result;
}

namespace {

// Tags that mark a text of the Moodle format as HTML; "a < b and c > d" is not.
bool looksLikeHtml(const QString& text) {
    // A match needs a listed tag name straight after '<', with optional attributes, up to '>'.
    // That is why "a < b and c > d" fails: a blank follows the '<'.
    static const QRegularExpression tag(
        QStringLiteral("</?(p|br|b|i|u|s|strong|em|sub|sup|span|div|img|ul|ol|li|table|tr|td|"
                       "th|h[1-6]|a|pre|code|font|hr|blockquote)(\\s[^<>]*)?/?>"),
        QRegularExpression::CaseInsensitiveOption);
    return tag.match(text).hasMatch();
}

// Lines may end in "\r\n", "\r" or "\n". Each line is trimmed, and lines left empty are dropped,
// which keeps the rule of PlainText.rows.
QStringList plainRows(const QString& text) {
    QStringList rows;
    QString cleaned;
    cleaned.reserve(text.size());
    for (QChar c : text) {
        if (!isInvisible(c.unicode()))
            cleaned += c == QChar(0xA0) ? QChar(QLatin1Char(' ')) : c;
    }
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : cleaned.split(lineEnd)) {
        const QString row = line.trimmed();
        if (!row.isEmpty())
            rows << row;
    }
    return rows;
}

// The replacements run in a fixed order: heading marks, then links and images (replaced by their
// bracketed text), then bold, then code, then a leading bullet, which becomes "– ". For example,
// "## **Bold** [site](u)" becomes "Bold site", and "- item" becomes "– item".
QString stripMarkdown(const QString& row) {
    static const QRegularExpression heading(QStringLiteral("^#{1,6}\\s+"));
    static const QRegularExpression link(QStringLiteral("!?\\[([^\\]]*)\\]\\([^)]*\\)"));
    static const QRegularExpression strong(QStringLiteral("(\\*\\*|__)(.+?)\\1"));
    static const QRegularExpression code(QStringLiteral("`([^`]*)`"));
    static const QRegularExpression bullet(QStringLiteral("^[*+-]\\s+"));
    QString r = row;
    r.remove(heading);
    r.replace(link, QStringLiteral("\\1"));
    r.replace(strong, QStringLiteral("\\2"));
    r.replace(code, QStringLiteral("\\1"));
    r.replace(bullet, QStringLiteral("– "));
    return r.trimmed();
}

} // namespace

PlainText formattedToText(const QString& text, TextFormat format) {
    switch (format) {
    case TextFormat::Html:
        return htmlToText(text);
    case TextFormat::Moodle:
        // Each line end becomes "<br>" before the HTML pass. Without this, the white space
        // collapsing in HtmlText would merge the Moodle lines into one row.
        if (looksLikeHtml(text)) {
            // Line breaks of the Moodle format stay line breaks among its HTML.
            QString html = text;
            static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
            html.replace(lineEnd, QStringLiteral("<br>"));
            return htmlToText(html);
        }
        return {plainRows(text), {}};
    // A row that stripping leaves empty, such as one that held only a bullet mark, is dropped.
    // Like the Moodle and plain paths, this path gives no images.
    case TextFormat::Markdown: {
        PlainText out;
        for (const QString& row : plainRows(text)) {
            const QString r = stripMarkdown(row);
            if (!r.isEmpty())
                out.rows << r;
        }
        return out;
    }
    case TextFormat::Plain:
        break;
    }
    return {plainRows(text), {}};
}

// Rows are joined with single blanks, so ["a", "b"] gives "a b". An empty list gives an empty
// string.
QString joinedLine(const QStringList& rows) {
    return rows.join(QLatin1Char(' '));
}

} // namespace orvanta::import
