#pragma once
// The results file a run starts: an earlier one is kept or removed as the settings say. Its
// name follows the results settings (config/results_format.h).

#include "config/results_format.h"
#include "config/settings.h"

#include <QString>

namespace orvanta {

// The results file of the test in testFolder. With S11 = 0 an existing file there is made
// writable and deleted, so that the run starts a fresh file.
QString Make_Results_Path(const Settings& settings, const QString& testFolder,
                          const QString& codeName);

} // namespace orvanta
