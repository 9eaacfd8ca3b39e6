// A teacher's Moodle questions all the way to a classroom: a GIFT file imported on the desk
// with the same report the bank tool prints, saved, checked by the bank tool, made into a
// test program, and that program run as a student runs it, on a real X server, showing the
// first question once "Въведи" is pressed.

#include "platform/executable.h"
#include "questions_support.h"
#include "support/tool_run.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QThread>

using namespace orvanta;
using namespace orvanta::test;

namespace {

const QString kBin = QStringLiteral(ORVANTA_BIN_DIR);
const QString kGift = QStringLiteral(ORVANTA_FIXTURES_DIR "/import/sabirane.gift");

// A program under test with the window probe, its reports read as they come.
class Student {
public:
    Student(const QString& program, const QString& home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("QT_PLUGIN_PATH", kBin + "/probe-plugins");
        env.insert("QT_QPA_GENERIC_PLUGINS", "orvantaprobe");
        env.insert("QT_QPA_PLATFORM", "xcb");
        m_process.setProcessEnvironment(env);
        m_process.start(program, {});
    }
    ~Student() {
        m_process.kill();
        m_process.waitForFinished();
    }
    qint64 pid() const { return m_process.processId(); }

    // Waits until a line of the probe starts with prefix; the rest of that line.
    std::optional<QString> waitFor(const QString& prefix, int ms = 30000) {
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < ms) {
            for (const QString& line : std::as_const(m_lines)) {
                if (line.startsWith(prefix))
                    return line.mid(prefix.size());
            }
            if (m_process.state() == QProcess::NotRunning)
                return std::nullopt;
            m_process.waitForReadyRead(50);
            m_pending += m_process.readAllStandardError();
            for (qsizetype nl; (nl = m_pending.indexOf('\n')) >= 0; m_pending.remove(0, nl + 1))
                m_lines << QString::fromUtf8(m_pending.left(nl));
        }
        return std::nullopt;
    }
    const QStringList& lines() const { return m_lines; }

private:
    QProcess m_process;
    QByteArray m_pending;
    QStringList m_lines;
};

} // namespace

using QuestionsRoundTrip = QuestionsFixture;

TEST_F(QuestionsRoundTrip, AGiftFileBecomesAProgramThatShowsItsFirstQuestion) {
    // The file's "15 − 8" holds a sign code page 1251 cannot write: the teacher is offered the
    // replacement and, as the tool without --replace-symbols, declines.
    dialogs.confirmations << false;
    ASSERT_TRUE(importAndWait(kGift));
    ASSERT_EQ(dialogs.confirmed.size(), 1);
    EXPECT_TRUE(dialogs.confirmed[0].contains(QStringLiteral("замяна")));
    EXPECT_EQ(pages()->currentIndex(), QuestionsTab::ReportIndex);
    EXPECT_TRUE(window.isWindowModified());

    // The same report the bank tool prints.
    const ToolRun tool = runTool(kBin + "/orvanta-bank", {"import", kGift, path("by-tool")});
    ASSERT_EQ(tool.exitCode, 0) << tool.err.toStdString();
    const QString report =
        tool.out.left(tool.out.indexOf(QStringLiteral("\nС --replace-symbols")) + 1);
    ASSERT_TRUE(report.startsWith(QStringLiteral("Взети въпроси ("))) << tool.out.toStdString();
    EXPECT_TRUE(child<QPlainTextEdit>(questions, "importReport")->toPlainText().contains(report))
        << child<QPlainTextEdit>(questions, "importReport")->toPlainText().toStdString();

    // Saved: the folder is asked for, since an import has none.
    const QString folder = path("sabirane");
    dialogs.folderNames << folder;
    window.action(DeskAction::Save)->trigger();
    ASSERT_FALSE(window.isWindowModified()) << dialogs.told.join(u'\n').toStdString();
    const ToolRun check = runTool(kBin + "/orvanta-bank", {"check", folder});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("банката е наред"))) << check.out.toStdString();
    const TestBank& bank = questions->room().bank();
    EXPECT_EQ(tab->form().knownBank().codeName, bank.codeName());

    // "Създай програма…" from the student's program of this build.
    questions->setStudentProgram(platform::executableName(kBin + "/orvanta"));
    const QString program = platform::executableName(path("sabirane-test"));
    dialogs.saveNames << program;
    questions->button(QuestionsButton::Pack)->click();
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << dialogs.told.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.told.last().contains(bank.codeName() + QStringLiteral(".CFG")));

#ifdef Q_OS_WIN
    GTEST_SKIP() << "a program linked with a static Qt loads no probe to report its window: "
                    "tests/windows/drives.py runs packed programs";
#endif
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "the program is run on an X server by the test teacher_round_trip";

    // A classroom computer: its own home folder, a configuration made with the tool.
    const QString home = path("home");
    QDir().mkpath(home + "/TEST");
    const QString ini = path("classroom.ini");
    writeFile(ini, QStringLiteral("code = %1\n").arg(bank.codeName()).toUtf8());
    const QString cfg = QStringLiteral("%1/TEST/%2.CFG").arg(home, bank.codeName());
    const ToolRun written = runTool(kBin + "/orvanta-cfg", {"write", ini, cfg});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();

    Student student(program, home);
    const auto caption = student.waitFor(QStringLiteral("painted\t"));
    ASSERT_TRUE(caption) << student.lines().join(u'\n').toStdString();
    EXPECT_TRUE(caption->endsWith(bank.subjectLine() + QStringLiteral("Версия 1.27")))
        << caption->toStdString();

    // "Въведи" from the keyboard, as the window's order of keys reaches it from the name box:
    // the name, the number in the class, the class, the button.
    const ToolRun found =
        runTool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(student.pid())});
    ASSERT_EQ(found.exitCode, 0) << found.err.toStdString();
    const QString windowId = found.out.split(u'\n', Qt::SkipEmptyParts).value(0);
    EXPECT_EQ(runTool("xdotool", {"windowfocus", windowId}).exitCode, 0);
    QThread::msleep(200);
    const ToolRun keys =
        runTool("xdotool", {"key", "--delay", "100", "Tab", "Tab", "Tab", "Return"});
    EXPECT_EQ(keys.exitCode, 0) << keys.err.toStdString();

    const QString first = QStringLiteral("1. ") + bank.questionText(1);
    const auto shown = student.waitFor(QStringLiteral("shown\tText_otg(0)\t1. "));
    ASSERT_TRUE(shown) << student.lines().join(u'\n').toStdString();
    EXPECT_EQ(QStringLiteral("1. ") + *shown, first);
    EXPECT_EQ(first, QStringLiteral("1. Колко е 7 + 5?"));
}
