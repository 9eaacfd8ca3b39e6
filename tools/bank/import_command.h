#pragma once
// `orvanta-bank import`: a bank folder from a GIFT or Moodle XML file.

#include <QString>
#include <QStringList>

namespace orvanta::tools {

// args are the words after "import". Returns the exit code; on success `folder` is the bank
// folder written, for the caller to check.
int importBank(const QStringList& args, QString* folder);

} // namespace orvanta::tools
