#include "results/results_writer.h"

#include "platform/file_sync.h"
#include "text/cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace orvanta {

namespace {

QString withDetail(const QString& reason, const QString& detail) {
    return detail.isEmpty() ? reason : reason + QStringLiteral(" (") + detail + QLatin1Char(')');
}

QByteArray encodeLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += cp1251::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

QString ResultsWriter::append(const QString& path, const QStringList& lines,
                              const QString& titleRow) const {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("папката %1 липсва и не може да бъде създадена")
            .arg(QDir::toNativeSeparators(info.absolutePath()));

    // Several computers may append to one file on a shared folder; each append holds the lock.
    QLockFile lock(lockPathFor(path));
    lock.setStaleLockTime(staleLockMs);
    if (!lock.tryLock(lockTimeoutMs)) {
        switch (lock.error()) {
        case QLockFile::LockFailedError:
            return QStringLiteral("файлът се записва от друга програма и не се освободи");
        case QLockFile::PermissionError:
            return QStringLiteral("няма право на запис в папката");
        default:
            return QStringLiteral("папката не позволява запис");
        }
    }

    QFile file(path);
    const bool fresh = !info.exists() || QFileInfo(path).size() == 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return withDetail(
            QStringLiteral("файлът не може да бъде отворен за запис: само за четене е "
                           "или е отворен от друга програма"),
            file.errorString());

    QByteArray block;
    if (fresh && !titleRow.isEmpty())
        block = encodeLines({titleRow});
    block += encodeLines(lines);

    const qint64 before = file.isSequential() ? 0 : file.size();
    const bool written = file.write(block) == block.size() && file.flush();
    const QString writeError = file.errorString();
    if (!written || !platform::syncToDisk(file)) {
        // Half a block would read as a damaged record; leave the file as it was.
        if (!file.isSequential())
            file.resize(before);
        return withDetail(written ? QStringLiteral("данните не достигнаха диска")
                                  : QStringLiteral("записът не завърши, дискът може да е пълен"),
                          writeError);
    }
    file.close();
    return QString();
}

} // namespace orvanta
