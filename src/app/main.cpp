// Starts the test program on the test bank built into it.

#include "about.h"
#include "platform/console.h"
#include "platform/test_folder.h"
#include "program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Answered before the window system is opened, so that it needs no display.
    if (const auto code = orvanta::about::answer(argc, argv, "orvanta", [&] {
            QCoreApplication core(argc, argv);
            return orvanta::programHelp(orvanta::platform::testFolder()).toStdString();
        }))
        return *code;
    int code = 0;
    {
        orvanta::FontConfigurationAhead fonts;
        QApplication app(argc, argv);
        fonts.wait();
        code = orvanta::runProgram(app, orvanta::platform::testFolder());
    }
    orvanta::platform::endProcess(code);
}
