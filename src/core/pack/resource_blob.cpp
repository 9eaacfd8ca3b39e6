/*
 * Writes and reads Qt's binary resource format without Qt's tools. writeResourceBlob builds a tree
 * of Nodes from slash-separated paths, lays out a table level by level with each folder's children
 * sorted by name hash, then writes payloads, names (each distinct name once) and tree nodes after
 * a header filled in last. BlobWalker reads blobs of versions 1 to 3 that are uncompressed,
 * checking every offset before it is read and rejecting a node reached twice. Both sides rely on
 * resourceNameHash and the same flag constants, so a blob the writer makes passes the walker.
 */
#include "pack/resource_blob.h"

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <limits>

namespace orvanta::pack {

namespace {

constexpr char kMagic[4] = {'q', 'r', 'e', 's'};
constexpr quint32 kWrittenVersion = 3;
// The version 3 header holds magic, version, three offsets and the compression flags; versions 1
// and 2 stop after 20 bytes.
constexpr int kHeaderV3 = 24;
constexpr int kNodeV1 = 14; // name, flags, then a folder's child count and first child, or a
                            // file's territory, language and data offset
constexpr int kNodeV2 = 22; // the same and the time of the last change
constexpr quint16 kFlagCompressed = 0x01;
constexpr quint16 kFlagFolder = 0x02;
constexpr quint16 kLanguageC = 1; // QLocale::C: the file serves every locale
// QResource reads offsets as signed 32-bit numbers.
constexpr qint64 kMaxBlobSize = std::numeric_limits<qint32>::max();

void put16(QByteArray& out, quint16 v) {
    const quint16 be = qToBigEndian(v);
    out.append(reinterpret_cast<const char*>(&be), sizeof be);
}
void put32(QByteArray& out, quint32 v) {
    const quint32 be = qToBigEndian(v);
    out.append(reinterpret_cast<const char*>(&be), sizeof be);
}
void put64(QByteArray& out, quint64 v) {
    const quint64 be = qToBigEndian(v);
    out.append(reinterpret_cast<const char*>(&be), sizeof be);
}
// Overwrites 4 bytes in place; the header is filled this way once the positions of the sections
// are known.
void set32(QByteArray& out, int at, quint32 v) {
    qToBigEndian(v, out.data() + at);
}

// nameOffset and dataOffset are relative to the start of the names and data sections, as the
// header's offsets are.
struct Node {
    QString name;
    bool folder = false;
    int file = -1;              // index into the files, for a file
    QVector<int> children;      // indices into the node list, for a folder
    QHash<QString, int> byName; // the same, by name, while the tree is built
    quint32 nameOffset = 0;
    quint32 dataOffset = 0;
    quint32 firstChild = 0; // position of the first child in the written table
};

} // namespace

// Shifts each UTF-16 unit in 4 bits, folds bits 28 to 31 down by 23 and keeps 28 bits. "a" (0x61)
// gives 0x61, and "ab" gives 0x610 + 0x62 = 0x672.
quint32 resourceNameHash(QStringView name) {
    quint32 h = 0;
    for (QChar c : name) {
        h = (h << 4) + c.unicode();
        h ^= (h & 0xf0000000) >> 23;
        h &= 0x0fffffff;
    }
    return h;
}

ResourceBlob writeResourceBlob(const QVector<ResourceFile>& files) {
    ResourceBlob result;
    // Node 0 is the root, a folder with an empty name.
    QVector<Node> nodes(1);
    nodes[0].folder = true;
    for (int f = 0; f < files.size(); ++f) {
        const QString& path = files[f].path;
        // "pictures/q01.gif" splits into "pictures" and "q01.gif"; a leading or doubled slash
        // yields an empty part, which is rejected below.
        const QStringList parts = path.split(QLatin1Char('/'));
        int at = 0;
        for (int i = 0; i < parts.size(); ++i) {
            const QString& part = parts[i];
            // A part longer than 65535 units cannot fit the 16-bit name length.
            if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
                part.size() > std::numeric_limits<quint16>::max()) {
                result.error = QStringLiteral("%1: неправилен път на файл").arg(path);
                return result;
            }
            const bool last = i == parts.size() - 1;
            const auto found = nodes[at].byName.constFind(part);
            // A name already present can only be passed through as a folder. "a/b" followed by
            // "a", or "a" followed by "a/b", hits an existing node that is last in the path or is
            // a file, and is rejected.
            if (found != nodes[at].byName.constEnd()) {
                if (last || !nodes[*found].folder) {
                    result.error =
                        QStringLiteral("%1: пътят се повтаря или съвпада с папка").arg(path);
                    return result;
                }
                at = *found;
                continue;
            }
            // Parts before the last become folders; the last becomes a file pointing at files[f].
            Node child;
            child.name = part;
            child.folder = !last;
            child.file = last ? f : -1;
            const int index = int(nodes.size());
            nodes.append(child);
            nodes[at].byName.insert(part, index);
            nodes[at].children.append(index);
            at = index;
        }
    }

    // The table: the root, then each folder's children side by side in the order QResource
    // searches them, folders taken in the order they were placed.
    QVector<int> table{0};
    // table grows while it is read, so folders are visited level by level; files are skipped, as
    // they have no children.
    for (int t = 0; t < table.size(); ++t) {
        Node& folder = nodes[table[t]];
        if (!folder.folder)
            continue;
        // Sorted by hash with the name breaking ties, because the walker requires hashes that
        // never decrease.
        std::sort(folder.children.begin(), folder.children.end(), [&](int a, int b) {
            const quint32 ha = resourceNameHash(nodes[a].name);
            const quint32 hb = resourceNameHash(nodes[b].name);
            return ha != hb ? ha < hb : nodes[a].name < nodes[b].name;
        });
        // A root with children x and y gets firstChild 1 and the table [0, x, y]; if x is a folder
        // with two children they follow at 3 and 4.
        folder.firstChild = quint32(table.size());
        table += folder.children;
    }

    // The header is reserved as zeros and filled in once the section offsets are known.
    QByteArray out(kHeaderV3, '\0');
    const int dataStart = int(out.size());
    for (int index : table) {
        Node& n = nodes[index];
        if (n.folder)
            continue;
        const QByteArray& data = files[n.file].data;
        // The 4 counts the length prefix, and the check comes before the append, so out never
        // grows past what QResource's signed offsets can reach.
        if (out.size() + 4 + data.size() > kMaxBlobSize) {
            result.error = QStringLiteral("банката е по-голяма от 2 GiB");
            return result;
        }
        // The offset points at the length prefix, counted from the start of the data section.
        n.dataOffset = quint32(out.size() - dataStart);
        put32(out, quint32(data.size()));
        out.append(data);
    }
    const int namesStart = int(out.size());
    QHash<QString, quint32> written; // a name met again points at its first copy
    // The root is skipped: no name is written for it and its nameOffset stays 0.
    for (int index : table.mid(1)) {
        Node& n = nodes[index];
        // A name used in several folders, such as the same file name in two folders, is written
        // once and shared.
        if (const auto it = written.constFind(n.name); it != written.constEnd()) {
            n.nameOffset = *it;
            continue;
        }
        n.nameOffset = quint32(out.size() - namesStart);
        written.insert(n.name, n.nameOffset);
        // QString's size counts UTF-16 units, the unit of the stored length.
        put16(out, quint16(n.name.size()));
        put32(out, resourceNameHash(n.name));
        for (QChar c : n.name)
            put16(out, c.unicode());
    }
    const int treeStart = int(out.size());
    // Each node is 22 bytes: name offset 4 and flags 2, then either child count 4, first child 4
    // and 8 zero bytes, or territory 2, language 2, data offset 4 and the time 8.
    for (int index : table) {
        const Node& n = nodes[index];
        put32(out, n.nameOffset);
        put16(out, n.folder ? kFlagFolder : 0);
        if (n.folder) {
            put32(out, quint32(n.children.size()));
            put32(out, n.firstChild);
            put64(out, 0);
        } else {
            put16(out, 0); // any territory
            put16(out, kLanguageC);
            put32(out, n.dataOffset);
            put64(out, quint64(files[n.file].lastModifiedMs));
        }
    }
    // Names and tree are added after the data check, so the whole blob is checked again.
    if (out.size() > kMaxBlobSize) {
        result.error = QStringLiteral("банката е по-голяма от 2 GiB");
        return result;
    }
    std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
    set32(out, 4, kWrittenVersion);
    set32(out, 8, quint32(treeStart));
    set32(out, 12, quint32(dataStart));
    set32(out, 16, quint32(namesStart));
    set32(out, 20, 0); // no compression anywhere
    result.bytes = out;
    return result;
}

namespace {

class BlobWalker {
public:
    BlobWalker(const uchar* data, qint64 size) : m_data(data), m_size(size) {}

    // On any problem the files are cleared, so a caller sees either the whole listing or none.
    ResourceBlobListing walk() {
        ResourceBlobListing listing;
        listing.problem = readHeader();
        if (listing.problem.isEmpty())
            listing.problem = readTree(listing.files);
        if (!listing.problem.isEmpty())
            listing.files.clear();
        return listing;
    }

private:
    // It compares length with m_size - at instead of adding at and length, so no addition can
    // overflow.
    bool fits(qint64 at, qint64 length) const {
        return at >= 0 && length >= 0 && at <= m_size && length <= m_size - at;
    }
    quint16 be16(qint64 at) const { return qFromBigEndian<quint16>(m_data + at); }
    quint32 be32(qint64 at) const { return qFromBigEndian<quint32>(m_data + at); }
    quint64 be64(qint64 at) const { return qFromBigEndian<quint64>(m_data + at); }

    QString readHeader() {
        // 20 bytes are enough to read a version 1 or 2 header; version 3 needs 24, checked once
        // the version is known.
        if (m_size < 20 || !std::equal(std::begin(kMagic), std::end(kMagic), m_data))
            return QStringLiteral("началото не е на ресурсен блок на Qt");
        m_version = be32(4);
        if (m_version < 1 || m_version > 3)
            return QStringLiteral("непознат формат на ресурсния блок (%1)").arg(m_version);
        const int header = m_version >= 3 ? kHeaderV3 : 20;
        if (m_size < header)
            return QStringLiteral("заглавната част на ресурсния блок е непълна");
        m_tree = be32(8);
        m_payloads = be32(12);
        m_names = be32(16);
        // Each section must start past the header and inside the blob.
        for (qint64 offset : {m_tree, m_payloads, m_names}) {
            if (offset < header || offset >= m_size)
                return QStringLiteral("заглавната част на ресурсния блок сочи извън него");
        }
        if (m_version >= 3 && be32(20) != 0)
            return QStringLiteral("ресурсният блок е сгъстен");
        m_nodeSize = m_version >= 2 ? kNodeV2 : kNodeV1;
        // The writer puts the tree last, so this is the written node count; a tree at 1000 in a
        // 1220-byte blob gives 10 nodes of 22 bytes. Every nodeAt(i) with i below it has all its
        // bytes inside the blob.
        m_nodeCount = (m_size - m_tree) / m_nodeSize;
        return {};
    }

    qint64 nodeAt(qint64 node) const { return m_tree + node * m_nodeSize; }

    // The 6 bytes checked first are the 16-bit length and the 32-bit hash that precede the units.
    QString readName(qint64 node, QString& name, quint32& hash) const {
        const qint64 at = m_names + qint64(be32(nodeAt(node)));
        if (!fits(at, 6))
            return QStringLiteral("име извън ресурсния блок");
        const int length = be16(at);
        if (!fits(at + 6, 2 * qint64(length)))
            return QStringLiteral("име извън ресурсния блок");
        hash = be32(at + 2);
        name.resize(length);
        for (int i = 0; i < length; ++i)
            name[i] = QChar(be16(at + 6 + 2 * i));
        if (name.isEmpty())
            return QStringLiteral("празно име в ресурсния блок");
        // The stored hash must match the name, since QResource finds names by the stored hash.
        if (hash != resourceNameHash(name))
            return QStringLiteral("%1: грешен ключ на името в ресурсния блок").arg(name);
        return {};
    }

    QString readTree(QVector<ResourceBlobEntry>& files) {
        // Node 0 must exist and carry the folder flag.
        if (m_nodeCount < 1 || !(be16(nodeAt(0) + 4) & kFlagFolder))
            return QStringLiteral("коренът на ресурсния блок липсва");
        QVector<bool> placed(m_nodeCount, false);
        placed[0] = true;
        // Each child is taken once and lies after its folder, so the walk ends.
        QVector<std::pair<qint64, QString>> folders{{0, QString()}};
        while (!folders.isEmpty()) {
            // Taking the last folder makes the walk depth first, so the listing is not in path
            // order.
            const auto [folder, prefix] = folders.takeLast();
            const qint64 count = be32(nodeAt(folder) + 6);
            const qint64 first = be32(nodeAt(folder) + 10);
            // first > folder puts children after their folder, and count <= m_nodeCount - first
            // keeps them inside the table; with placed, the walk ends.
            if (count > 0 &&
                (first <= folder || first > m_nodeCount || count > m_nodeCount - first))
                return QStringLiteral("папка в ресурсния блок сочи извън него");
            // Starts at 0 in each folder; equal hashes are allowed, as the writer sorts equal
            // hashes by name.
            quint32 previousHash = 0;
            for (qint64 child = first; child < first + count; ++child) {
                if (placed[child])
                    return QStringLiteral("възел на ресурсния блок е в две папки");
                placed[child] = true;
                QString name;
                quint32 hash = 0;
                if (const QString problem = readName(child, name, hash); !problem.isEmpty())
                    return problem;
                if (hash < previousHash)
                    return QStringLiteral("имената в ресурсния блок не са подредени");
                previousHash = hash;
                const QString path = prefix + name;
                const quint16 flags = be16(nodeAt(child) + 4);
                if (flags & kFlagFolder) {
                    folders.append({child, path + QLatin1Char('/')});
                    continue;
                }
                // Any other flag bit, the compressed one included, rejects the file, since its
                // payload would not be raw bytes.
                if (flags != 0)
                    return QStringLiteral("%1: сгъстен файл в ресурсния блок").arg(path);
                ResourceBlobEntry entry;
                entry.path = path;
                // A file's data offset sits at node byte 10, after name offset, flags, territory
                // and language.
                const qint64 at = m_payloads + qint64(be32(nodeAt(child) + 10));
                if (!fits(at, 4))
                    return QStringLiteral("%1: файлът е извън ресурсния блок").arg(path);
                // The payload starts after its 4-byte length.
                entry.dataOffset = at + 4;
                entry.size = be32(at);
                if (!fits(entry.dataOffset, entry.size))
                    return QStringLiteral("%1: файлът е извън ресурсния блок").arg(path);
                // Version 1 nodes have no time, so lastModifiedMs stays 0 for them.
                if (m_version >= 2)
                    entry.lastModifiedMs = qint64(be64(nodeAt(child) + 14));
                files.append(entry);
            }
        }
        return {};
    }

    const uchar* m_data;
    qint64 m_size;
    quint32 m_version = 0;
    qint64 m_tree = 0, m_payloads = 0, m_names = 0;
    qint64 m_nodeSize = kNodeV2, m_nodeCount = 0;
};

} // namespace

// The walker keeps the pointer, not a copy, so data must stay valid during the call.
ResourceBlobListing readResourceBlob(const uchar* data, qint64 size) {
    return BlobWalker(data, size).walk();
}

} // namespace orvanta::pack
