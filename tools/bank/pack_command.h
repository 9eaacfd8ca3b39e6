#pragma once
// `orvanta-bank pack`: a student's program carrying a bank, made without a compiler.

#include <QStringList>

namespace orvanta::tools {

// args: the tool's arguments from "pack" on; checkFolder: the tool's `check`, which prints its
// verdict, so that pack refuses exactly what `check` refuses. The exit code.
int packCommand(const QStringList& args, int (*checkFolder)(const QString& folder));

} // namespace orvanta::tools
