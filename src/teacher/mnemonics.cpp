/*
 * Puts an Alt mnemonic mark before the first letter of a label's text that no other control has
 * claimed, records that letter in the page's shared taken string, and strips such marks back out
 * for plain display.
 */
#include "mnemonics.h"

namespace orvanta {

QString withMnemonic(const QString& text, QString& taken) {
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped[i];
        if (!c.isLetter())
            continue;
        const QChar lower = c.toLower();
        if (taken.contains(lower))
            continue;
        taken += lower;
        return escaped.left(i) + u'&' + escaped.mid(i);
    }
    return escaped;
}

QString withoutMnemonic(QString text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A mark and the character after it become that character alone, so "&&" gives "&" and
        // "Ф&айл" gives "Файл"; a "&" at the very end stays.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

} // namespace orvanta
