/*
 * Builds test inputs in memory. It makes small pictures, drawn or photo-like, and encodes them
 * with Qt's image writers. It also makes filler questions in GIFT and Moodle XML, each with its
 * first answer right, so a source reaches the questions a bank needs. drawing and photo both end
 * in encode, and decode turns such bytes back into a QImage. xmlFiller only makes <question>
 * elements, so its output must be wrapped by xmlQuiz before it is a complete file.
 */
#include "import_support.h"

#include <QBuffer>
#include <QPainter>

namespace orvanta::importtest {

namespace {

// Saves the image into a QBuffer that writes straight into the returned QByteArray, in the format
// named by `format` ("png", "jpg", …).
QByteArray encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// Fills white, then paints two red lines and a pattern of blue 4 × 4 cells where (x/4 + y/4) % 7
// == 0, so the picture has only a few colours. The second red line runs from the top right towards
// the left, stepping by w/h per row. For w = 8, h = 4, row 1 marks x = 7 − 8/4 = 5. std::max(1, h)
// keeps that division valid when h is 0.
QByteArray drawing(int w, int h, const char* format, bool transparentCorner) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(255, 255, 255));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (x == y || x == w - 1 - y * w / std::max(1, h))
                image.setPixel(x, y, qRgb(200, 30, 30));
            else if ((x / 4 + y / 4) % 7 == 0)
                image.setPixel(x, y, qRgb(20, 20, 160));
        }
    }
    // Only possible because the image is ARGB32: one fully transparent pixel at (0, 0) lets tests
    // check how transparency is handled.
    if (transparentCorner)
        image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    return encode(image, format);
}

// Red rises from 0 at the left edge to 255 at the right, and green does the same from top to
// bottom. Blue is x·y mod 256, so nearly every pixel differs. For w = 700, x = 699 gives
// 699·255/699 = 255. The max(1, … − 1) guards keep a 1-pixel-wide or 1-pixel-high image from
// dividing by zero.
QByteArray photo(int w, int h, const char* format) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(
                x, y,
                qRgb(x * 255 / std::max(1, w - 1), y * 255 / std::max(1, h - 1), (x * y) % 256));
    return encode(image, format);
}

QImage decode(const QByteArray& bytes) {
    return QImage::fromData(bytes);
}

// Each question starts after a blank line, which GIFT needs between questions. For count 1 and
// answers 3 the result is "\n\n::Пълнеж 1::Въпрос за пълнеж 1 { =пълнеж 1.1 ~пълнеж 1.2 ~пълнеж
// 1.3 }\n".
QString giftFiller(int count, int answers) {
    QString out;
    for (int i = 1; i <= count; ++i) {
        out += QStringLiteral("\n\n::Пълнеж %1::Въпрос за пълнеж %1 {").arg(i);
        for (int k = 1; k <= answers; ++k)
            out += QStringLiteral(" %1пълнеж %2.%3").arg(k == 1 ? '=' : '~').arg(i).arg(k);
        out += QStringLiteral(" }");
    }
    return out + QStringLiteral("\n");
}

// Single-choice multichoice questions: the first answer has fraction 100 and the others 0,
// matching giftFiller's "=" then "~".
QString xmlFiller(int count, int answers) {
    QString out;
    for (int i = 1; i <= count; ++i) {
        out += QStringLiteral("<question type=\"multichoice\"><name><text>Пълнеж %1</text></name>"
                              "<questiontext format=\"html\"><text>Въпрос за пълнеж %1</text>"
                              "</questiontext><single>true</single>")
                   .arg(i);
        for (int k = 1; k <= answers; ++k)
            out += QStringLiteral("<answer fraction=\"%1\" format=\"html\"><text>пълнеж %2.%3"
                                  "</text></answer>")
                       .arg(k == 1 ? 100 : 0)
                       .arg(i)
                       .arg(k);
        out += QStringLiteral("</question>\n");
    }
    return out;
}

// Adds the XML declaration and the <quiz> root that every Moodle XML file has.
QString xmlQuiz(const QString& questions) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n") + questions +
           QStringLiteral("</quiz>\n");
}

} // namespace orvanta::importtest
