// The configuration tool: turns a teacher's INI file into the binary configuration file of a
// test, and shows what a configuration file holds.

#include "about.h"
#include "config/config_ini.h"
#include "platform/file_problem.h"
#include "platform/test_folder.h"
#include "platform/whole_file.h"
#include "results/run_marker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

#include "../console.h"

using namespace orvanta;
using orvanta::tools::err;
using orvanta::tools::out;

namespace {

// Besides the commands, the text tells teachers that a lock is the empty CODE.0AS file that
// `unlock` deletes, and that a running test's lock cannot be removed.
const char kUsage[] =
    "Употреба:\n"
    "  orvanta-cfg write НАСТРОЙКИ.ini ФАЙЛ.CFG   записва конфигурационния файл\n"
    "  orvanta-cfg show ФАЙЛ.CFG                  показва го във вида на INI файла\n"
    "  orvanta-cfg locks [ПАПКА]                  показва заключените тестове в папката\n"
    "                                             TEST (без ПАПКА: тази, която чете\n"
    "                                             програмата на този компютър)\n"
    "  orvanta-cfg unlock ПАПКА КОД               отключва теста КОД в ПАПКА\n"
    "\n"
    "Тест, чието изпълнение е прекъснато (програмата е затворена насила или компютърът е\n"
    "изгаснал), остава заключен: при следващото стартиране ученикът вижда съобщение 10\n"
    "(„Опитвате се нерегламентирано да стартирате повторно същия тест“). Заключва го\n"
    "празният файл КОД.0AS в папката TEST; unlock го изтрива. Отключвайте само тест,\n"
    "който не върви в момента на компютъра, който чете папката: тест, чиято програма\n"
    "работи и държи файла, не се отключва.\n";

int usage() {
    err() << kUsage;
    return 2;
}

int write(const QString& iniPath, const QString& cfgPath) {
    QFile in(iniPath);
    if (!in.open(QIODevice::ReadOnly)) {
        err() << iniPath << ": не може да се прочете: "
              << platform::fileProblem(in, platform::FileAccess::Read) << '\n';
        return 1;
    }
    // Decoding with error tracking refuses a file saved in another encoding, instead of reading it
    // as wrong letters and writing them into the test.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(in.readAll());
    if (utf8.hasError()) {
        err() << iniPath << ": файлът не е в кодиране UTF-8; запишете го като UTF-8\n";
        return 1;
    }

    // Warnings are printed whether or not parsing succeeds. Errors matter only when no source came
    // out, and in that case nothing is written.
    const IniParseResult parsed = parseConfigIni(text);
    for (const QString& w : parsed.warnings)
        err() << iniPath << ": внимание: " << w << '\n';
    if (!parsed.source) {
        for (const QString& e : parsed.errors)
            err() << iniPath << ", " << e << '\n';
        err() << "Нищо не е записано.\n";
        return 1;
    }
    QString why;
    // Encoding can still fail after a good parse, with the reason in why. The target file is not
    // touched in that case.
    const std::optional<QByteArray> bytes = writeConfigFile(*parsed.source, &why);
    if (!bytes) {
        err() << iniPath << ": " << why << "\nНищо не е записано.\n";
        return 1;
    }

    // Written whole or not at all: a half-written file would stop the test at start-up.
    if (!platform::writeWholeFile(cfgPath, *bytes, &why)) {
        err() << cfgPath << ": не може да се запише: " << why << '\n';
        return 1;
    }
    // The confirmation repeats the number of grades and the test code, so the teacher can see that
    // the INI was read as intended.
    out() << cfgPath << ": записан (" << parsed.source->grades.size() << " оценки, код "
          << parsed.source->codeName << ")\n";
    return 0;
}

int show(const QString& cfgPath) {
    QFile in(cfgPath);
    if (!in.open(QIODevice::ReadOnly)) {
        err() << cfgPath << ": не може да се прочете: "
              << platform::fileProblem(in, platform::FileAccess::Read) << '\n';
        return 1;
    }
    // Whatever bytes are read go to describeConfigFile, which builds the INI-style text. Once the
    // file opens, `show` returns 0.
    out() << describeConfigFile(in.readAll());
    return 0;
}

int locks(const QString& folder) {
    QString why;
    // An empty why means the folder was read, even if it holds no locks. A non-empty why is
    // printed and gives exit code 1.
    const QList<RunLock> found = runLocks(folder, &why);
    const QString shown = QDir::toNativeSeparators(folder);
    if (!why.isEmpty()) {
        err() << why << '\n';
        return 1;
    }
    if (found.isEmpty()) {
        out() << shown << ": няма заключени тестове\n";
        return 0;
    }
    out() << shown << ": заключени тестове (" << found.size() << "):\n";
    for (const RunLock& l : found) {
        out() << "  " << l.code << "  от " << l.since.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        // A lock whose file the running program holds is marked, because `unlock` does not remove
        // it while the test is running.
        if (l.running)
            out() << "  (върви в момента: програмата държи файла)";
        out() << '\n';
    }
    out() << "Отключване: orvanta-cfg unlock " << shown << " КОД\n";
    return 0;
}

int unlock(const QString& folder, const QString& code) {
    const Unlocking done = unlockRun(folder, code);
    (done.unlocked ? out() : err()) << done.text << '\n';
    return done.unlocked ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto code = about::answer(argc, argv, "orvanta-cfg", kUsage))
        return *code;
    QCoreApplication app(argc, argv);
    // With the program name dropped, each command must come with exactly its own argument count.
    // Anything else falls through to the usage.
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("write"))
        return write(args[1], args[2]);
    if (args.size() == 2 && args[0] == QLatin1String("show"))
        return show(args[1]);
    // value(0) gives an empty string when no arguments were given, so no size check is needed
    // first. Without a folder, the one from testFolder() is used.
    if (args.size() <= 2 && args.value(0) == QLatin1String("locks"))
        return locks(args.size() == 2 ? args[1] : platform::testFolder());
    if (args.size() == 3 && args[0] == QLatin1String("unlock"))
        return unlock(args[1], args[2]);
    return usage();
}
