#pragma once
// Picture conversion for the bank, with QtGui's image readers and writers.

#include "bank/picture_converter.h"

namespace orvanta::gui {

// A JPEG or GIF that fits is kept byte for byte. Anything else (PNG, BMP, WebP where the
// platform reads it, a picture to be made smaller, a JPEG turned by its EXIF orientation) is
// decoded, scaled down smoothly, laid on white where it is transparent and written as GIF
// when it has at most 256 colours (drawings stay sharp), else as JPEG of quality 90.
class QtPictureConverter : public PictureConverter {
public:
    ConvertedPicture convert(const QByteArray& encoded, QSize limit) const override;
};

// Whether the picture file at path decodes, as the student's picture panel will decode it: the
// bank's picture check (bankFaults) asks this of every picture.
bool pictureDecodes(const QString& path);

// Pixels a picture may have before it is decoded: a larger one is refused, not read.
inline constexpr qint64 kMaxPicturePixels = 40'000'000;

} // namespace orvanta::gui
