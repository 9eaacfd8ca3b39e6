// A bank carried at the end of a program file: the resource blob written without Qt's tools,
// the trailer and slot that find it, every way the file can be damaged, and the bank tool's
// pack command.

#include "bank/bank_loader.h"
#include "pack/bank_blob.h"
#include "pack/carried_bank.h"
#include "pack/program_packer.h"
#include "pack/resource_blob.h"
#include "support/tool_run.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::pack;

namespace {

// Fixture locations come from definitions supplied by the build.
const QString kSmallBank = QStringLiteral(ORVANTA_FIXTURES_DIR "/small");
const QString kSampleBank = QStringLiteral(ORVANTA_SAMPLE_BANK_DIR);
// Every failure message of openProgramBank must start with this prefix, as checked in
// DamagedBankIsRefusedAndNamed.
const QString kDamage = QStringLiteral("Тестът, записан в програмата, е повреден: ");
// What makes a file a program to the system: its suffix on Windows, its permissions elsewhere.
#ifdef Q_OS_WIN
const QString kProgram = QStringLiteral(".exe");
#else
// On non-Windows systems the suffix is empty, so packed outputs are named without an extension.
const QString kProgram;
#endif

// An unreadable or missing file reads as an empty array, so a comparison with it fails rather than
// stopping the test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Any missing parent folders are created first. A failed ASSERT here returns only from this
// helper, so the calling test goes on running.
void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

const uchar* bytesOf(const QByteArray& a) {
    // Gives the raw byte pointer that the blob readers take. It stays valid only while the array
    // is alive and unchanged.
    return reinterpret_cast<const uchar*>(a.constData());
}

// Every file under a resource folder, relative to it, with its bytes.
QMap<QString, QByteArray> resourceFiles(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The key drops the folder and the separator after it, giving paths such as
        // "a/b/c/deep.txt".
        files.insert(path.mid(folder.size() + 1), readAll(path));
    }
    return files;
}

// A stand-in for the student's program: some bytes with the slot in the middle.
QByteArray fakeProgram() {
    // The packer writes into the zeroed slot that follows the marker, and the 300 filler bytes
    // keep the slot from being the end of the file.
    return QByteArray("\x7f"
                      "ELF program text ") +
           programLengthSlotMarker() + QByteArray(kProgramLengthSize, '\0') + QByteArray(300, 'p');
}

// The program part length that the packer recorded in a program file.
quint64 recordedIn(const QString& program) {
    const QByteArray bytes = readAll(program);
    const qsizetype at = bytes.indexOf(programLengthSlotMarker());
    // Reads the 8 bytes right after the first marker as a big-endian length. If the file has no
    // marker, the result is 0.
    return at < 0
               ? 0
               : qFromBigEndian<quint64>(bytes.constData() + at + programLengthSlotMarker().size());
}

// The bank folder again with changed metadata rows (row -> text).
QString bankCopy(const QTemporaryDir& dir, const QString& from, QMap<int, QString> metadata,
                 std::function<void(QJsonObject&)> edit = {}) {
    // The copy goes to dir/bank, keeping every file's relative path. The JSON is then parsed again
    // and written back, so the copy's bank.json differs in layout from the source even when
    // nothing is changed.
    const QString to = dir.filePath(QStringLiteral("bank"));
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        writeAll(to + path.mid(from.size()), readAll(path));
    }
    QJsonObject root = QJsonDocument::fromJson(readAll(to + "/bank.json")).object();
    QJsonArray awtori = root.value("List_awtori").toArray();
    QJsonArray meta = awtori.at(0).toArray();
    // Each map entry replaces one row of the first List_awtori array, with the key as the row
    // index. The optional edit then changes the whole root before it is saved.
    for (auto m = metadata.begin(); m != metadata.end(); ++m)
        meta[m.key()] = m.value();
    awtori[0] = meta;
    root["List_awtori"] = awtori;
    if (edit)
        edit(root);
    writeAll(to + "/bank.json", QJsonDocument(root).toJson());
    return to;
}

// Two banks are the same test: every list, every picture box and every picture's bytes.
void expectSameBank(const TestBank& a, const TestBank& b) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a.List_awtori[i], b.List_awtori[i]);
        EXPECT_EQ(a.Otgowori[i], b.Otgowori[i]);
    }
    EXPECT_EQ(a.Text_wyp, b.Text_wyp);
    EXPECT_EQ(a.Distrak, b.Distrak);
    EXPECT_EQ(a.Text_Opis, b.Text_Opis);
    EXPECT_EQ(a.Grafika_Spi_W, b.Grafika_Spi_W);
    EXPECT_EQ(a.Grafika_Spi_O, b.Grafika_Spi_O);
    EXPECT_EQ(a.List_font, b.List_font);
    // Picture paths differ between a carried bank and a folder bank, so pictures are compared by
    // their box sizes and by the bytes read through each path. The non-empty check stops two
    // failed reads from passing as equal.
    for (const auto& [x, y] :
         {std::pair{&a.Grafika_W, &b.Grafika_W}, std::pair{&a.Grafika_O, &b.Grafika_O}}) {
        ASSERT_EQ(x->keys(), y->keys());
        for (auto it = x->begin(); it != x->end(); ++it) {
            const BankPicture& other = y->value(it.key());
            EXPECT_EQ(it->box.outerWidth, other.box.outerWidth);
            EXPECT_EQ(it->box.innerHeight, other.box.innerHeight);
            const QByteArray bytes = readAll(it->path);
            EXPECT_FALSE(bytes.isEmpty()) << it->path.toStdString();
            EXPECT_EQ(bytes, readAll(other.path)) << it->path.toStdString();
        }
    }
}

QVector<ResourceFile> sampleFiles() {
    // The samples cover times from 0 to ones with a millisecond part, an empty file, a name with
    // Cyrillic letters and a space, folders three deep, and a 70000-byte file.
    QVector<ResourceFile> files = {
        {"bank.json", "{}", 1'700'000'000'123},
        {"pictures/q01.gif", QByteArray("GIF89a") + QByteArray(1000, '\1'), 1'600'000'000'000},
        {"pictures/кирилица и интервал.jpg", QByteArray(70000, '\xff'), 0},
        {"a/b/c/deep.txt", "deep", 5},
        {"a/b/empty.txt", QByteArray(), 6},
        {"a/sibling.txt", "sibling", 7}};
    // Enough names in one folder for QResource's search by halves to take several steps.
    for (int i = 0; i < 12; ++i)
        files.append({QStringLiteral("many/file%1.txt").arg(i), QByteArray::number(i * i), i});
    return files;
}

} // namespace

TEST(ResourceBlob, EveryFileReadsBackThroughQResource) {
    const QVector<ResourceFile> files = sampleFiles();
    const ResourceBlob blob = writeResourceBlob(files);
    ASSERT_TRUE(blob.ok()) << blob.error.toStdString();
    // The registration is declared after the blob, so it is destroyed first and the bytes it
    // points into outlive it.
    const ResourceRegistration registration(bytesOf(blob.bytes), QStringLiteral("/round-trip"));
    ASSERT_TRUE(registration.ok());

    QMap<QString, QByteArray> expected;
    for (const ResourceFile& f : files) {
        expected.insert(f.path, f.data);
        const QString path = registration.folder() + '/' + f.path;
        // Each file's modification time must come back to the millisecond, and every file must be
        // stored uncompressed.
        EXPECT_EQ(QFileInfo(path).lastModified().toMSecsSinceEpoch(), f.lastModifiedMs)
            << f.path.toStdString();
        EXPECT_EQ(QResource(path).compressionAlgorithm(), QResource::NoCompression);
    }
    // Nothing more and nothing less, folders listed as they were given.
    EXPECT_EQ(resourceFiles(registration.folder()), expected);
    EXPECT_EQ(QDir(registration.folder() + "/a").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"b", "sibling.txt"}));

    // The program's own walk of the blob finds the same files at the same places.
    const ResourceBlobListing listing = readResourceBlob(bytesOf(blob.bytes), blob.bytes.size());
    ASSERT_TRUE(listing.ok()) << listing.problem.toStdString();
    QMap<QString, QByteArray> walked;
    for (const ResourceBlobEntry& e : listing.files)
        walked.insert(e.path, blob.bytes.mid(e.dataOffset, e.size));
    EXPECT_EQ(walked, expected);
}

TEST(ResourceBlob, PathsThatCannotBeResourcesAreRefused) {
    // Each bad path is added to a set that is otherwise acceptable. The set covers an empty path,
    // an absolute one, an empty segment, dot segments, a second "same", a path below the file
    // "same", and "dir", which is already a folder because of "dir/y".
    const QStringList bad = {"", "/abs", "a//b", "../up", "a/./b", "a/..", "same", "same/x", "dir"};
    for (const QString& path : bad) {
        QVector<ResourceFile> files = {{"same", "1", 0}, {"dir/y", "2", 0}, {path, "3", 0}};
        EXPECT_FALSE(writeResourceBlob(files).ok()) << path.toStdString();
    }
}

// The same files through Qt's own resource compiler, where the machine has it: the two
// blobs hold the same files, times and format, and are of the same size.
TEST(ResourceBlob, MatchesQtsOwnResourceCompiler) {
    QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/rcc";
    // rcc is looked for in Qt's library executables folder, and the test is skipped when it is not
    // there.
    if (!QFileInfo(rcc).isExecutable())
        GTEST_SKIP() << "no rcc at " << rcc.toStdString();
    QTemporaryDir dir;
    const QString folder = dir.filePath("files");
    for (const ResourceFile& f : sampleFiles()) {
        writeAll(folder + '/' + f.path, f.data);
        QFile file(folder + '/' + f.path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Each file on disk is given a fixed base time plus the sample's millisecond part. Both
        // blobs are then built from the same files on disk, ours through readBankFiles, so both
        // see the same set of files and the same times.
        ASSERT_TRUE(file.setFileTime(
            QDateTime::fromMSecsSinceEpoch(1'650'000'000'000 + f.lastModifiedMs % 1000),
            QFileDevice::FileModificationTime));
    }
    const BankFiles read = readBankFiles(folder);
    ASSERT_TRUE(read.error.isEmpty());
    const ResourceBlob ours = writeResourceBlob(read.files);
    ASSERT_TRUE(ours.ok());

    QString qrc = "<RCC><qresource prefix=\"/\">";
    for (const ResourceFile& f : read.files)
        qrc += QStringLiteral("<file alias=\"%1\">files/%1</file>").arg(f.path);
    writeAll(dir.filePath("all.qrc"), (qrc + "</qresource></RCC>").toUtf8());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables are removed so that rcc takes each file's own modification time rather than
    // an override from the environment.
    env.remove("SOURCE_DATE_EPOCH");
    env.remove("QT_RCC_SOURCE_DATE_OVERRIDE");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(rcc,
            {"--binary", "--no-compress", "--format-version", "3", "all.qrc", "-o", "theirs.rcc"});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray theirs = readAll(dir.filePath("theirs.rcc"));

    // Equal sizes together with equal listings mean the layouts match as well as the contents.
    EXPECT_EQ(ours.bytes.size(), theirs.size());
    EXPECT_EQ(ours.bytes.left(8), theirs.left(8));       // "qres", version 3
    EXPECT_EQ(ours.bytes.mid(20, 4), theirs.mid(20, 4)); // the compression flags
    // Both blobs are read through our own reader, and each path maps to its bytes and its time, so
    // the two results can be compared as whole maps.
    auto files = [](const QByteArray& blob) {
        const ResourceBlobListing listing = readResourceBlob(bytesOf(blob), blob.size());
        EXPECT_TRUE(listing.ok()) << listing.problem.toStdString();
        QMap<QString, std::pair<QByteArray, qint64>> all;
        for (const ResourceBlobEntry& e : listing.files)
            all.insert(e.path, {blob.mid(e.dataOffset, e.size), e.lastModifiedMs});
        return all;
    };
    EXPECT_EQ(files(ours.bytes), files(theirs));
}

// Damage that passed the checksum still cannot make the program read outside the blob.
TEST(ResourceBlob, DamagedStructureIsNamedNotFollowed) {
    const ResourceBlob blob = writeResourceBlob(sampleFiles());
    ASSERT_TRUE(blob.ok());
    const QByteArray good = blob.bytes;
    // Offset 8 of the header holds the tree's start, 12 the data's and 16 the names'. Each tree
    // node is 22 bytes. Within a node, offset 0 is the name offset, 4 the flags (2 marks a folder,
    // 0 a plain file and 1 compression in these cases), 6 the child count and 10 the first child's
    // index.
    const quint32 tree = qFromBigEndian<quint32>(good.constData() + 8);
    auto node = [&](int n, int field) { return int(tree) + n * 22 + field; };
    auto set32 = [](QByteArray& b, int at, quint32 v) { qToBigEndian(v, b.data() + at); };
    auto set16 = [](QByteArray& b, int at, quint16 v) { qToBigEndian(v, b.data() + at); };
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
        const char* named;
    };
    const Case cases[] = {
        {"too short", [](QByteArray& b) { b.truncate(12); }, "началото"},
        {"another magic", [](QByteArray& b) { b[0] = 'Q'; }, "началото"},
        {"version 4", [&](QByteArray& b) { set32(b, 4, 4); }, "непознат формат"},
        {"tree beyond the end", [&](QByteArray& b) { set32(b, 8, b.size()); }, "заглавната част"},
        {"names beyond the end", [&](QByteArray& b) { set32(b, 16, 0xfffffff0); },
         "заглавната част"},
        {"compressed", [&](QByteArray& b) { set32(b, 20, 1); }, "сгъстен"},
        {"root is a file", [&](QByteArray& b) { set16(b, node(0, 4), 0); }, "коренът"},
        {"children beyond the tree", [&](QByteArray& b) { set32(b, node(0, 6), 1000); }, "извън"},
        {"a folder that holds itself", [&](QByteArray& b) { set32(b, node(0, 10), 0); }, "извън"},
        {"a node in two folders",
         [&](QByteArray& b) {
             // The root's children are nodes 1..4; the second folder among them is made to
             // hold the first one's children too.
             int first = 0;
             // The root's children are scanned for folders. When the second one is found, it is
             // given the first one's child count and first child index, so both folders list the
             // same nodes.
             for (int n = 1; n <= 4; ++n) {
                 if (qFromBigEndian<quint16>(b.constData() + node(n, 4)) != 2)
                     continue;
                 if (first == 0) {
                     first = n;
                     continue;
                 }
                 set32(b, node(n, 6), qFromBigEndian<quint32>(b.constData() + node(first, 6)));
                 set32(b, node(n, 10), qFromBigEndian<quint32>(b.constData() + node(first, 10)));
                 return;
             }
         },
         "две папки"},
        {"name beyond the end", [&](QByteArray& b) { set32(b, node(1, 0), 0x7ffffff0); }, "име"},
        {"wrong name hash",
         [&](QByteArray& b) {
             const quint32 names = qFromBigEndian<quint32>(b.constData() + 16);
             // The name entry begins with a 16-bit length, so +2 reaches the hash that follows it.
             // Only the hash is changed, not the name.
             const quint32 at = names + qFromBigEndian<quint32>(b.constData() + node(1, 0));
             set32(b, int(at) + 2, 12345);
         },
         "ключ"},
        {"data beyond the end",
         [&](QByteArray& b) {
             const quint32 data = qFromBigEndian<quint32>(b.constData() + 12);
             // The first 4 bytes of the data section are the first file's length, set here far
             // past the blob.
             set32(b, int(data), 0x7fffffff); // the first file's length
         },
         "извън ресурсния блок"},
        {"compressed file",
         [&](QByteArray& b) {
             // The loop stops at the first node whose flags are 0, and it ends only because the
             // sample blob holds files.
             for (int n = 1;; ++n) {
                 if (qFromBigEndian<quint16>(b.constData() + node(n, 4)) == 0) {
                     set16(b, node(n, 4), 1);
                     return;
                 }
             }
         },
         "сгъстен файл"},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy of the good blob. The listing must also stay empty, so no
        // files found before the damage are handed out.
        QByteArray damaged = good;
        c.damage(damaged);
        const ResourceBlobListing listing = readResourceBlob(bytesOf(damaged), damaged.size());
        EXPECT_FALSE(listing.ok()) << c.what;
        EXPECT_TRUE(listing.problem.contains(QString::fromUtf8(c.named)))
            << c.what << ": " << listing.problem.toStdString();
        EXPECT_TRUE(listing.files.isEmpty()) << c.what;
    }
}

TEST(BankBlob, TakesTheFilesTheBuildTakes) {
    // A file is taken when it is bank.json or sits under pictures, even with a dot in its name. A
    // hidden name under pictures, files at the top other than bank.json, and anything under other
    // folders are left out.
    EXPECT_TRUE(isBankFile("bank.json"));
    EXPECT_TRUE(isBankFile("pictures/q01.gif"));
    EXPECT_TRUE(isBankFile("pictures/my.tools.gif"));
    for (const char* left : {"demo.ini", "tools/make_bank.py", "notes.md", ".git/config",
                             "pictures/.thumbs", "tools", "build.sh"})
        EXPECT_FALSE(isBankFile(QString::fromUtf8(left))) << left;
    // The sample bank folder holds demo.ini and a tools folder, and neither may reach the blob.
    const BankFiles read = readBankFiles(kSampleBank);
    ASSERT_TRUE(read.error.isEmpty());
    QStringList paths;
    for (const ResourceFile& f : read.files)
        paths << f.path;
    EXPECT_TRUE(paths.contains("bank.json"));
    EXPECT_FALSE(paths.contains("demo.ini"));
    EXPECT_TRUE(std::none_of(paths.begin(), paths.end(),
                             [](const QString& p) { return p.startsWith("tools/"); }));
}

TEST(PackedFile, CarriesTheSameBankAsTheFolder) {
    QTemporaryDir dir;
    writeAll(dir.filePath("orvanta"), fakeProgram());
    const ResourceBlob blob = bankBlob(kSampleBank);
    ASSERT_TRUE(blob.ok()) << blob.error.toStdString();
    const QString out = dir.filePath("geom" + kProgram);
    // An empty message means the packing succeeded. The output must then be the program bytes,
    // then the blob, then a trailer of kTrailerSize.
    ASSERT_EQ(writePackedProgram(dir.filePath("orvanta"), blob.bytes, out), QString());

    EXPECT_TRUE(QFileInfo(out).isExecutable());
    EXPECT_EQ(QFileInfo(out).size(), fakeProgram().size() + blob.bytes.size() + kTrailerSize);
    // The slot must hold the size of the program part alone, which is how a packed program later
    // finds where its bank begins.
    EXPECT_EQ(recordedIn(out), quint64(fakeProgram().size()));

    const ProgramBank opened = openProgramBank(out, recordedIn(out));
    ASSERT_TRUE(opened.ok()) << opened.failure.toStdString();
    ASSERT_TRUE(opened.isCarried());
    // A carried bank is served from the ":/packed" resource folder, and its pictures' paths point
    // inside it.
    EXPECT_EQ(opened.carried.folder, QStringLiteral(":/packed"));
    const BankLoadResult folder = loadBank(kSampleBank);
    ASSERT_TRUE(folder.ok());
    expectSameBank(opened.bank, folder.bank);
    ASSERT_FALSE(opened.bank.Grafika_W.isEmpty());
    EXPECT_TRUE(opened.bank.Grafika_W.first().path.startsWith(":/packed/"));
}

TEST(PackedFile, PackingAgainReplacesTheBank) {
    QTemporaryDir dir;
    writeAll(dir.filePath("orvanta"), fakeProgram());
    const ResourceBlob sample = bankBlob(kSampleBank);
    const ResourceBlob small = bankBlob(kSmallBank);
    ASSERT_TRUE(sample.ok() && small.ok());
    ASSERT_EQ(writePackedProgram(dir.filePath("orvanta"), sample.bytes, dir.filePath("one")),
              QString());
    // Packing the already-packed "one" must first strip its sample bank, so the program part of
    // "two" is the program part of "one" and only the small bank follows.
    ASSERT_EQ(writePackedProgram(dir.filePath("one"), small.bytes, dir.filePath("two")), QString());

    const QByteArray two = readAll(dir.filePath("two"));
    EXPECT_EQ(two.size(), fakeProgram().size() + small.bytes.size() + kTrailerSize);
    EXPECT_EQ(programPart(two).bytes, programPart(readAll(dir.filePath("one"))).bytes);
    const ProgramBank opened =
        openProgramBank(dir.filePath("two"), recordedIn(dir.filePath("two")));
    ASSERT_TRUE(opened.ok()) << opened.failure.toStdString();
    EXPECT_EQ(opened.bank.codeName(), QStringLiteral("SMALL"));

    // A carried bank damaged past reading is replaced all the same.
    QByteArray cut = readAll(dir.filePath("one"));
    // Removing 500 bytes from the end cuts into the trailer and the carried bank. Packing must
    // still recover the same program part and produce exactly the bytes of "two".
    cut.chop(500);
    writeAll(dir.filePath("cut"), cut);
    ASSERT_EQ(writePackedProgram(dir.filePath("cut"), small.bytes, dir.filePath("three")),
              QString());
    EXPECT_EQ(readAll(dir.filePath("three")), two);
}

TEST(PackedFile, OnlyAnOrvantaProgramIsPacked) {
    const QByteArray marker = programLengthSlotMarker();
    auto withSlot = [&](quint64 recorded) {
        QByteArray slot(kProgramLengthSize, '\0');
        qToBigEndian(recorded, slot.data());
        // The layout is 40 filler bytes, the marker, the big-endian recorded length, then 40 more.
        // A length of 5000 lies past the end, and 50 ends inside the marker and slot.
        return QByteArray(40, 'p') + marker + slot + QByteArray(40, 'p');
    };
    struct Case {
        const char* what;
        QByteArray program;
        const char* named;
    };
    const Case cases[] = {
        {"no slot", QByteArray(500, 'x'), "не е програмата Orvanta"},
        {"the slot cut off", QByteArray(40, 'p') + marker + QByteArray(2, '\0'),
         "не е програмата Orvanta"},
        {"two slots", fakeProgram() + fakeProgram(), "повече от едно място"},
        {"recorded past the end", withSlot(5000), "непълна"},
        {"recorded inside the slot", withSlot(50), "непълна"},
        {"a bank the slot does not know", withSlot(0) + QByteArray(kTrailerMagic), "не очаква"},
    };
    for (const Case& c : cases) {
        const ProgramPart part = programPart(c.program);
        EXPECT_FALSE(part.ok()) << c.what;
        EXPECT_TRUE(part.error.contains(QString::fromUtf8(c.named)))
            << c.what << ": " << part.error.toStdString();
    }
    QTemporaryDir dir;
    // A program path that cannot be read gives an error message, and no output file may be
    // created.
    EXPECT_TRUE(writePackedProgram(dir.filePath("missing"), "blob", dir.filePath("out"))
                    .contains("не може да се прочете"));
    EXPECT_FALSE(QFile::exists(dir.filePath("out")));
}

// Every damage is refused with the student's message naming it, never the built-in test.
TEST(PackedFile, DamagedBankIsRefusedAndNamed) {
    QTemporaryDir dir;
    writeAll(dir.filePath("orvanta"), fakeProgram());
    const ResourceBlob blob = bankBlob(kSmallBank);
    ASSERT_TRUE(blob.ok());
    ASSERT_EQ(writePackedProgram(dir.filePath("orvanta"), blob.bytes, dir.filePath("good")),
              QString());
    const QByteArray good = readAll(dir.filePath("good"));
    const qsizetype programSize = fakeProgram().size();
    // The packer records exactly the program size in the slot, so this is the value a correctly
    // packed program would be opened with.
    const quint64 recorded = quint64(programSize);

    // A blob that passes its checksum but is no resource blob, and one of a faulty bank.
    auto withBlob = [&](const QByteArray& other) {
        // The program part is joined with another blob and a trailer built for that blob, so the
        // checksum passes and the deeper checks on the blob's contents are reached.
        return good.left(programSize) + other + carriedBankTrailer(recorded, other);
    };
    QTemporaryDir faultyDir;
    // Setting row 4 of List_awtori(0) to "9" gives a bank that fails its checks.
    const QString faulty = bankCopy(faultyDir, kSmallBank, {{4, "9"}});

    struct Case {
        const char* what;
        QByteArray file;
        quint64 recorded;
        const char* named;
    };
    auto edited = [&](std::function<void(QByteArray&)> edit) {
        QByteArray b = good;
        edit(b);
        return b;
    };
    // The trailer fields edited below sit at fixed distances from the end: 64 bytes back is the
    // blob's position and 56 back its length, each a big-endian 64-bit value, while 30 back falls
    // inside the checksum.
    const Case cases[] = {
        {"a byte of the bank flipped", edited([&](QByteArray& b) { b[programSize + 300] ^= 0x20; }),
         recorded, "контролната сума"},
        {"a byte of the checksum flipped", edited([&](QByteArray& b) { b[b.size() - 30] ^= 1; }),
         recorded, "контролната сума"},
        {"cut short by one byte", good.left(good.size() - 1), recorded, "не е краят"},
        {"cut into the bank", good.left(programSize + 100), recorded, "съкратен"},
        {"cut into the program", good.left(programSize - 10), recorded, "съкратен"},
        {"something appended", good + "x", recorded, "не е краят"},
        {"trailer pointing past the end",
         edited([&](QByteArray& b) { qToBigEndian(quint64(1) << 40, b.data() + b.size() - 64); }),
         recorded, "сочи"},
        {"trailer length past the end",
         edited([&](QByteArray& b) { qToBigEndian(quint64(1) << 40, b.data() + b.size() - 56); }),
         recorded, "сочи"},
        {"trailer pointing into the program",
         edited([&](QByteArray& b) { qToBigEndian(quint64(10), b.data() + b.size() - 64); }),
         recorded, "сочи"},
        {"a trailer the program does not expect", good, 0, "не е записана"},
        {"no resource blob", withBlob(QByteArray(300, 'z')), recorded, "ресурсен блок"},
        {"a faulty bank", withBlob(bankBlob(faulty).bytes), recorded, "банката има грешки"},
        {"no bank file", withBlob(writeResourceBlob({{"other.json", "{}", 0}}).bytes), recorded,
         "bank.json"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath("damaged");
        // The previous case's file is removed before writing, so nothing of it is left behind.
        QFile::remove(path);
        writeAll(path, c.file);
        const ProgramBank opened = openProgramBank(path, c.recorded);
        EXPECT_FALSE(opened.ok()) << c.what;
        // A refused bank must not be reported as carried, so the program cannot go on with a
        // partly read bank.
        EXPECT_FALSE(opened.isCarried()) << c.what;
        EXPECT_TRUE(opened.failure.startsWith(kDamage))
            << c.what << ": " << opened.failure.toStdString();
        EXPECT_TRUE(opened.failure.contains(QString::fromUtf8(c.named)))
            << c.what << ": " << opened.failure.toStdString();
    }

    // A file the program cannot read, when it should carry a bank, and when it should not.
    EXPECT_TRUE(openProgramBank(dir.filePath("none"), recorded).failure.startsWith(kDamage));
    // With a recorded length of 0 the program expects no bank, so a missing file and a plain
    // program both give None rather than a failure.
    EXPECT_EQ(openCarriedBank(dir.filePath("none"), 0).state, CarriedBank::State::None);
    EXPECT_EQ(openCarriedBank(dir.filePath("orvanta"), 0).state, CarriedBank::State::None);
}

namespace {

ToolRun bankTool(const QStringList& args) {
    // Runs the built bank tool binary and returns what it reports: its exit code, its output and
    // its error text.
    return runTool(QStringLiteral(ORVANTA_BIN_DIR "/orvanta-bank"), args);
}

} // namespace

TEST(PackTool, FaultyBankIsRefusedWithTheCheckersMessages) {
    QTemporaryDir dir;
    writeAll(dir.filePath("orvanta"), fakeProgram());
    // Row 5 is set to "300". The pack command must refuse with the very same messages as check,
    // exit with 1, and leave no output file.
    const QString faulty = bankCopy(dir, kSmallBank, {{5, "300"}});
    const ToolRun check = bankTool({"check", faulty});
    ASSERT_EQ(check.exitCode, 1);
    const ToolRun pack =
        bankTool({"pack", faulty, dir.filePath("out"), "--program", dir.filePath("orvanta")});
    EXPECT_EQ(pack.exitCode, 1);
    EXPECT_EQ(pack.err, check.err);
    EXPECT_TRUE(pack.err.contains("List_awtori(0), ред 5")) << pack.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("out")));

    // A picture beside the folder passes the check of the folder, but the program would not
    // find it: the bank read back from the blob says so.
    QTemporaryDir outsideDir;
    const QString outside = bankCopy(outsideDir, kSmallBank, {}, [](QJsonObject& root) {
        QJsonObject w = root["Grafika_W"].toObject();
        QJsonObject title = w["0"].toObject();
        // The title picture's file is made to point out of the bank folder, and the picture is
        // placed there. The folder check finds it, but the copy read back from the blob, which has
        // no such file, must name Grafika_W(0).
        title["file"] = "../title.gif";
        w["0"] = title;
        root["Grafika_W"] = w;
    });
    writeAll(outsideDir.filePath("title.gif"), readAll(kSmallBank + "/pictures/title.gif"));
    ASSERT_EQ(bankTool({"check", outside}).exitCode, 0);
    const ToolRun beside =
        bankTool({"pack", outside, dir.filePath("out"), "--program", dir.filePath("orvanta")});
    EXPECT_EQ(beside.exitCode, 1);
    EXPECT_TRUE(beside.err.contains("не се чете обратно")) << beside.err.toStdString();
    EXPECT_TRUE(beside.err.contains("Grafika_W(0)")) << beside.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("out")));
}

TEST(PackTool, WritesAProgramCarryingTheBank) {
    QTemporaryDir dir;
    writeAll(dir.filePath("orvanta"), fakeProgram());
    // Row 3 becomes "bio8". The packed bank's code name is then BIO8, and the tool's output names
    // TEST/BIO8.CFG.
    const QString bank = bankCopy(dir, kSmallBank, {{3, "bio8"}});
    const QString packed = dir.filePath("bio8" + kProgram);
    const ToolRun pack =
        bankTool({"pack", bank, packed, QStringLiteral("--program=") + dir.filePath("orvanta")});
    ASSERT_EQ(pack.exitCode, 0) << pack.err.toStdString();
    EXPECT_TRUE(pack.out.contains("TEST/BIO8.CFG")) << pack.out.toStdString();
    EXPECT_TRUE(QFileInfo(packed).isExecutable());
    const ProgramBank opened = openProgramBank(packed, recordedIn(packed));
    ASSERT_TRUE(opened.ok()) << opened.failure.toStdString();
    EXPECT_EQ(opened.bank.codeName(), QStringLiteral("BIO8"));

    // Neither a file that is no Orvanta program nor a folder that cannot be written gets one.
    writeAll(dir.filePath("other"), QByteArray(100, 'o'));
    const ToolRun other =
        bankTool({"pack", bank, dir.filePath("x"), "--program", dir.filePath("other")});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_TRUE(other.err.contains("не е програмата Orvanta")) << other.err.toStdString();
    const ToolRun nowhere = bankTool(
        {"pack", bank, dir.filePath("no/such/folder/x"), "--program", dir.filePath("orvanta")});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_TRUE(nowhere.err.contains("не може да се запише")) << nowhere.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("x")));
    // Leaving out the output and program arguments gives exit code 2, which is distinct from the 1
    // given for a refused bank or program.
    EXPECT_EQ(bankTool({"pack", bank}).exitCode, 2);
}
