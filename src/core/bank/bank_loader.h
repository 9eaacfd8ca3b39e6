#pragma once
// Reads a test bank from its folder (on disk or in the program's resources) and checks it.

#include "bank/bank_place.h"
#include "bank/test_bank.h"

#include <QString>
#include <QStringList>

namespace orvanta {

// The bank's source file inside its folder; pictures are named relative to the folder.
inline constexpr char kBankFileName[] = "bank.json";
// Where the build puts the bank in the program's resources.
inline constexpr char kBuiltInBankDir[] = ":/bank";

struct BankLoadResult {
    TestBank bank;
    QStringList errors; // empty when the file could be read in full
    bool ok() const { return errors.isEmpty(); }
};

// Parses folder/bank.json. Picture paths in the result are folder/file.
BankLoadResult loadBank(const QString& folder);
// The same for the file's content already in memory.
BankLoadResult parseBank(const QByteArray& json, const QString& folder);

// Why codeName cannot name the test's files (configuration, run marker, results) on Windows
// and Linux alike, in Bulgarian; empty when it can. A code name must be a plain file name:
// not empty, without / \ < > : " | ? * or control characters, not ending in a dot or a blank,
// and not a device name of Windows (CON, PRN, AUX, NUL, COM0..9, LPT0..9), with or without an
// extension.
QString codeNameProblem(const QString& codeName);

// Every rule the engine relies on, and that every text can be written in code page 1251. Each
// fault blocks, carries the field it was found in, and its message names the list, the entry
// and the row. Pictures are checked for presence only: bankFaults() decodes them.
BankFaults checkBank(const TestBank& bank);

} // namespace orvanta
