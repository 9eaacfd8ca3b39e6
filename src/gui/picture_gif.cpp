/*
 * Encodes an image of at most 256 colours as a one-frame GIF89a, and counts colours so callers
 * know whether to try. encodeGif first maps every pixel to a palette index in first-seen order. It
 * then writes the header, the global colour table and the image descriptor, and compresses the
 * indices with LZW. CodeWriter packs the variable-width LZW codes into the length-prefixed
 * sub-blocks the format uses. Alpha is dropped by forcing each colour opaque before lookup, so
 * pixels differing only in alpha count as one colour.
 */
#include "picture_gif.h"

#include <QHash>
#include <QVector>

namespace orvanta::gui {

// Counts distinct colours but returns as soon as stopAt is reached, so with the default the answer
// is at most 257, which is enough to tell "fits a GIF palette" from "does not".
int countColours(const QImage& image, int stopAt) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> seen;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            seen.insert(line[x] | 0xFF000000u, 0);
            if (seen.size() >= stopAt)
                return int(seen.size());
        }
    }
    return int(seen.size());
}

namespace {

// Packs variable-width codes least significant bit first into 255-byte sub-blocks.
class CodeWriter {
public:
    explicit CodeWriter(QByteArray& out) : m_out(out) {}

    // Appends code above the bits still pending and emits whole bytes, low bits first. m_count
    // stays below 8 between calls, so a 12-bit code needs at most 19 bits in m_bits.
    void write(int code, int width) {
        m_bits |= quint32(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            byte(quint8(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    // Pads the last partial byte with zero bits, writes the short final sub-block, then the
    // zero-length block that ends the image data.
    void finish() {
        if (m_count > 0)
            byte(quint8(m_bits & 0xFF));
        m_bits = 0;
        m_count = 0;
        flushBlock();
        m_out += char(0); // block terminator
    }

private:
    void byte(quint8 b) {
        m_block += char(b);
        if (m_block.size() == 255)
            flushBlock();
    }

    // Each sub-block is a count byte (1..255) followed by that many data bytes.
    void flushBlock() {
        if (m_block.isEmpty())
            return;
        m_out += char(m_block.size());
        m_out += m_block;
        m_block.clear();
    }

    QByteArray& m_out;
    QByteArray m_block;
    quint32 m_bits = 0;
    int m_count = 0;
};

// Writes v as two bytes, low byte first, as the GIF header fields require.
void put16(QByteArray& out, int v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

} // namespace

QByteArray encodeGif(const QImage& image) {
    if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF)
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QVector<QRgb> palette;
    QHash<QRgb, int> index;
    QVector<quint8> pixels;
    pixels.reserve(qsizetype(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x] | 0xFF000000u;
            auto it = index.find(c);
            if (it == index.end()) {
                // The 257th distinct colour ends encoding with an empty result, which callers
                // treat as "use another format".
                if (palette.size() == 256)
                    return {};
                it = index.insert(c, int(palette.size()));
                palette << c;
            }
            pixels << quint8(*it);
        }
    }
    // bits is the smallest width with 2^bits ≥ palette size, at least 1: for example, 5 colours
    // gives bits 3 and an 8-entry table padded with black. GIF requires an LZW minimum code size
    // of at least 2.
    int bits = 1;
    while ((1 << bits) < palette.size())
        ++bits;
    const int minCodeSize = std::max(2, bits);

    QByteArray out("GIF89a");
    put16(out, rgb.width());
    put16(out, rgb.height());
    // The packed byte sets the global-table flag, a colour resolution of bits − 1 and a table size
    // of 2^bits.
    out += char(0x80 | ((bits - 1) << 4) | (bits - 1)); // global table of 2^bits colours
    out += char(0);                                     // background colour
    out += char(0);                                     // pixel aspect ratio
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < palette.size() ? palette.at(i) : qRgb(0, 0, 0);
        out += char(qRed(c));
        out += char(qGreen(c));
        out += char(qBlue(c));
    }
    out += char(0x2C); // image descriptor
    put16(out, 0);
    put16(out, 0);
    put16(out, rgb.width());
    put16(out, rgb.height());
    out += char(0); // no local table, not interlaced
    out += char(minCodeSize);

    // LZW: the dictionary maps (prefix code, next index) to a code; it is cleared when full.
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = minCodeSize + 1;
    int maxCode = endCode;
    QHash<quint32, int> dictionary;
    CodeWriter codes(out);
    codes.write(clearCode, codeSize);
    int prefix = -1;
    for (quint8 p : pixels) {
        if (prefix < 0) {
            prefix = p;
            continue;
        }
        // A prefix code is at most 4095 and an index at most 255, so prefix << 8 | p is unique per
        // pair.
        const quint32 key = (quint32(prefix) << 8) | p;
        const auto it = dictionary.constFind(key);
        if (it != dictionary.constEnd()) {
            prefix = *it;
            continue;
        }
        // The longest known string ends here: its code is written and the string extended by p is
        // added. The width grows once the next code needs another bit. For example, pixels 0,0,0
        // with minimum size 2 write 0, add code 6 for "0,0", then end with 6 and endCode 5.
        codes.write(prefix, codeSize);
        dictionary.insert(key, ++maxCode);
        if (maxCode >= (1 << codeSize) && codeSize < 12)
            ++codeSize;
        // At 4095 the table is full: a clear code is written at the current width and both encoder
        // and decoder restart from the minimum width.
        if (maxCode == 4095) {
            codes.write(clearCode, codeSize);
            dictionary.clear();
            codeSize = minCodeSize + 1;
            maxCode = endCode;
        }
        prefix = p;
    }
    // Flushes the string still being built; an empty pixel list is impossible here because null
    // images were rejected.
    if (prefix >= 0)
        codes.write(prefix, codeSize);
    codes.write(endCode, codeSize);
    codes.finish();
    out += char(0x3B); // trailer
    return out;
}

} // namespace orvanta::gui
