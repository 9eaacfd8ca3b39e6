#include "support/run_harness.h"

#include "ui/message_catalogue.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvanta::test {

RunHarness::RunHarness()
    : bank(loadBank(QStringLiteral(ORVANTA_FIXTURES_DIR "/small")).bank),
      m_core(bank, host, m_folder.path()) {
    // An empty configuration file reads as all settings 0; the tests set theirs directly.
    QFile cfg(m_core.configPath());
    EXPECT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.close();
    m_core.Form_Load();
    EXPECT_FALSE(m_core.ended()) << "start-up refused the run";
}

void RunHarness::registerAs(const QString& name, const QString& number, const QString& klass) {
    m_core.Text_Dru_Change(0, name);
    m_core.klas_Change(0, number);
    m_core.klas_Change(1, klass);
}

void RunHarness::start() {
    if (model().Text_Dru(0).text.isEmpty() && model().klas(0).text.isEmpty() &&
        model().klas(1).text.isEmpty() && settings()[Require_Registration] >= 1)
        registerAs(QStringLiteral("Иван Петров Иванов"), QStringLiteral(" 7"),
                   QStringLiteral("10б"));
    press(0);
}

void RunHarness::press(int button) {
    const Control& b = model().cmdTest(button);
    if (!b.visible || !b.enabled) {
        ADD_FAILURE() << "cmdTest(" << button << ") cannot be pressed: visible " << b.visible
                      << ", enabled " << b.enabled;
        return;
    }
    m_core.cmdTest_Click(button);
}

void RunHarness::choose(int displayPosition) {
    const Control& o = model().Otgowor(displayPosition);
    if (!o.visible || !o.enabled) {
        ADD_FAILURE() << "Otgowor(" << displayPosition << ") cannot be chosen: visible "
                      << o.visible << ", enabled " << o.enabled;
        return;
    }
    m_core.Otgowor_Click(displayPosition);
}

void RunHarness::answer(std::initializer_list<bool> answers) {
    host.answers.insert(host.answers.end(), answers.begin(), answers.end());
}

QVector<int> RunHarness::messages() const {
    QVector<int> codes;
    const MessageContext ctx = m_core.messageContext();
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

} // namespace orvanta::test
