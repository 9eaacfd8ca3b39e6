/*
 * Turns a GIFT or Moodle XML file into a bank folder from the command line. The words after
 * "import" are parsed into an ImportOptions and exactly two positional paths. A target folder that
 * already holds a bank file is refused. The question file is imported with a Qt picture converter,
 * the import report is printed, and then the bank is written and summarised. The exit code is 2 on
 * bad usage, and 1 when a bank already exists, the import is refused or writing fails. On 0 the
 * written folder is handed back.
 */
#include "import_command.h"

#include "bank/bank_loader.h"
#include "import/bank_import.h"
#include "import/import_report.h"
#include "picture_convert.h"
#include "text/count_words.h"

#include <QDir>
#include <QFileInfo>

#include "../console.h"

namespace orvanta::tools {

namespace {

// Returns 2 so that every parsing failure can simply `return usage()`.
int usage() {
    err() << "Употреба: orvanta-bank import ФАЙЛ ПАПКА [--code КОД] [--title ЗАГЛАВИЕ] "
             "[--author ТЕКСТ] [--replace-symbols]\n"
             "  ФАЙЛ е GIFT (.gift, .txt) или Moodle XML (.xml); в ПАПКА се записва банката.\n";
    return 2;
}

} // namespace

int importBank(const QStringList& args, QString* folder) {
    QStringList positional;
    ImportOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // Consumes the word after the option by advancing the loop's index. It returns false when
        // the option is the last word: "--code" with nothing after it ends in usage.
        auto value = [&](QString* target) {
            if (i + 1 >= args.size())
                return false;
            *target = args.at(++i);
            return true;
        };
        if (a == QLatin1String("--code")) {
            if (!value(&options.code))
                return usage();
        } else if (a == QLatin1String("--title")) {
            if (!value(&options.title))
                return usage();
        } else if (a == QLatin1String("--author")) {
            if (!value(&options.author))
                return usage();
        } else if (a == QLatin1String("--replace-symbols")) {
            options.replaceSymbols = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            err() << "Непозната възможност " << a << '\n';
            return usage();
        } else {
            positional << a;
        }
    }
    if (positional.size() != 2)
        return usage();
    const QString source = positional.at(0);
    const QString target = positional.at(1);
    // The check is only for the bank file inside the target, so an existing folder without a bank
    // is still accepted.
    if (QFileInfo::exists(target + QLatin1Char('/') + QLatin1String(kBankFileName))) {
        err() << target
              << ": папката вече съдържа банка; изберете друга папка или изтрийте "
                 "старата банка\n";
        return 1;
    }

    // The converter lives on this stack frame, so options.pictures stays valid for the whole
    // import call.
    const gui::QtPictureConverter converter;
    options.pictures = &converter;
    const ImportResult result = importQuestionFile(source, options);
    const ImportReport& r = result.report;
    // The report is printed before ok() is checked, so even a refused import shows what was found.
    out() << importReportText(r);
    if (r.replacementWouldHelp)
        out() << "С --replace-symbols знаците, които имат замяна в таблицата, се заменят с думи "
                 "и въпросите им се вземат.\n";
    // Flushed so that the report is out before any error lines follow on err.
    out().flush();
    if (!result.ok()) {
        err() << source << ": банка не е направена. " << r.refused << '\n';
        return 1;
    }
    // writeBank returns a list of errors, and an empty list means the bank was written.
    const QStringList errors = writeBank(result.bank, target, result.pictures);
    if (!errors.isEmpty()) {
        err() << target << ": банката не е записана:\n";
        for (const QString& e : errors)
            err() << "  " << e << '\n';
        return 1;
    }
    const TestBank& b = result.bank;
    out() << "Банката е записана в " << QDir::toNativeSeparators(target) << ": „" << b.testTitle()
          << "“, код " << b.codeName() << ", " << countWords(b.questionCount(), "въпрос", "въпроса")
          << " по " << b.answerCount() << " отговора, "
          << countWords(b.Grafika_W.size(), "картина", "картини") << " към въпросите и "
          << b.Grafika_O.size() << " към обясненията.\n";
    *folder = target;
    return 0;
}

} // namespace orvanta::tools
