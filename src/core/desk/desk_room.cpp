/*
 * Decides which room of the desk opens a path. A folder counts as Questions or Results by whether
 * bank.json lies directly in it, and a file counts by its suffix or by whether it reads as a
 * question file. openingOf applies roomOf to a list of paths, and missingPathsText names the paths
 * that are not there.
 */
#include "desk/desk_room.h"

#include "bank/bank_loader.h"
#include "import/bank_import.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace orvanta {

namespace {

bool isBankFile(const QFileInfo& f) {
    return f.fileName().compare(QLatin1String(kBankFileName), Qt::CaseInsensitive) == 0;
}

} // namespace

DeskRoom roomOf(const QString& path) {
    const QFileInfo f(path);
    // Only a bank.json directly inside makes a folder a bank; any other folder, even an empty one,
    // counts as results.
    if (f.isDir())
        return QFileInfo::exists(QDir(path).filePath(QLatin1String(kBankFileName)))
                   ? DeskRoom::Questions
                   : DeskRoom::Results;
    // The suffix is lower-cased, so .CFG and .Csv match as well.
    const QString suffix = f.suffix().toLower();
    if (suffix == QLatin1String("cfg"))
        return DeskRoom::Settings;
    // Before results: a GIFT file may be .txt, as a tab-separated results file is.
    if (isBankFile(f) || isQuestionFile(path))
        return DeskRoom::Questions;
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return DeskRoom::Results;
    return DeskRoom::None;
}

DeskOpening openingOf(const QStringList& paths) {
    // An empty list opens nothing: room None with no paths.
    if (paths.isEmpty())
        return {};
    if (std::all_of(paths.cbegin(), paths.cend(),
                    [](const QString& p) { return roomOf(p) == DeskRoom::Results; }))
        return {DeskRoom::Results, paths};
    // A mixed list opens only its first path: a .csv followed by a .cfg opens just the .csv, in
    // Results. A first path of room None gives None.
    return {roomOf(paths.first()), {paths.first()}};
}

QString missingPathsText(const QStringList& paths) {
    QStringList missing;
    for (const QString& p : paths) {
        if (!QFileInfo::exists(p))
            missing << QStringLiteral("„%1“").arg(QDir::toNativeSeparators(p));
    }
    if (missing.isEmpty())
        return {};
    return QStringLiteral("%1 липсва: няма такава папка или файл.")
        .arg(missing.join(QStringLiteral(", ")));
}

} // namespace orvanta
