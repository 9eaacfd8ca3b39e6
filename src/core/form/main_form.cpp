#include "form/main_form.h"

#include <QDir>

namespace orvanta {

Test_Nach::Test_Nach(TestBank& bank, Host& host, QString testFolder)
    : m_bank(bank), m_host(host), m_testFolder(std::move(testFolder)),
      m_model(WindowModel::design()) {}

Test_Nach::~Test_Nach() = default;

MessageContext Test_Nach::messageContext() const {
    MessageContext ctx;
    ctx.codeName = m_bank.codeName();
    ctx.configPath = QDir::toNativeSeparators(configPath());
    // The folder this computer reads, which on Windows' own C: drive is C:\TEST: never a
    // Windows path on another system.
    ctx.testFolder = QDir::toNativeSeparators(m_testFolder);
    ctx.mandatoryCount = m_run.mandatoryCount;
    return ctx;
}

void Test_Nach::closeFiles() {
    Close_Run_Marker(false);
}

QString Test_Nach::Greska_Otgowor1(quint8 code) {
    const MessageText m = messageFor(code, messageContext());
    return prompt(m.text, m.style) ? QStringLiteral("Yes") : QStringLiteral("No");
}

bool Test_Nach::prompt(const QString& text, int style) {
    if (m_ended)
        throw ProgramEnded();
    const bool yes = askYes(m_host, text, style);
    // The clock keeps ticking while the box is open and may have ended the program.
    if (m_ended)
        throw ProgramEnded();
    return yes;
}

void Test_Nach::Message_And_End(quint8 code) {
    Greska_Otgowor1(code);
    End_Program();
}

void Test_Nach::End_Program() {
    if (!m_ended) {
        m_ended = true;
        closeFiles();
        m_host.endProgram();
    }
    throw ProgramEnded();
}

} // namespace orvanta
