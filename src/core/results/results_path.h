#pragma once
// Where the results of a test go: test folder, code name, file number and format, and whether
// an earlier results file is kept.

#include "config/settings.h"

#include <QString>

namespace orvanta {

// The file number as it appears in the name: the signed-number text of n with every blank
// before its last character turned into "0" (5 → "05", 100 → "0100", −3 → "-3").
QString resultsNumberText(qint16 n);
// ".CSV" for the comma-separated formats 1 and 2, ".TXT" for anything else.
QString resultsExtension(qint16 format);

// The results file of the test in testFolder; nothing is touched.
QString resultsPathFor(const Settings& settings, const QString& testFolder,
                       const QString& codeName);

// The results file of the test in testFolder. With S11 = 0 an existing file there is made
// writable and deleted, so that the run starts a fresh file.
QString Make_Results_Path(const Settings& settings, const QString& testFolder,
                          const QString& codeName);

// 1 when no file exists at path, 0 when one does.
quint8 ReportFileStatus(const QString& path);

} // namespace orvanta
