#pragma once
// `orvanta-bank pack`: a student's program carrying a bank, made without a compiler.

#include "bank/test_bank.h"

#include <QStringList>

namespace orvanta::tools {

// The bank tool's own checks, so that pack refuses exactly what `check` refuses.
struct BankChecks {
    int (*checkFolder)(const QString& folder);          // prints its verdict
    QStringList (*checkPictures)(const TestBank& bank); // every picture decodes
};

// args: the tool's arguments from "pack" on. The exit code.
int packCommand(const QStringList& args, const BankChecks& checks);

} // namespace orvanta::tools
