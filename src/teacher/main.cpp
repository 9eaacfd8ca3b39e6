// Starts the teacher's desk: `orvanta-teacher [PATH...]` opens PATH at start: a configuration
// file, or results files and folders.

#include "about.h"
#include "teacher_program.h"

#include <QApplication>

namespace {

const char kHelp[] =
    "Употреба: orvanta-teacher [ФАЙЛ.CFG]\n"
    "\n"
    "Бюрото на учителя: настройва тестовете на Orvanta (конфигурационния файл ТЕСТ.CFG,\n"
    "който програмата на ученика чете от папката TEST) и чете резултатите им.\n"
    "\n"
    "  ФАЙЛ.CFG    отваря този конфигурационен файл при стартиране\n"
    "  --help      показва това описание\n"
    "  --version   показва версията на програмата\n";

} // namespace

int main(int argc, char* argv[]) {
    // Answered before the window system is opened, so that it needs no display.
    if (const auto code = orvanta::about::answer(argc, argv, "orvanta-teacher", kHelp))
        return *code;
    QApplication app(argc, argv);
    return orvanta::runTeacher(app, app.arguments().mid(1));
}
