// The configuration tool: turns a teacher's INI file into the binary configuration file of a
// test, and shows what a configuration file holds.

#include "about.h"
#include "config/config_ini.h"
#include "platform/whole_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

#include "../console.h"

using namespace orvanta;
using orvanta::tools::err;
using orvanta::tools::out;

namespace {

const char kUsage[] =
    "Употреба:\n"
    "  orvanta-cfg write НАСТРОЙКИ.ini ФАЙЛ.CFG   записва конфигурационния файл\n"
    "  orvanta-cfg show ФАЙЛ.CFG                  показва го във вида на INI файла\n";

int usage() {
    err() << kUsage;
    return 2;
}

int write(const QString& iniPath, const QString& cfgPath) {
    QFile in(iniPath);
    if (!in.open(QIODevice::ReadOnly)) {
        err() << iniPath << ": не може да се прочете: " << in.errorString() << '\n';
        return 1;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(in.readAll());
    if (utf8.hasError()) {
        err() << iniPath << ": файлът не е в кодиране UTF-8; запишете го като UTF-8\n";
        return 1;
    }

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
    out() << cfgPath << ": записан (" << parsed.source->grades.size() << " оценки, код "
          << parsed.source->codeName << ")\n";
    return 0;
}

int show(const QString& cfgPath) {
    QFile in(cfgPath);
    if (!in.open(QIODevice::ReadOnly)) {
        err() << cfgPath << ": не може да се прочете: " << in.errorString() << '\n';
        return 1;
    }
    out() << describeConfigFile(in.readAll());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto code = about::answer(argc, argv, "orvanta-cfg", kUsage))
        return *code;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("write"))
        return write(args[1], args[2]);
    if (args.size() == 2 && args[0] == QLatin1String("show"))
        return show(args[1]);
    return usage();
}
