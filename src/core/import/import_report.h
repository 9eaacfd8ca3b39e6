#pragma once
// The report of an import as the teacher reads it, the same from the bank tool and the desk.

#include "import/bank_import.h"

#include <QString>

namespace orvanta {

// "Взети въпроси (n):", "Пропуснато (n):" and "Променено (n):", each followed by its items, one a
// line and indented; a section without items is left out. A long section (a file of thousands
// of questions) is counted by kind instead, with the first lines of each kind.
QString importReportText(const ImportReport& report);

} // namespace orvanta
