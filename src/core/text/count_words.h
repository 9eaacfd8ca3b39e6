#pragma once
// A count and its noun agreed as Bulgarian agrees them: the singular after one only ("1
// въпрос", "21 въпроса"), the counted form after any other number ("2 въпроса", "5 картини",
// "0 файла"). Every message of the desk and the tools that counts says it so.

#include <QString>

namespace orvanta {

// "1 въпрос", "2 въпроса": one and many are the noun's two forms, with any words around it
// ("заключен тест", "заключени теста").
QString countWords(qint64 n, const QString& one, const QString& many);
inline QString countWords(qint64 n, const char* one, const char* many) {
    return countWords(n, QString::fromUtf8(one), QString::fromUtf8(many));
}

} // namespace orvanta
