// Starts the teacher's desk: `orvanta-teacher [PATH...]` opens PATH at start: a configuration
// file, a test bank's folder, a GIFT or Moodle XML file of questions to import, or results
// files and folders.

#include "about.h"
#include "platform/console.h"
#include "teacher_program.h"

#include <QApplication>

namespace {

const char kHelp[] =
    "Употреба: orvanta-teacher [ФАЙЛ.CFG | ПАПКА | ВЪПРОСИ | РЕЗУЛТАТИ...]\n"
    "\n"
    "Бюрото на учителя: настройва тестовете на Orvanta (конфигурационния файл ТЕСТ.CFG,\n"
    "който програмата на ученика чете от папката TEST), подготвя въпросите им и прави\n"
    "програмата за ученика, и чете резултатите им.\n"
    "\n"
    "  ФАЙЛ.CFG    отваря този конфигурационен файл при стартиране\n"
    "  ПАПКА       отваря тестовата банка в тази папка (с файл bank.json)\n"
    "  ВЪПРОСИ     прави банка от въпросите в GIFT (.gift, .txt) или Moodle XML (.xml)\n"
    "  РЕЗУЛТАТИ   чете заедно тези файлове с резултати (.CSV, .TXT) или папки с тях\n"
    "  --help      показва това описание\n"
    "  --version   показва версията на програмата\n";

} // namespace

int main(int argc, char* argv[]) {
    // Answered before the window system is opened, so that it needs no display.
    if (const auto code = orvanta::about::answer(argc, argv, "orvanta-teacher", kHelp))
        return *code;
    int code = 0;
    {
        QApplication app(argc, argv);
        code = orvanta::runTeacher(app, app.arguments().mid(1));
    }
    orvanta::platform::endProcess(code);
}
