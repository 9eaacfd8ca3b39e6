#pragma once
// A student's session on the small fixture bank: the window as start-up leaves it with an empty
// configuration, settings then set directly, the scripted host answering the message boxes.

#include "bank/bank_loader.h"
#include "form/main_form.h"
#include "support/fake_host.h"

#include <QTemporaryDir>
#include <initializer_list>

namespace orvanta::test {

class RunHarness {
public:
    RunHarness();

    Test_Nach& core() { return m_core; }
    WindowModel& model() { return m_core.model(); }
    RunState& run() { return m_core.run(); }
    Settings& settings() { return m_core.settings(); }

    // Typing into the registration fields.
    void registerAs(const QString& name, const QString& number, const QString& klass);
    // "Въведи", with name " Иван Петров Иванов", number " 7" and class "10б" unless typed before.
    void start();

    // A student can only press what is shown and enabled: pressing anything else is a fault of
    // the run, reported as a test failure.
    void press(int button);
    void choose(int displayPosition);
    void next() { press(4); }
    void back() { press(3); }
    void explain() { press(2); }
    void evaluate() { press(1); }
    void removeWrongAnswer() { press(5); }

    // Answers for the coming message boxes, Yes = true, in the order they are answered.
    void answer(std::initializer_list<bool> answers);
    // Codes of the message boxes shown so far, in order (0 for a text the catalogue lacks).
    QVector<int> messages() const;
    void forgetMessages() { host.shown.clear(); }

    QString runMarkerPath() const { return m_core.runMarkerPath(); }
    int position() { return run().position; }
    int question() { return run().currentQuestion; }
    qint16 given() { return run().givenAnswer[question()]; }
    QString marks() { return run().helpMarks[question()]; }
    bool ended() const { return m_core.ended(); }

    TestBank bank;
    FakeHost host;

private:
    QTemporaryDir m_folder;
    Test_Nach m_core;
};

} // namespace orvanta::test
