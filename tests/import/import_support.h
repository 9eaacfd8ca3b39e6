#pragma once
// Shared by the import tests: small pictures made on the spot and the questions that fill a
// source up to the five questions a bank needs.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <ostream>

// Texts in failure messages as text, not as arrays of UTF-16 units.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace orvanta::importtest {

// A picture of w × h pixels in a few colours (a drawing), encoded as `format` ("png", …).
QByteArray drawing(int w, int h, const char* format = "png", bool transparentCorner = false);
// A picture with thousands of colours (a photograph), encoded as `format`.
QByteArray photo(int w, int h, const char* format = "png");
QImage decode(const QByteArray& bytes);

// `count` GIFT questions with `answers` answers each, the first one right.
QString giftFiller(int count, int answers);
// The same as Moodle XML <question> elements.
QString xmlFiller(int count, int answers);
// A Moodle XML file around the given <question> elements.
QString xmlQuiz(const QString& questions);

} // namespace orvanta::importtest
