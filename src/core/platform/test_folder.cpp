#include "platform/test_folder.h"

#include <QDir>

namespace orvanta::platform {

QString testFolderOfDrive(const QString& workingDirectory) {
    // Windows' separators whatever system reads the path.
    const QString path = QString(workingDirectory).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.size() >= 2 && path[0].isLetter() && path[0].unicode() < 128 &&
        path[1] == QLatin1Char(':'))
        return path.left(2).toUpper() + QStringLiteral("/TEST");
    if (path.startsWith(QLatin1String("//"))) {
        // //server/share: the root of a share is as far up as a program can go on it.
        const QStringList parts = path.mid(2).split(QLatin1Char('/'));
        if (parts.size() >= 2 && !parts[0].isEmpty() && !parts[1].isEmpty())
            return QStringLiteral("//%1/%2/TEST").arg(parts[0], parts[1]);
    }
    return {};
}

QString testFolder() {
#ifdef Q_OS_WIN
    const QString onDrive = testFolderOfDrive(QDir::currentPath());
    return onDrive.isEmpty() ? QDir::rootPath() + QStringLiteral("TEST") : onDrive;
#else
    return QDir::homePath() + QStringLiteral("/TEST");
#endif
}

} // namespace orvanta::platform
