#pragma once
// Where the folder TEST is, in which a test's configuration, run marker and results live: at the
// root of the drive the program runs on under Windows, so that a program started from a network
// drive S: reads S:\TEST, and in the home folder elsewhere.

#include <QString>

namespace orvanta::platform {

// TEST of the running program: testFolderOfDrive() of the working directory on Windows (its
// system drive when that has none), ~/TEST elsewhere.
QString testFolder();

// The Windows rule, for every system to check: TEST at the root of the working directory's
// drive ("C:/Users/ana" gives "C:/TEST"), or of its share for a network folder opened without
// a drive letter ("//server/school/8a" gives "//server/school/TEST"). Empty for a path with
// neither.
QString testFolderOfDrive(const QString& workingDirectory);

} // namespace orvanta::platform
