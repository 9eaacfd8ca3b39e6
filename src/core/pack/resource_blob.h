#pragma once
// Qt's binary resource format (what `rcc --binary` writes and QResource::registerResource
// reads), written and checked by the program itself: a teacher's computer has no Qt tools.
//
// Layout, all numbers big-endian: a header ("qres", format version, offsets of the tree, the
// data and the names, and from version 3 the flags of the compression used), then the three
// sections. The data section holds each file as a 32-bit length and its bytes. The names
// section holds each name as a 16-bit length in UTF-16 units, its hash and its UTF-16 units.
// The tree is a flat table of nodes, node 0 being the root; a folder's children lie side by
// side, ordered by the hash of their names, which QResource searches by halves.

#include <QByteArray>
#include <QString>
#include <QVector>

namespace orvanta::pack {

// One file of a resource blob: its path inside the blob ("pictures/q01.gif", no leading
// slash), its bytes and the time it was last changed, in milliseconds since 1970 UTC.
struct ResourceFile {
    QString path;
    QByteArray data;
    qint64 lastModifiedMs = 0;
};

struct ResourceBlob {
    QByteArray bytes;
    QString error; // Bulgarian, set when no blob could be made
    bool ok() const { return error.isEmpty(); }
};

// A blob of format version 3, uncompressed: the bank's pictures are compressed already, and
// the program maps the blob straight from its own file. Paths must be distinct, relative and
// free of empty, "." and ".." parts, and no file may share its path with a folder.
ResourceBlob writeResourceBlob(const QVector<ResourceFile>& files);

// The hash QResource keys names by.
quint32 resourceNameHash(QStringView name);

// A file found by walking a blob: where its bytes lie in the blob.
struct ResourceBlobEntry {
    QString path;
    qint64 dataOffset = 0;
    qint64 size = 0;
    qint64 lastModifiedMs = 0;
};

struct ResourceBlobListing {
    QVector<ResourceBlobEntry> files;
    QString problem; // Bulgarian, set when the blob is not one the program can register
    bool ok() const { return problem.isEmpty(); }
};

// Walks every node of a blob and checks that each offset, length and name lies inside it, that
// every node has one parent and that names are hashed and ordered as QResource searches them,
// so that registering the blob cannot read outside it. Only uncompressed blobs are taken.
ResourceBlobListing readResourceBlob(const uchar* data, qint64 size);

} // namespace orvanta::pack
