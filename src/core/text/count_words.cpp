/*
 * Only n of exactly 1 takes one; zero and negatives take many.
 */
#include "text/count_words.h"

namespace orvanta {

QString countWords(qint64 n, const QString& one, const QString& many) {
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

} // namespace orvanta
