// The bank tool: checks a test bank folder and prints what it holds.

#include "bank/bank_loader.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QTextStream>

using namespace orvanta;

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

int usage() {
    err() << "Употреба:\n"
             "  orvanta-bank check ПАПКА   проверява тестовата банка в ПАПКА\n"
             "  orvanta-bank show ПАПКА    показва какво съдържа банката\n";
    return 2;
}

// Every picture must decode: a picture that does not would leave the panel empty mid-test.
QStringList checkPictures(const TestBank& bank) {
    QStringList errors;
    for (const auto& [name, set] :
         {std::pair{"Grafika_W", &bank.Grafika_W}, std::pair{"Grafika_O", &bank.Grafika_O}}) {
        for (auto it = set->begin(); it != set->end(); ++it) {
            QImageReader reader(it->path);
            if (reader.read().isNull())
                errors << QStringLiteral("%1(%2): картината %3 не се разчита: %4")
                              .arg(QLatin1String(name))
                              .arg(it.key())
                              .arg(it->path, reader.errorString());
        }
    }
    return errors;
}

int check(const QString& folder) {
    const BankLoadResult loaded = loadBank(folder);
    QStringList errors = loaded.errors;
    if (errors.isEmpty()) {
        errors << checkBank(loaded.bank);
        if (errors.isEmpty())
            errors << checkPictures(loaded.bank);
    }
    if (!errors.isEmpty()) {
        err() << folder << ": тестовата банка има грешки:\n";
        for (const QString& e : errors)
            err() << "  " << e << '\n';
        return 1;
    }
    out() << folder << ": банката е наред (" << loaded.bank.questionCount() << " въпроса, "
          << loaded.bank.answerCount() << " отговора на въпрос)\n";
    return 0;
}

int show(const QString& folder) {
    const BankLoadResult loaded = loadBank(folder);
    if (!loaded.ok()) {
        for (const QString& e : loaded.errors)
            err() << e << '\n';
        return 1;
    }
    const TestBank& b = loaded.bank;
    out() << "Предмет: " << b.subjectLine() << "\nЗаглавие: " << b.testTitle()
          << "\n" << b.authorLine() << "\nКод: " << b.codeName()
          << "\nВъпроси: " << b.questionCount() << "\nОтговори: " << b.answerCount() << "\n";
    for (int q = 1; q <= b.questionCount(); ++q) {
        out() << "\n"
              << q << ". " << b.questionText(q) << "  [тежест " << b.weightRow(q) << ", верен "
              << b.correctAnswer(q) << "]\n";
        for (int k = 1; k <= b.answerCount(); ++k)
            out() << "   " << k << ") " << b.answerText(q, k) << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Pictures are decoded through QtGui's image plugins, which need an application object
    // but no display.
    qputenv("QT_QPA_PLATFORM", "minimal");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return usage();
    if (args[1] == QLatin1String("check"))
        return check(args[2]);
    if (args[1] == QLatin1String("show"))
        return show(args[2]);
    return usage();
}
