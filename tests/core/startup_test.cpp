#include "bank/bank_loader.h"
#include "config/config_writer.h"
#include "form/main_form.h"
#include "support/fake_host.h"
#include "support/startup_run.h"
#include "ui/message_catalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvanta;
using test::kSmallBank;
using test::writeFile;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct StartupFixture : ::testing::Test {
    QTemporaryDir dir;
    TestBank bank = loadBank(kSmallBank).bank;
    test::FakeHost host;
    ConfigSource source;
    std::unique_ptr<Test_Nach> core;

    StartupFixture() { source.codeName = "SMALL"; }

    QString path(const char* name) const { return dir.path() + "/" + QLatin1String(name); }

    void writeConfig() { writeFile(path("SMALL.CFG"), writeConfigFile(source).value()); }

    Test_Nach& start() {
        core = std::make_unique<Test_Nach>(bank, host, dir.path());
        core->Form_Load();
        return *core;
    }
};

} // namespace

TEST_F(StartupFixture, StartsWithCaptionInstructionsAndAnswerFrame) {
    source.set(Supplementary_Help, 1);
    writeConfig();
    Test_Nach& c = start();
    ASSERT_FALSE(c.ended());
    EXPECT_TRUE(host.shown.isEmpty());
    const WindowModel& m = c.model();
    EXPECT_EQ(m.caption, "Проба Версия 1.27");
    EXPECT_EQ(m.menu(MenuRole::AuthorLine).caption, "Автори: проба");
    // Three answers: three pitches of 650 twips, the rest hidden.
    EXPECT_EQ(m.control(Role::AnswerFrame).height, 1950);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(m.Text_otg(k).visible, k <= 3) << k;
        EXPECT_EQ(m.Otgowor(k).visible, k <= 3) << k;
    }
    // The instructions begin with a blank, and every row ends with CR LF (row 0 is empty).
    EXPECT_EQ(m.Text_otg(7).text, " \r\nРед 1\r\nРед 2\r\n");
    EXPECT_TRUE(m.menu(MenuRole::QuestionMaterial).enabled);
    EXPECT_TRUE(m.menu(MenuRole::AnswersMaterial).enabled);
    EXPECT_TRUE(m.menu(MenuRole::ExtraHelp).enabled);
    EXPECT_TRUE(m.keyPreview);
    EXPECT_FALSE(m.menu(MenuRole::ColourFont).enabled); // S16 is 0
    EXPECT_EQ(c.run().currentQuestion, 0);
    EXPECT_EQ(c.settings()[Start_Question], 1);
    // The marker exists and stays empty on disk while the program runs.
    EXPECT_TRUE(QFile::exists(path("SMALL.0AS")));
    EXPECT_EQ(readFile(path("SMALL.0AS")), "");
}

TEST_F(StartupFixture, TimeLimitFromQuestionAndTestMinutes) {
    struct Case {
        qint16 s33, s34;
        qint16 limit;
    } cases[] = {{2, 0, 120}, {2, 30, 1800}, {0, 0, 1}, {0, 45, 2700}, {546, 0, 32760}};
    for (const Case& c : cases) {
        source.set(Question_Minutes, c.s33);
        source.set(Test_Minutes, c.s34);
        writeConfig();
        QFile::remove(path("SMALL.0AS"));
        EXPECT_EQ(start().timeLimitSeconds(), c.limit) << c.s33 << " " << c.s34;
        core.reset();
    }
}

TEST_F(StartupFixture, ConfigurationFaultsEndTheStartWithTheirMessage) {
    struct Case {
        const char* name;
        std::function<void(StartupFixture&)> prepare;
        int code;
    } cases[] = {
        {"missing", [](StartupFixture&) {}, 1},
        {"47 bytes", [](StartupFixture& f) { writeFile(f.path("SMALL.CFG"), QByteArray(47, 0)); },
         1},
        {"other test",
         [](StartupFixture& f) {
             f.source.codeName = "KORVEL";
             f.writeConfig();
         },
         54},
        {"other version",
         [](StartupFixture& f) {
             f.source.version = "1.26";
             f.writeConfig();
         },
         58},
    };
    for (const Case& c : cases) {
        source = ConfigSource();
        source.codeName = "SMALL";
        QFile::remove(path("SMALL.CFG"));
        host.shown.clear();
        c.prepare(*this);
        Test_Nach& t = start();
        EXPECT_TRUE(t.ended()) << c.name;
        ASSERT_EQ(host.shown.size(), 1) << c.name;
        EXPECT_TRUE(host.shown[0].text.startsWith(QString::number(c.code) + "\r\n")) << c.name;
        // Nothing after the message: no marker was made.
        EXPECT_FALSE(QFile::exists(path("SMALL.0AS"))) << c.name;
        core.reset();
    }
}

TEST_F(StartupFixture, MissingConfigurationMessageShowsThePath) {
    start();
    ASSERT_EQ(host.shown.size(), 1);
    EXPECT_TRUE(host.shown[0].text.contains("Липсва конфигурационният файл  " +
                                            QDir::toNativeSeparators(path("SMALL.CFG")) + "\r\n"));
    // The folder this computer reads, not Windows' C:\TEST on every system.
    EXPECT_TRUE(host.shown[0].text.endsWith("\r\nв основната директория " +
                                            QDir::toNativeSeparators(dir.path()) + " "))
        << host.shown[0].text.toStdString();
    EXPECT_EQ(host.shown[0].style, 272);
}

TEST_F(StartupFixture, RunMarkerGuardsAgainstAnInterruptedRun) {
    writeConfig();
    // An orderly end writes the marker; the next start deletes it and goes on.
    start();
    core->Form_QueryUnload();
    EXPECT_EQ(readFile(path("SMALL.0AS")), " \r\n");
    EXPECT_FALSE(start().ended());
    core.reset();

    // An empty marker stops the start with message 10 and stays where it is.
    writeFile(path("SMALL.0AS"), "");
    host.shown.clear();
    EXPECT_TRUE(start().ended());
    ASSERT_EQ(host.shown.size(), 1);
    EXPECT_TRUE(host.shown[0].text.startsWith("Opitwate se"));
    EXPECT_TRUE(QFile::exists(path("SMALL.0AS")));
}

// With Supplementary_Help 0 an earlier results file is renewed by the run, so it may go only
// once the start goes on: a start refused by any check leaves it as it was. The repeat lock
// refuses as before: never with Supplementary_Help 0, whose file is about to be renewed.
TEST_F(StartupFixture, EarlierResultsGoOnlyWhenTheStartGoesOn) {
    struct Case {
        const char* name;
        qint16 keep, window;
        bool emptyMarker;
        quint8 message; // 0: the start goes on
        bool kept;
    } cases[] = {
        {"empty run marker", 0, 1, true, 10, true},
        {"repeated too soon", 1, 1, false, 20, true},
        {"start goes on, results renewed", 0, 1, false, 0, false},
        {"start goes on, results kept", 1, 0, false, 0, true},
    };
    for (const Case& c : cases) {
        source.set(Results_Format, 1);
        source.set(Results_File_Number, 1);
        source.set(Repeat_Window, c.window);
        source.set(Supplementary_Help, c.keep);
        writeConfig();
        const QString results = path("SMALL01.CSV");
        writeFile(results, "earlier results");
        QFile::remove(path("SMALL.0AS"));
        if (c.emptyMarker)
            writeFile(path("SMALL.0AS"), "");
        host.shown.clear();
        Test_Nach& t = start();
        EXPECT_EQ(t.ended(), c.message != 0) << c.name;
        if (c.message != 0) {
            ASSERT_EQ(host.shown.size(), 1) << c.name;
            EXPECT_EQ(host.shown[0].text, messageFor(c.message, t.messageContext()).text) << c.name;
        }
        EXPECT_EQ(readFile(results), c.kept ? "earlier results" : "<missing>") << c.name;
        core.reset();
    }
}

TEST_F(StartupFixture, AMarkerThatCannotBeCreatedIsIgnored) {
    writeConfig();
    QDir().mkpath(path("SMALL.0AS") + "/blocked"); // a folder where the marker should be
    QFile::remove(path("SMALL.0AS"));              // not removable: it is a non-empty folder
    Test_Nach& t = start();
    EXPECT_FALSE(t.ended());
    EXPECT_TRUE(host.shown.isEmpty());
}

// The same guard across real processes: the marker is what one program start leaves for the
// next one.
namespace {

struct Probe : test::StartupRun {
    explicit Probe(const QString& folder) : StartupRun(kSmallBank, folder) {}
};

} // namespace

TEST_F(StartupFixture, KilledProgramLeavesTheMarkerEmptyForTheNextStart) {
    writeConfig();
    {
        Probe first(dir.path());
        ASSERT_TRUE(first.ready()) << first.output.toStdString();
        first.process.kill(); // SIGKILL: no chance to close anything
        first.finish();
    }
    EXPECT_EQ(readFile(path("SMALL.0AS")), "");
    Probe next(dir.path());
    EXPECT_FALSE(next.ready());
    next.finish();
    EXPECT_TRUE(next.output.contains("MESSAGE 16\nOpitwate se")) << next.output.toStdString();
    EXPECT_EQ(next.process.exitCode(), 3);
}

TEST_F(StartupFixture, OrderlyEndLetsTheNextStartGoOnAndASecondCopyIsStopped) {
    writeConfig();
    Probe first(dir.path());
    ASSERT_TRUE(first.ready()) << first.output.toStdString();

    Probe second(dir.path()); // beside the running one, which holds the marker empty
    EXPECT_FALSE(second.ready());
    second.finish();
    EXPECT_TRUE(second.output.contains("Opitwate se")) << second.output.toStdString();

    first.quit();
    EXPECT_EQ(first.process.exitCode(), 0);
    EXPECT_EQ(readFile(path("SMALL.0AS")), " \r\n");

    Probe third(dir.path());
    EXPECT_TRUE(third.ready()) << third.output.toStdString();
    third.quit();
}
