#pragma once
// Code page 1251, the encoding of configuration texts and results files.

#include <QByteArray>
#include <QString>

namespace orvanta::cp1251 {

// The character that byte b stands for (the undefined 0x98 maps to U+0098 so nothing is lost).
QChar toUnicode(quint8 b);
QString decode(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray encode(const QString& text);
bool canEncode(const QString& text);
// The byte of c, or nothing when c has none.
bool fromUnicode(QChar c, quint8* out);

} // namespace orvanta::cp1251
