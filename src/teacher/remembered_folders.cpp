/*
 * Stores and looks up one folder per kind of file in the application's QSettings, under the key
 * "folders/" followed by the kind.
 */
#include "remembered_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace orvanta {

namespace {

QString key(const QString& kind) {
    return QStringLiteral("folders/") + kind;
}

} // namespace

QString rememberedFolder(const QString& kind, const QString& fallback) {
    const QString folder = QSettings().value(key(kind)).toString();
    // A stored value that is empty or no longer a directory gives fallback.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

void rememberFolder(const QString& kind, const QString& filePath) {
    // Only the folder of the file is stored, as an absolute path.
    QSettings().setValue(key(kind), QFileInfo(filePath).absolutePath());
}

} // namespace orvanta
