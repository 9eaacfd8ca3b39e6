#include "results/results_writer.h"

#include "platform/file_sync.h"
#include "text/cp1251.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <algorithm>
#include <optional>

namespace orvanta {

namespace {

QString withDetail(const QString& reason, const QString& detail) {
    return detail.isEmpty() ? reason : reason + QStringLiteral(" (") + detail + QLatin1Char(')');
}

QString diskFullText(const QString& folder) {
    return QStringLiteral("дискът е пълен: в %1 няма място за запис")
        .arg(QDir::toNativeSeparators(folder));
}

QByteArray encodeLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += cp1251::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

// What is needed so that the next record starts a line of its own: nothing when the file
// ends with a line break (or is empty), LF after a lone CR, CR LF otherwise.
QByteArray missingLineBreak(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1))
        return {};
    char last = 0;
    if (!file.getChar(&last) || last == '\n')
        return {};
    return last == '\r' ? QByteArray("\n") : QByteArray("\r\n");
}

// A lock file that names no owner, as first seen: when it is still the same file later, it
// has stayed unfilled for as long as it has been watched.
struct UnfilledWatch {
    QDateTime modified;
    QElapsedTimer seen;
};

// True when the lock file names no owner (it is empty or cut short) and has been so for
// longer than limitMs, by its own time stamp or, where the clocks of the computers disagree,
// by watching it.
bool leftUnfilled(const QLockFile& lock, int limitMs, std::optional<UnfilledWatch>& watch) {
    const QFileInfo info(lock.fileName());
    qint64 pid = 0;
    QString host;
    QString app;
    if (!info.exists() || lock.getLockInfo(&pid, &host, &app)) {
        watch.reset();
        return false;
    }
    const QDateTime modified = info.lastModified();
    if (modified.isValid() && modified.msecsTo(QDateTime::currentDateTime()) > limitMs)
        return true;
    if (!watch || watch->modified != modified) {
        watch.emplace();
        watch->modified = modified;
        watch->seen.start();
        return false;
    }
    return watch->seen.elapsed() > limitMs;
}

// Removes a lock left unfilled. The guard is the one QLockFile itself takes before removing
// a stale lock, so two programs never remove one another's fresh lock; and a live owner
// keeps its lock file locked or open, so the removal fails on a lock that is in use.
bool removeUnfilled(QLockFile& lock, int limitMs, std::optional<UnfilledWatch>& watch) {
    QLockFile guard(lock.fileName() + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0))
        return false;
    return leftUnfilled(lock, limitMs, watch) && lock.removeStaleLockFile();
}

// An append that was ended in the middle of its write (the system killed the program, the
// session ended) left its note behind: a block it wrote only in part is taken out again, so
// that the file holds whole blocks only; a block it finished stays. Called with the lock held,
// so the note can only be a dead writer's.
void takeBackUnfinished(const QString& path) {
    QFile note(ResultsWriter::notePathFor(path));
    if (!note.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> sizes = note.readAll().trimmed().split(' ');
    note.close();
    bool beginRead = false;
    bool endRead = false;
    const qint64 begin = sizes.value(0).toLongLong(&beginRead);
    const qint64 end = sizes.value(1).toLongLong(&endRead);
    const qint64 size = QFileInfo(path).size();
    // A note that does not match the file (cut short itself, or the file changed since) is
    // no guide to what to take out.
    if (sizes.size() == 2 && beginRead && endRead && 0 <= begin && begin < size && size < end) {
        QFile results(path);
        if (results.open(QIODevice::ReadWrite))
            results.resize(begin);
    }
    QFile::remove(note.fileName());
}

} // namespace

QString ResultsWriter::takeLock(QLockFile& lock, const QString& folder, const Pause& pause) const {
    QElapsedTimer waited;
    waited.start();
    std::optional<UnfilledWatch> watch;
    for (;;) {
        if (lock.tryLock(0))
            return QString();
        switch (lock.error()) {
        case QLockFile::LockFailedError:
            break;
        case QLockFile::PermissionError:
            return QStringLiteral("няма право на запис в папката");
        default:
            // Making the lock file writes a few bytes: the first thing to fail on a full disk.
            return platform::outOfSpace(folder, QString())
                       ? diskFullText(folder)
                       : QStringLiteral("папката не позволява запис");
        }
        if (leftUnfilled(lock, unfilledLockMs, watch) &&
            removeUnfilled(lock, unfilledLockMs, watch))
            continue;
        const qint64 left = lockTimeoutMs - waited.elapsed();
        if (left <= 0)
            return QStringLiteral("файлът се записва от друга програма и не се освободи");
        const int slice = int(std::clamp<qint64>(left, 1, std::max(waitSliceMs, 1)));
        if (pause)
            pause(slice);
        else
            QThread::msleep(ulong(slice));
    }
}

QString ResultsWriter::append(const QString& path, const QStringList& lines,
                              const QString& titleRow, const Pause& pause) const {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("папката %1 липсва и не може да бъде създадена")
            .arg(QDir::toNativeSeparators(folder));

    // Several computers may append to one file on a shared folder; each append holds the lock.
    QLockFile lock(lockPathFor(path));
    lock.setStaleLockTime(staleLockMs);
    if (const QString why = takeLock(lock, folder, pause); !why.isEmpty())
        return why;

    takeBackUnfinished(path);
    const bool fresh = !QFileInfo::exists(path) || QFileInfo(path).size() == 0;
    // A teacher may have edited the file and left its last line without a line break; the
    // next record must not run on from it.
    QByteArray block = fresh ? QByteArray() : missingLineBreak(path);
    if (fresh && !titleRow.isEmpty())
        block += encodeLines({titleRow});
    block += encodeLines(lines);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        if (platform::outOfSpace(folder, file.errorString()))
            return diskFullText(folder);
        return withDetail(
            QStringLiteral("файлът не може да бъде отворен за запис: само за четене е "
                           "или е отворен от друга програма"),
            file.errorString());
    }

    const qint64 before = file.isSequential() ? 0 : file.size();
    // The write of one block is cut short if the program is killed while the block crosses a
    // page of the file; the note tells the next writer what to take back then.
    QFile note(notePathFor(path));
    const bool noted = !file.isSequential() &&
                       note.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       note.write(QByteArray::number(before) + ' ' +
                                  QByteArray::number(before + block.size()) + '\n') > 0 &&
                       note.flush();
    note.close();
    if (!noted)
        QFile::remove(note.fileName()); // an empty note left by a full disk is no note
    const bool written = file.write(block) == block.size() && file.flush();
    const QString writeError = file.errorString();
    const bool synced = written && platform::syncToDisk(file);
    if (!synced && !file.isSequential()) {
        // Half a block would read as a damaged record; leave the file as it was.
        file.resize(before);
    }
    if (noted)
        QFile::remove(note.fileName());
    if (!synced) {
        if (platform::outOfSpace(folder, writeError))
            return diskFullText(folder);
        return withDetail(written ? QStringLiteral("данните не достигнаха диска")
                                  : QStringLiteral("записът не завърши"),
                          writeError);
    }
    file.close();
    return QString();
}

} // namespace orvanta
