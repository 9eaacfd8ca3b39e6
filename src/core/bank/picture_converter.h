#pragma once
// Turning a picture as an author supplied it into one the bank can hold. Decoding and encoding
// pictures needs the display library, which the core does not link: the core asks through this
// interface and the display library answers (src/gui/picture_convert.h).

#include <QByteArray>
#include <QSize>
#include <QString>

namespace orvanta {

struct ConvertedPicture {
    QByteArray bytes; // JPEG or GIF; empty when the picture could not be used
    QSize sourceSize; // pixels of the picture as supplied (known when it could be decoded)
    QSize size;       // pixels of the picture as stored
    QString error;    // why there is no picture, in Bulgarian; empty on success
    bool ok() const { return error.isEmpty() && !bytes.isEmpty(); }
};

class PictureConverter {
public:
    virtual ~PictureConverter() = default;
    // Any picture the platform can read, returned as JPEG or GIF that fits within `limit`
    // (proportions kept, never enlarged). A JPEG or GIF that already fits comes back unchanged.
    virtual ConvertedPicture convert(const QByteArray& encoded, QSize limit) const = 0;
};

} // namespace orvanta
