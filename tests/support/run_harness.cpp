/*
 * Drives the main window's core as a student would. The constructor picks the bank and settings.
 * load() writes the configuration file and runs the start-up. The other calls go through core(),
 * which starts it up on first use. Presses and choices go through the window model, so a hidden or
 * disabled control is reported as a failure instead of being clicked.
 */
#include "support/run_harness.h"

#include "ui/message_catalogue.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace orvanta::test {

// The configuration's code name is the bank's, so load() writes the file under the name the
// start-up looks for.
RunHarness::RunHarness(const SettingList& settings)
    : bank(loadBank(QStringLiteral(ORVANTA_FIXTURES_DIR "/small")).bank) {
    source.codeName = bank.codeName();
    for (const auto& [setting, value] : settings)
        source.set(setting, value);
}

void writeConfiguration(const QString& path, const ConfigSource& source) {
    QFile cfg(path);
    EXPECT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write(writeConfigFile(source).value());
}

// The file is written before the core is built, so that Form_Load reads this configuration. A
// second call replaces the core with a fresh start on the same folder.
Test_Nach& RunHarness::load() {
    QDir().mkpath(testFolder());
    writeConfiguration(QDir(testFolder()).filePath(bank.codeName() + QStringLiteral(".CFG")),
                       source);
    m_unread = false;
    m_core = std::make_unique<Test_Nach>(bank, host, testFolder());
    m_core->setResultsFallbackFolder(fallbackFolder());
    m_core->Form_Load();
    EXPECT_FALSE(m_core->ended()) << "start-up refused the run";
    return *m_core;
}

// A setting changed after start-up is reported only once, and the run goes on with the
// configuration it already read.
Test_Nach& RunHarness::core() {
    if (m_unread) {
        ADD_FAILURE() << "a setting changed after the start-up: set it before, or load() again";
        m_unread = false;
    }
    return m_core ? *m_core : load();
}

void RunHarness::registerAs(const QString& name, const QString& number, const QString& klass) {
    core().Text_Dru_Change(0, name);
    core().klas_Change(0, number);
    core().klas_Change(1, klass);
}

// The default student is typed in only when all three fields are empty and Require_Registration is
// at least 1.
void RunHarness::start() {
    if (model().Text_Dru(0).text.isEmpty() && model().klas(0).text.isEmpty() &&
        model().klas(1).text.isEmpty() && core().settings()[Require_Registration] >= 1)
        registerAs(QStringLiteral("Иван Петров Иванов"), QStringLiteral(" 7"),
                   QStringLiteral("10б"));
    press(0);
}

void RunHarness::startAs(const QString& name, const QString& number, const QString& klass) {
    registerAs(name, number, klass);
    press(0);
}

void RunHarness::press(int button) {
    const Control& b = model().cmdTest(button);
    if (!b.visible || !b.enabled) {
        ADD_FAILURE() << "cmdTest(" << button << ") cannot be pressed: visible " << b.visible
                      << ", enabled " << b.enabled;
        return;
    }
    core().cmdTest_Click(button);
}

void RunHarness::choose(int displayPosition) {
    const Control& o = model().Otgowor(displayPosition);
    if (!o.visible || !o.enabled) {
        ADD_FAILURE() << "Otgowor(" << displayPosition << ") cannot be chosen: visible "
                      << o.visible << ", enabled " << o.enabled;
        return;
    }
    core().Otgowor_Click(displayPosition);
}

// The wrong position is right % answerCount + 1. With 4 answers, right 4 gives 1 and right 2 gives
// 3. The click bypasses the visible and enabled check that choose() makes.
void RunHarness::answerQuestion(bool correct) {
    const RunState& r = run();
    const int right = r.correctPos[r.currentQuestion];
    core().Otgowor_Click(correct ? right : right % r.answerCount + 1);
}

void RunHarness::tick(int times) {
    for (int i = 0; i < times; ++i)
        core().Timer1_Timer();
}

void RunHarness::answer(std::initializer_list<bool> answers) {
    host.answers.insert(host.answers.end(), answers.begin(), answers.end());
}

// Each shown text is looked up across codes 1 to 255 in the current message context. The lowest
// matching code wins, and a text with no match gives 0.
QVector<int> RunHarness::messages() {
    QVector<int> codes;
    const MessageContext ctx = core().messageContext();
    for (const ShownMessage& m : host.shown) {
        int found = 0;
        for (int code = 1; code < 256 && !found; ++code) {
            const MessageText t = messageFor(quint8(code), ctx);
            if (!t.text.isEmpty() && t.text == m.text)
                found = code;
        }
        codes << found;
    }
    return codes;
}

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray RunHarness::bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace orvanta::test
