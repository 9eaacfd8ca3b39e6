// A real process around the core's start-up, for tests of what must hold across processes
// (the run marker). Prints every message box to stdout, answers No, and after a successful
// start waits for "quit" on stdin, which ends the program in order.
//
//   orvanta-startup-probe BANK_DIR TEST_FOLDER

#include "bank/bank_loader.h"
#include "form/main_form.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <random>

namespace {

class StdioHost : public orvanta::Host {
public:
    bool messageBox(const QString& text, int style) override {
        QTextStream(stdout) << "MESSAGE " << style << '\n' << text << "\nEND\n" << Qt::flush;
        return false;
    }
    void endProgram() override { QTextStream(stdout) << "ENDED\n" << Qt::flush; }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    double random() override { return std::uniform_real_distribution<double>(0, 1)(m_random); }
    void seedRandomFromClock() override {}
    QStringList screenFonts() override { return {QStringLiteral("Liberation Serif")}; }
    void render() override {}

private:
    std::mt19937 m_random;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: orvanta-startup-probe BANK_DIR TEST_FOLDER\n", stderr);
        return 2;
    }
    orvanta::BankLoadResult loaded = orvanta::loadBank(QString::fromLocal8Bit(argv[1]));
    if (!loaded.ok())
        return 2;
    StdioHost host;
    orvanta::Test_Nach core(loaded.bank, host, QString::fromLocal8Bit(argv[2]));
    core.Form_Load();
    if (core.ended())
        return 3;
    QTextStream(stdout) << "READY\n" << Qt::flush;
    QTextStream in(stdin);
    QString line;
    while (in.readLineInto(&line)) {
        if (line == QLatin1String("quit"))
            break;
    }
    core.Form_QueryUnload();
    return 0;
}
