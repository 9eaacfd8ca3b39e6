// A program made by `orvanta-bank pack` from the shipped `orvanta` and a bank of another test,
// run as a real process on a real X server, as a student starts it. The window probe plugin
// reports what the program shows (tests/support/window_probe.cpp).

#include "pack/carried_bank.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Directory holding the tool binaries, the shipped `orvanta` and the `probe-plugins` folder the
// probe is loaded from.
const QString kBin = QStringLiteral(ORVANTA_BIN_DIR);
const QString kSmallBank = QStringLiteral(ORVANTA_FIXTURES_DIR "/small");
const QString kCode = QStringLiteral("BIO8");
// Ends in a space, so appending the version text gives the whole caption that
// ShowsItsOwnCaptionAndGuardsItsOwnRun expects.
const QString kSubject = QStringLiteral("Биология 8. клас ");
// Prefix that every refusal message must start with in DamagedCarriedTestIsRefused.
const QString kDamage = QStringLiteral("Тестът, записан в програмата, е повреден: ");

// Returns an empty array when the file cannot be opened, so a missing file reads as empty rather
// than failing here.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parent folders are made first so nested fixture files can be copied; true only when the whole
// buffer was written.
bool writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct Tool {
    int exitCode = -1;
    QString err;
};

// exitCode stays -1 when the tool runs past 60 s or crashes, so callers' ASSERT_EQ against 0 fails
// and err shows its stderr.
Tool runTool(const QString& name, const QStringList& args) {
    QProcess p;
    p.start(kBin + '/' + name, args);
    Tool t;
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit)
        t.exitCode = p.exitCode();
    t.err = QString::fromUtf8(p.readAllStandardError());
    return t;
}

// What a run of a program showed, as the probe reported it.
struct Shown {
    // One entry per probe line starting "message\t", with escaped "\n" turned back into real
    // newlines.
    QStringList messages;
    QStringList windows; // captions of the windows painted
    int exitCode = -1;
    // Set only when the program exited by itself within the limit; exitCode stays -1 when it was
    // killed or crashed.
    bool ended = false;
};

struct PackedProgram : ::testing::Test {
    // Shared by every case: created in SetUpTestSuite and deleted, with its files, in
    // TearDownTestSuite.
    static inline QTemporaryDir* work = nullptr;
    static inline QString packed;

    // The small fixture bank as another test, packed once for every case.
    static void SetUpTestSuite() {
        work = new QTemporaryDir;
        const QString bank = work->filePath("bank");
        // Copies the fixture tree keeping relative paths: mid() keeps the leading slash, so
        // ".../small/bank.json" becomes bank + "/bank.json".
        QDirIterator it(kSmallBank, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            ASSERT_TRUE(writeAll(bank + path.mid(kSmallBank.size()), readAll(path)));
        }
        QJsonObject root = QJsonDocument::fromJson(readAll(bank + "/bank.json")).object();
        // QJson values are copies, so after meta gets the subject at index 0 and the lower-cased
        // code "bio8" at index 3, each level is assigned back up to root.
        QJsonArray awtori = root["List_awtori"].toArray();
        QJsonArray meta = awtori[0].toArray();
        meta[0] = kSubject;
        meta[3] = kCode.toLower();
        awtori[0] = meta;
        root["List_awtori"] = awtori;
        ASSERT_TRUE(writeAll(bank + "/bank.json", QJsonDocument(root).toJson()));

        packed = work->filePath("biology");
        // The packed output is later started directly as an executable.
        const Tool pack = runTool("orvanta-bank", {"pack", bank, packed});
        ASSERT_EQ(pack.exitCode, 0) << pack.err.toStdString();
    }
    static void TearDownTestSuite() {
        delete work;
        work = nullptr;
    }

    // A fresh home per case, so settings and run markers from one case never reach another.
    QTemporaryDir home;
    QString folder() const { return home.path() + "/TEST"; }

    // Writes a small ini naming the code and converts it with orvanta-cfg into
    // folder()/<code>.CFG; for example, "GEOM10" gives TEST/GEOM10.CFG.
    void configure(const QString& code) {
        QDir().mkpath(folder());
        const QString ini = home.filePath("settings.ini");
        ASSERT_TRUE(writeAll(
            ini, QStringLiteral("code = %1\n[settings]\nResults_Format = 1\n").arg(code).toUtf8()));
        const Tool write = runTool("orvanta-cfg", {"write", ini, folder() + '/' + code + ".CFG"});
        ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    }

    // Starts program with its own home folder and the probe, until it ends or until done says
    // enough has been seen; then it is killed.
    Shown run(const QString& program, std::function<bool(const Shown&)> done = {}) {
        QProcess p;
        // The HOME override makes the program look under this case's home, and the generic plugin
        // settings load the probe, which reports on stderr.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("QT_PLUGIN_PATH", kBin + "/probe-plugins");
        env.insert("QT_QPA_GENERIC_PLUGINS", "orvantaprobe");
        env.insert("QT_QPA_PLATFORM", "xcb");
        p.setProcessEnvironment(env);
        p.start(program, {});
        Shown shown;
        QByteArray pending;
        QElapsedTimer wait;
        wait.start();
        // Polls every 50 ms for up to 30 s and drains stderr on each pass; an unfinished line
        // stays in pending until its newline arrives.
        while (wait.elapsed() < 30000) {
            const bool finished = p.waitForFinished(50);
            pending += p.readAllStandardError();
            for (qsizetype nl; (nl = pending.indexOf('\n')) >= 0; pending.remove(0, nl + 1)) {
                const QString line = QString::fromUtf8(pending.left(nl));
                if (line.startsWith("message\t"))
                    shown.messages << line.mid(8).replace("\\n", "\n");
                else if (line.startsWith("painted\t"))
                    shown.windows << line.section('\t', 2);
            }
            // Checked before done, so a program that exits is always reported as ended with its
            // exit code.
            if (finished || p.state() == QProcess::NotRunning) {
                shown.ended = true;
                shown.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
                return shown;
            }
            if (done && done(shown))
                break;
        }
        // Reached on timeout or when done is satisfied; ended stays false.
        p.kill();
        p.waitForFinished();
        return shown;
    }
};

} // namespace

// Only GEOM10 is configured, so the packed program reports one message starting "1\n" that names
// the missing BIO8.CFG, paints nothing and leaves no run marker.
TEST_F(PackedProgram, ReadsTheConfigurationOfItsOwnTest) {
    // The built-in test's configuration is there; the carried test's is not.
    configure("GEOM10");
    const Shown shown = run(packed);
    ASSERT_TRUE(shown.ended);
    EXPECT_EQ(shown.exitCode, 0);
    ASSERT_EQ(shown.messages.size(), 1);
    EXPECT_TRUE(shown.messages[0].startsWith("1\n")) << shown.messages[0].toStdString();
    EXPECT_TRUE(shown.messages[0].contains(folder() + "/BIO8.CFG"))
        << shown.messages[0].toStdString();
    EXPECT_TRUE(shown.windows.isEmpty());
    EXPECT_FALSE(QFile::exists(folder() + "/BIO8.0AS"));

    // The shipped program beside it keeps its own test and finds its configuration.
    const Shown shipped =
        run(kBin + "/orvanta", [](const Shown& s) { return !s.windows.isEmpty(); });
    // The shipped program is stopped as soon as it paints; it finds GEOM10.CFG without any
    // message, and its caption does not start with the carried subject.
    EXPECT_TRUE(shipped.messages.isEmpty()) << shipped.messages.join('|').toStdString();
    ASSERT_EQ(shipped.windows.size(), 1);
    EXPECT_TRUE(shipped.windows[0].endsWith("Версия 1.27"));
    EXPECT_FALSE(shipped.windows[0].startsWith(kSubject));
}

TEST_F(PackedProgram, ShowsItsOwnCaptionAndGuardsItsOwnRun) {
    configure(kCode);
    // Both conditions are awaited, because the run marker may appear only after the window is
    // painted.
    const Shown shown = run(packed, [&](const Shown& s) {
        // Seen once the window is up and the run marker is there.
        return !s.windows.isEmpty() && QFile::exists(folder() + "/BIO8.0AS");
    });
    EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join('|').toStdString();
    ASSERT_EQ(shown.windows.size(), 1);
    EXPECT_EQ(shown.windows[0], kSubject + "Версия 1.27");
    EXPECT_TRUE(QFile::exists(folder() + "/BIO8.0AS"));
    // The marker is named after the carried code, not after the shipped program's code.
    EXPECT_FALSE(QFile::exists(folder() + "/GEOM10.0AS"));
}

TEST_F(PackedProgram, DamagedCarriedTestIsRefused) {
    configure(kCode);
    const QByteArray good = readAll(packed);
    // The first 8 bytes of the trailer hold a big-endian value that is used here as the size of
    // the program part, so programSize + 1000 is 1000 bytes into the carried bank.
    const qsizetype programSize = qsizetype(
        qFromBigEndian<quint64>(good.constData() + good.size() - orvanta::pack::kTrailerSize));
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
        const char* named;
    };
    const Case cases[] = {
        {"a byte of the bank flipped", [&](QByteArray& b) { b[programSize + 1000] ^= 0x01; },
         "контролната сума"},
        {"cut short", [](QByteArray& b) { b.chop(2000); }, "съкратен"},
        {"a trailer pointing outside the file",
         [](QByteArray& b) {
             // Writes twice the file's size into that same field, so the trailer points past the
             // end of the file.
             qToBigEndian(quint64(b.size()) * 2, b.data() + b.size() - orvanta::pack::kTrailerSize);
         },
         "сочи"},
    };
    for (const Case& c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        // Removing the old file first means each case starts from a file holding only these bytes;
        // copying the permissions keeps it executable.
        const QString program = home.filePath("damaged");
        QFile::remove(program);
        ASSERT_TRUE(writeAll(program, bytes));
        QFile::setPermissions(program, QFile::permissions(packed));
        const Shown shown = run(program);
        ASSERT_TRUE(shown.ended) << c.what;
        // Each case expects exit code 1, a single message with the damage prefix that contains the
        // word naming the fault, no window and no run marker.
        EXPECT_EQ(shown.exitCode, 1) << c.what;
        ASSERT_EQ(shown.messages.size(), 1) << c.what;
        EXPECT_TRUE(shown.messages[0].startsWith(kDamage)) << shown.messages[0].toStdString();
        EXPECT_TRUE(shown.messages[0].contains(QString::fromUtf8(c.named)))
            << c.what << ": " << shown.messages[0].toStdString();
        EXPECT_TRUE(shown.windows.isEmpty()) << c.what;
        EXPECT_FALSE(QFile::exists(folder() + "/BIO8.0AS")) << c.what;
    }
}

int main(int argc, char** argv) {
    // Made before the tests so QProcess and the other Qt calls have an application instance.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
