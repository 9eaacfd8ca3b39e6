// Pictures made fit for the bank: GIF written losslessly, JPEG and GIF kept as they are,
// everything else converted, large pictures brought down.

#include "bank/bank_writer.h"
#include "import/bank_import.h"
#include "import_support.h"
#include "picture_convert.h"
#include "picture_gif.h"

#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::importtest;

namespace {

// Each pixel takes one of colours indices c and is painted qRgb(c, c*37 % 256, 255 - c). Because
// the blue channel differs for every c below 256, the picture has at most colours distinct
// colours, and the same seed always gives the same picture.
QImage paletteNoise(int w, int h, int colours, quint32 seed) {
    QRandomGenerator random(seed);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = int(random.bounded(colours));
            image.setPixel(x, y, qRgb(c, (c * 37) % 256, 255 - c));
        }
    return image;
}

// Both sides are converted to RGB32, so a paletted decode compares equal to the RGB32 source. The
// first differing pixel stops the check and reports its coordinates.
void expectSamePixels(const QImage& a, const QImage& b) {
    ASSERT_EQ(a.size(), b.size());
    const QImage ra = a.convertToFormat(QImage::Format_RGB32);
    const QImage rb = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < ra.height(); ++y)
        for (int x = 0; x < ra.width(); ++x)
            ASSERT_EQ(ra.pixel(x, y), rb.pixel(x, y)) << x << "," << y;
}

} // namespace

TEST(GifEncoder, DecodesToTheSamePixels) {
    // One pixel; two colours; every palette size; noise long enough to fill the LZW
    // dictionary several times over; a flat area of long runs.
    struct Case {
        int w, h, colours;
    } cases[] = {{1, 1, 1},     {3, 2, 2},       {17, 5, 5}, {40, 30, 16},
                 {64, 64, 129}, {300, 200, 256}, {500, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.colours);
        // The seed comes from the size, for example 17x5 gives 17*31+5 = 532, so each case is
        // repeatable.
        const QImage image = paletteNoise(c.w, c.h, c.colours, quint32(c.w * 31 + c.h));
        const QByteArray gif = gui::encodeGif(image);
        // The bytes must be recognised as a GIF before they are decoded and compared.
        ASSERT_EQ(pictureSuffix(gif), "gif");
        expectSamePixels(decode(gif), image);
    }
    QImage flat(400, 400, QImage::Format_RGB32);
    flat.fill(qRgb(10, 20, 30));
    expectSamePixels(decode(gui::encodeGif(flat)), flat);
}

// photo(40, 40) has more than 256 colours, as the second check shows. The encoder gives empty
// bytes for it instead of a lossy GIF.
TEST(GifEncoder, RefusesMoreThan256Colours) {
    EXPECT_TRUE(gui::encodeGif(decode(photo(40, 40))).isEmpty());
    EXPECT_GT(gui::countColours(decode(photo(40, 40))), 256);
}

// A 30x20 picture fits within 100x100, so the converter hands back the input bytes themselves and
// reports their size.
TEST(PictureConverter, KeepsAFittingJpegOrGifByteForByte) {
    const gui::QtPictureConverter converter;
    for (const char* format : {"jpeg", "gif"}) {
        const QByteArray bytes = QByteArray(format) == "gif"
                                     ? gui::encodeGif(decode(drawing(30, 20)))
                                     : photo(30, 20, "jpeg");
        const ConvertedPicture c = converter.convert(bytes, QSize(100, 100));
        ASSERT_TRUE(c.ok()) << c.error.toStdString();
        EXPECT_EQ(c.bytes, bytes) << format;
        EXPECT_EQ(c.size, QSize(30, 20));
    }
}

TEST(PictureConverter, ADrawingBecomesGifAndAPhotoJpeg) {
    const gui::QtPictureConverter converter;
    // The limit is the import limit checked further down, and 60x40 fits within it, so only the
    // format changes.
    const ConvertedPicture d = converter.convert(drawing(60, 40, "png", true), QSize(445, 438));
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(pictureSuffix(d.bytes), "gif");
    const QImage drawn = decode(d.bytes);
    EXPECT_EQ(drawn.pixel(0, 0), qRgb(255, 255, 255)); // transparency laid on white
    // Only pixel (0,0) is expected to differ from the source: the expectation sets it to white,
    // and every other pixel must equal the source in RGB32.
    QImage expected = decode(drawing(60, 40, "png", true)).convertToFormat(QImage::Format_RGB32);
    expected.setPixel(0, 0, qRgb(255, 255, 255));
    expectSamePixels(drawn, expected);

    const ConvertedPicture p = converter.convert(photo(60, 40), QSize(445, 438));
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(pictureSuffix(p.bytes), "jpg");
    EXPECT_EQ(decode(p.bytes).size(), QSize(60, 40));
}

TEST(PictureConverter, ALargePictureIsBroughtDownKeepingItsProportions) {
    const gui::QtPictureConverter converter;
    // The width ratio 445/1000 = 0.445 is smaller than the height ratio 438/500 = 0.876. It gives
    // 500 * 0.445 = 222.5, which is stored as 222 rows.
    const ConvertedPicture c = converter.convert(photo(1000, 500, "jpeg"), QSize(445, 438));
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.sourceSize, QSize(1000, 500));
    EXPECT_EQ(c.size, QSize(445, 222));
    EXPECT_EQ(decode(c.bytes).size(), QSize(445, 222));
}

TEST(PictureConverter, BytesThatAreNoPictureGiveAReason) {
    const gui::QtPictureConverter converter;
    const ConvertedPicture c = converter.convert("not a picture at all", QSize(100, 100));
    EXPECT_FALSE(c.ok());
    EXPECT_FALSE(c.error.isEmpty());
    // A PNG cut to a third of its bytes must also fail, not decode partly.
    QByteArray cut = photo(50, 50, "png");
    cut.truncate(cut.size() / 3);
    EXPECT_FALSE(converter.convert(cut, QSize(100, 100)).ok());
}

// Inner sizes are the stored pixels times 15, and outer sizes add 60. For example, 445x222 gives
// an inner box of 6675x3330 and an outer box of 6735x3390.
TEST(PreparePicture, BoxesAreFifteenTwipsAPixelInThePanelsFrame) {
    const gui::QtPictureConverter converter;
    EXPECT_EQ(importPictureLimit(), QSize(445, 438));
    struct Case {
        QSize picture, shownAt, stored;
        const char* change; // part of the change note; empty: no note
    } cases[] = {
        {{200, 100}, {}, {200, 100}, "е превърната в GIF"},
        {{1000, 500}, {}, {445, 222}, "е намалена от 1000 × 500 на 445 × 222 точки, за да не е"},
        {{1000, 500}, {300, 0}, {300, 150}, "на 300 × 150 точки, размера, в който я показва"},
        {{100, 80}, {300, 240}, {100, 80}, "е превърната в GIF"}, // never enlarged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << " shown at " << c.shownAt.width());
        // With no size to show at, the limit of 445x438 applies. A width with height 0 scales the
        // height in proportion, so 1000x500 shown 300 wide becomes 300x150. A shown size larger
        // than the picture leaves it as it is.
        const PreparedPicture p = preparePicture(drawing(c.picture.width(), c.picture.height()),
                                                 "a.png", c.shownAt, converter);
        ASSERT_TRUE(p.ok()) << p.error.toStdString();
        EXPECT_EQ(p.box.innerWidth, c.stored.width() * 15);
        EXPECT_EQ(p.box.innerHeight, c.stored.height() * 15);
        EXPECT_EQ(p.box.outerWidth, c.stored.width() * 15 + 60);
        EXPECT_EQ(p.box.outerHeight, c.stored.height() * 15 + 60);
        EXPECT_EQ(decode(p.bytes).size(), c.stored);
        EXPECT_TRUE(p.change.contains(QString::fromUtf8(c.change))) << p.change.toStdString();
    }
}
