#pragma once
// Appends blocks of lines to a results file so that nothing is lost or torn: the folder is
// made when missing, each block goes out in one write under a lock beside the file and is
// pushed to the disk before the lock is let go, and a block that could not be written whole
// is taken back out, by the writer itself or, when it was ended in the middle of the write,
// by the next one.

#include <QString>
#include <QStringList>
#include <functional>

class QLockFile;

namespace orvanta {

class ResultsWriter {
public:
    // Called while another program holds the lock, between two looks at it; it returns after
    // about the given milliseconds. The window passes one that keeps its events running; it
    // may throw to give up the wait, and nothing is held or written then.
    using Pause = std::function<void(int milliseconds)>;

    // How long to wait for another program's append before the student hears of it. An append
    // holds the lock for a fraction of a second, so a lock held longer belongs to a program
    // that hangs; the student may try again.
    int lockTimeoutMs = 3000;
    // A lock that names its owner is left behind when the owner has died on this computer
    // (seen at once), or when it names another computer and has not been touched for this
    // long.
    int staleLockMs = 15000;
    // A lock that names no owner (empty or cut short) was left by a writer that died between
    // making it and filling it, which a live writer does within microseconds; older than this
    // it is taken over.
    int unfilledLockMs = 250;
    // The longest single pause between two looks at the lock.
    int waitSliceMs = 50;

    // Appends the lines, each ended by CR LF, in code page 1251; titleRow goes first when the
    // file is new or empty. A file whose last line lacks its line break gets one first.
    // Returns an empty string on success, otherwise the reason in Bulgarian, fit to show the
    // student. Without pause, waiting for the lock sleeps.
    QString append(const QString& path, const QStringList& lines, const QString& titleRow,
                   const Pause& pause = {}) const;

    // The lock file that guards path.
    static QString lockPathFor(const QString& path) { return path + QStringLiteral(".lock"); }
    // Where an append notes, while it writes, the size of path before its block and after it.
    static QString notePathFor(const QString& path) { return path + QStringLiteral(".pending"); }

private:
    // Takes the lock, waiting for a live owner and taking over one that is left behind; an
    // empty string once it is held, otherwise the reason.
    QString takeLock(QLockFile& lock, const QString& folder, const Pause& pause) const;
};

} // namespace orvanta
