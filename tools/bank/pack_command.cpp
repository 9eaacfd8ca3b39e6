/*
 * Parses the arguments of `pack`, runs the tool's `check` on the bank folder, writes a copy of the
 * student program carrying that bank, and reports which test code the program will use. The check
 * runs before the packer, so a bank that `check` refuses never reaches packBankFolder. The folder
 * is loaded again after packing only to print the test's code name and subject line. Exit codes
 * follow the tool's usual meaning: 2 for wrong arguments, 1 for a failed pack, and otherwise
 * whatever `check` returned.
 */
#include "pack_command.h"

#include "bank/bank_loader.h"
#include "pack/program_packer.h"
#include "picture_convert.h"

#include "../console.h"

namespace orvanta::tools {

namespace {

int usage() {
    err() << "Употреба: orvanta-bank pack ПАПКА ПРОГРАМА [--program ОРИГИНАЛ]\n"
             "  записва в ПРОГРАМА програмата за ученика с тестовата банка от ПАПКА;\n"
             "  ОРИГИНАЛ е програмата orvanta, по подразбиране тази до orvanta-bank\n";
    return 2;
}

} // namespace

int packCommand(const QStringList& args, int (*checkFolder)(const QString& folder)) {
    QStringList positional;
    QString program = pack::shippedStudentProgram();
    // The loop starts at 1 to skip the word pack. "--program" given last with no value falls
    // through to the "--" branch and prints the usage. mid(10) skips the ten characters of
    // "--program=".
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--program") && i + 1 < args.size())
            program = args[++i];
        else if (args[i].startsWith(QLatin1String("--program=")))
            program = args[i].mid(10);
        else if (args[i].startsWith(QLatin1String("--")))
            return usage();
        else
            positional << args[i];
    }
    // Exactly a folder and a target are needed. An unknown option or a third name prints the usage
    // instead of guessing.
    if (positional.size() != 2)
        return usage();
    const QString& folder = positional[0];
    const QString& target = positional[1];

    // `check` has already printed its verdict, so its code is passed on without a further message.
    if (const int checked = checkFolder(folder); checked != 0)
        return checked;
    // The packer reports failure as a non-empty text. It gets the same picture decoder that
    // `check` used for the bank's faults.
    if (const QString error = pack::packBankFolder(folder, program, target, gui::pictureDecodes);
        !error.isEmpty()) {
        err() << error << '\n';
        return 1;
    }
    const BankLoadResult loaded = loadBank(folder);
    out() << target << ": програмата е записана с теста " << loaded.bank.codeName() << " ("
          << loaded.bank.subjectLine().trimmed() << "); тя чете настройките си от TEST/"
          << loaded.bank.codeName() << ".CFG\n";
    return 0;
}

} // namespace orvanta::tools
