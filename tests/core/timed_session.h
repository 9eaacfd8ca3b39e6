#pragma once
// A whole session on the small fixture bank, as the program runs it: a configuration file made
// with the tool's encoder, the start-up, registration and start, then clock ticks by hand.
// Results land in a temporary TEST folder; the fallback folder is a temporary one too.

#include "bank/bank_loader.h"
#include "config/config_writer.h"
#include "form/main_form.h"
#include "support/fake_host.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace orvanta::test {

class TimedSession {
public:
    TimedSession() {
        source.codeName = bank.codeName();
        // A sensible run unless a test says otherwise: skipping and returning allowed, so that
        // moving on asks nothing.
        source.set(Allow_Return, 1);
        source.set(Allow_Skip, 1);
        source.set(Show_Clock, 1);
    }

    QString testFolder() const { return m_dir.filePath(QStringLiteral("TEST")); }
    QString fallbackFolder() const { return m_dir.filePath(QStringLiteral("home")); }

    // Writes the configuration and runs the start-up; a new program start on the same folder
    // each time it is called.
    Test_Nach& load() {
        QDir().mkpath(testFolder());
        QFile cfg(QDir(testFolder()).filePath(bank.codeName() + QStringLiteral(".CFG")));
        EXPECT_TRUE(cfg.open(QIODevice::WriteOnly));
        cfg.write(writeConfigFile(source).value());
        cfg.close();
        m_core = std::make_unique<Test_Nach>(bank, host, testFolder());
        m_core->setResultsFallbackFolder(fallbackFolder());
        m_core->Form_Load();
        EXPECT_FALSE(m_core->ended()) << "start-up refused the run";
        return *m_core;
    }

    // Registration and "Въведи".
    void start(const QString& name = QStringLiteral("Иван Петров Иванов"),
               const QString& number = QStringLiteral(" 7"),
               const QString& klass = QStringLiteral("10б")) {
        core().Text_Dru_Change(0, name);
        core().klas_Change(0, number);
        core().klas_Change(1, klass);
        core().cmdTest_Click(0);
    }

    void tick(int times = 1) {
        for (int i = 0; i < times; ++i)
            core().Timer1_Timer();
    }
    void next() { core().cmdTest_Click(4); }
    // Chooses the correct answer of the question on screen, or a wrong one.
    void answer(bool correct) {
        const RunState& r = core().run();
        const int right = r.correctPos[r.currentQuestion];
        core().Otgowor_Click(correct ? right : right % r.answerCount + 1);
    }

    // The results file the settings name, and its bytes.
    QString resultsFile() const {
        return core().resultsPath().isEmpty() ? QString() : core().resultsPath();
    }
    QByteArray bytesOf(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    Test_Nach& core() const { return *m_core; }
    RunState& run() const { return m_core->run(); }
    WindowModel& model() const { return m_core->model(); }

    TestBank bank = loadBank(QStringLiteral(ORVANTA_FIXTURES_DIR "/small")).bank;
    FakeHost host;
    ConfigSource source;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Test_Nach> m_core;
};

} // namespace orvanta::test
