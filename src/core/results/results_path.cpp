/*
 * Finds the results file through resultsPathFor; when settings[Supplementary_Help] is 0 and
 * ReportFileStatus(path) is 0, an earlier file there is first made owner-writable and removed.
 */
#include "results/results_path.h"

#include <QFile>

namespace orvanta {

QString Make_Results_Path(const Settings& settings, const QString& testFolder,
                          const QString& codeName) {
    const QString path = resultsPathFor(settings, testFolder, codeName);
    if (settings[Supplementary_Help] == 0 && ReportFileStatus(path) == 0) {
        // A read-only file would survive a plain remove.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner |
                                        QFileDevice::WriteOwner);
        QFile::remove(path);
    }
    return path;
}

} // namespace orvanta
