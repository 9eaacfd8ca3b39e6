#pragma once
// A student's session on the small fixture bank, as the program runs it: a configuration file
// made with the tool's encoder from the settings the test chose, the start-up, then the
// student's clicks and the clock's ticks by hand, the scripted host answering the message
// boxes. Results land in a temporary TEST folder; the fallback folder is a temporary one too.

#include "bank/bank_loader.h"
#include "config/config_writer.h"
#include "form/main_form.h"
#include "support/fake_host.h"

#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace orvanta::test {

using SettingList = std::vector<std::pair<Setting, qint16>>;

// Skipping and returning allowed, so that moving on asks nothing, and the clock shown: the run
// the timing, scoring and results tests start from.
inline const SettingList kTimedRun = {{Allow_Return, 1}, {Allow_Skip, 1}, {Show_Clock, 1}};

// Writes source into the configuration file at path, as the configuration tool does.
void writeConfiguration(const QString& path, const ConfigSource& source);

class RunHarness {
public:
    // Every setting not listed is 0; the code name is the bank's.
    explicit RunHarness(const SettingList& settings = {});

    TestBank bank;
    FakeHost host;
    // The configuration the start-up reads. Changes after the start-up wait for the next
    // load().
    ConfigSource source;
    RunHarness& set(Setting setting, qint16 value) {
        source.set(setting, value);
        m_unread = m_core != nullptr;
        return *this;
    }

    QString testFolder() const { return m_dir.filePath(QStringLiteral("TEST")); }
    QString fallbackFolder() const { return m_dir.filePath(QStringLiteral("home")); }

    // Writes the configuration and runs the start-up: a new program start on the same folder
    // each time it is called.
    Test_Nach& load();
    // The window; started up at the first use.
    Test_Nach& core();
    const WindowModel& model() { return core().model(); }
    const RunState& run() { return core().run(); }

    // Typing into the registration fields.
    void registerAs(const QString& name, const QString& number, const QString& klass);
    // "Въведи", with name " Иван Петров Иванов", number " 7" and class "10б" when registration
    // is required and nothing was typed; an anonymous start otherwise.
    void start();
    // Registration as given, then "Въведи".
    void startAs(const QString& name = QStringLiteral("Иван Петров Иванов"),
                 const QString& number = QStringLiteral(" 7"),
                 const QString& klass = QStringLiteral("10б"));

    // A student can only press what is shown and enabled: pressing anything else is a fault of
    // the run, reported as a test failure.
    void press(int button);
    void choose(int displayPosition);
    void next() { press(4); }
    void back() { press(3); }
    void explain() { press(2); }
    void evaluate() { press(1); }
    void removeWrongAnswer() { press(5); }
    // Chooses the correct answer of the question on screen, or a wrong one.
    void answerQuestion(bool correct);
    // Ticks of the one-second clock.
    void tick(int times = 1);

    // Answers for the coming message boxes, Yes = true, in the order they are answered.
    void answer(std::initializer_list<bool> answers);
    // Codes of the message boxes shown so far, in order (0 for a text the catalogue lacks).
    QVector<int> messages();
    void forgetMessages() { host.shown.clear(); }

    // The results file the settings name, and the bytes of a file.
    QString resultsFile() { return core().resultsPath(); }
    static QByteArray bytesOf(const QString& path);

    QString runMarkerPath() { return core().runMarkerPath(); }
    int position() { return run().position; }
    int question() { return run().currentQuestion; }
    qint16 given() { return run().givenAnswer[question()]; }
    QString marks() { return run().helpMarks[question()]; }
    bool ended() { return core().ended(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Test_Nach> m_core;
    // A setting changed after the start-up and no load() since: the run would not see it.
    bool m_unread = false;
};

} // namespace orvanta::test
