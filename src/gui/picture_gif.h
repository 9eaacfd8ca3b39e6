#pragma once
// A GIF encoder for pictures of at most 256 colours: Qt reads GIF but does not write it, and
// a drawing kept as GIF stays sharp where JPEG would blur its lines.

#include <QByteArray>
#include <QImage>

namespace orvanta::gui {

// The opaque colours of the image, or more than 256 entries' worth: stops counting at 257.
int countColours(const QImage& image, int stopAt = 257);

// The image as a GIF89a, one frame, no transparency; empty when it has more than 256 colours.
QByteArray encodeGif(const QImage& image);

} // namespace orvanta::gui
