#pragma once
// Appends blocks of lines to a results file so that nothing is lost or torn: the folder is
// made when missing, each block goes out in one write under a lock beside the file and is
// pushed to the disk before the lock is let go, and a block that could not be written whole
// is taken back out.

#include <QString>
#include <QStringList>

namespace orvanta {

class ResultsWriter {
public:
    // How long to wait for another program's append, and after how long an untouched lock is
    // taken to be left behind by a program that died (on another computer too). The wait is
    // longer than the stale time, so a left-behind lock never blocks a write for good.
    int lockTimeoutMs = 20000;
    int staleLockMs = 15000;

    // Appends the lines, each ended by CR LF, in code page 1251; titleRow goes first when the
    // file is new or empty. Returns an empty string on success, otherwise the reason in
    // Bulgarian, fit to show the student.
    QString append(const QString& path, const QStringList& lines, const QString& titleRow) const;

    // The lock file that guards path.
    static QString lockPathFor(const QString& path) { return path + QStringLiteral(".lock"); }
};

} // namespace orvanta
