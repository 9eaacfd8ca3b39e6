#pragma once
// What has been drawn on the picture panel Picture_T, kept as data since the panel keeps its
// drawing until it is drawn again; the view replays it.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

namespace orvanta {

// The panel and every picture box have the same frame: the inner size is the outer size less
// this, in twips (two pixels on each side at the usual resolution).
inline constexpr int kPictureFrameTwips = 60;

// One plain copy of a rectangle of a picture into the panel, at natural size. Where the
// rectangle reaches beyond the image, the panel's background colour is drawn.
struct PanelCopy {
    QString picture;    // path of the encoded picture
    QRectF source;      // in the picture, twips
    QPointF target;     // top-left corner in the panel's inner area, twips
    quint64 serial = 0; // order of the copies since the program started

    QRectF targetRect() const { return QRectF(target, source.size()); }
};

// What the panel shows: its background picture at its origin, then the copies in order.
// The view replays the copies it has not drawn yet, and starts over when the generation
// changes.
struct PanelState {
    QString background; // path; empty: the background colour alone
    QVector<PanelCopy> copies;
    quint32 generation = 0;
    quint64 lastSerial = 0;

    // A new background picture (or none) wipes everything drawn.
    void reset(const QString& backgroundPicture);
    // Adds a copy; copies it covers completely are dropped, as nothing of them can show.
    void add(const QString& picture, const QRectF& source, const QPointF& target);
};

} // namespace orvanta
