#pragma once
// The report of an import as the teacher reads it, the same from the bank tool and the desk.

#include "import/bank_import.h"

#include <QString>

namespace orvanta {

// "Взети въпроси (n):", "Пропуснато (n):" and "Променено (n):", each followed by its items, one a
// line and indented; a section without items is left out.
QString importReportText(const ImportReport& report);

} // namespace orvanta
