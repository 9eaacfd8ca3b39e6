#pragma once
// What the results settings mean for the file: its name in the test folder, its extension
// and the separator of its fields. Only reads; which file a run starts is the results
// layer's business.

#include "config/settings.h"

#include <QString>

namespace orvanta {

// The file number as it appears in the name: the signed-number text of n with every blank
// before its last character turned into "0" (5 → "05", 100 → "0100", −3 → "-3").
QString resultsNumberText(qint16 n);
// ".CSV" for the comma-separated formats 1 and 2, ".TXT" for anything else.
QString resultsExtension(qint16 format);

// Comma for formats 1 and 2, which make ".CSV" files; tab for every other format, whose files
// are ".TXT".
QString resultsSeparator(qint16 format);

// The results file of the test in testFolder; nothing is touched.
QString resultsPathFor(const Settings& settings, const QString& testFolder,
                       const QString& codeName);

// 1 when no file exists at path, 0 when one does.
quint8 ReportFileStatus(const QString& path);

} // namespace orvanta
