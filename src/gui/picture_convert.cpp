/*
 * Turns encoded picture bytes into bytes that fit a size limit. The reader checks the format and
 * the announced size before decoding, and puts a message in out.error for input that is unknown,
 * too large or unreadable. Fitting JPEG or GIF input is returned unchanged. Anything else is
 * flattened onto white, scaled and re-encoded: as GIF through picture_gif when it has at most 256
 * colours, else as JPEG.
 */
#include "picture_convert.h"

#include "picture_gif.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace orvanta::gui {

namespace {

// Blends each pixel over white by its alpha, rounding to nearest. Alpha 255 keeps the colour,
// alpha 0 gives 255, and alpha 128 on a channel of 0 gives (0 + 255·127 + 127) / 255 = 127.
QImage onWhite(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(src[x]);
            auto mix = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            dst[x] = qRgb(mix(qRed(src[x])), mix(qGreen(src[x])), mix(qBlue(src[x])));
        }
    }
    return out;
}

} // namespace

ConvertedPicture QtPictureConverter::convert(const QByteArray& encoded, QSize limit) const {
    ConvertedPicture out;
    // QBuffer needs a non-const array, so the reader works on a copy and encoded stays intact for
    // the unchanged-bytes return.
    QByteArray data = encoded;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (format.isEmpty()) {
        out.error = QStringLiteral("видът на картината не се разпознава");
        return out;
    }
    const QSize announced = reader.size();
    // The size comes from the header, so 8000 × 6000 (48 000 000 pixels) is refused before any
    // pixel is allocated; the product is taken in qint64 to avoid int overflow.
    if (announced.isValid() && qint64(announced.width()) * announced.height() > kMaxPicturePixels) {
        out.error = QStringLiteral("картината е твърде голяма (%1 × %2 точки)")
                        .arg(announced.width())
                        .arg(announced.height());
        return out;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        out.error = reader.error() == QImageReader::InvalidDataError
                        ? QStringLiteral("картината е повредена")
                        : QStringLiteral("картината не се разчита");
        return out;
    }
    out.sourceSize = image.size();
    // A limit below 1 is raised to 1. For example, 4000 × 3000 under 800 × 800 becomes 800 × 600,
    // and expandedTo keeps a very thin picture from getting a zero side.
    const QSize bound(std::max(1, limit.width()), std::max(1, limit.height()));
    QSize size = image.size();
    if (size.width() > bound.width() || size.height() > bound.height()) {
        size = size.scaled(bound, Qt::KeepAspectRatio);
        size = size.expandedTo(QSize(1, 1));
    }
    out.size = size;
    // With auto-transform on, the decoded image is already turned, so the original bytes would
    // show it differently.
    const bool turned = reader.transformation() != QImageIOHandler::TransformationNone;
    if (size == image.size() && !turned && (format == "gif" || format == "jpeg")) {
        out.bytes = encoded;
        return out;
    }
    QImage picture = onWhite(image);
    if (size != picture.size())
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // encodeGif may still return empty bytes, for example for a side over 65535; the JPEG path
    // then runs.
    if (countColours(picture) <= 256) {
        out.bytes = encodeGif(picture);
        if (!out.bytes.isEmpty())
            return out;
    }
    QBuffer jpeg(&out.bytes);
    jpeg.open(QIODevice::WriteOnly);
    QImageWriter writer(&jpeg, "jpeg");
    writer.setQuality(90);
    if (!writer.write(picture)) {
        out.bytes.clear();
        out.error = QStringLiteral("картината не може да се запише като JPEG");
    }
    return out;
}

bool pictureDecodes(const QString& path) {
    return !QImageReader(path).read().isNull();
}

} // namespace orvanta::gui
