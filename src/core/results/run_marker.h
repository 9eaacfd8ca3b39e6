#pragma once
// The run marker, TEST/<CODE>.0AS: a run keeps it open and empty from its start, and an
// orderly end gives it its content. A marker found empty at a start is the trace of a run that
// was killed or lost its power, and the program refuses to start that test again (message 10)
// until a teacher unlocks it: here is what the desk and `orvanta-cfg locks` show of a TEST
// folder, and the unlocking.

#include <QDateTime>
#include <QList>
#include <QString>

namespace orvanta {

// The marker of the test codeName in testFolder.
QString runMarkerPath(const QString& testFolder, const QString& codeName);

// A test locked by an interrupted run: an empty marker.
struct RunLock {
    QString code;         // the test's code name, as the marker's file name has it
    QString path;         // the marker
    QDateTime since;      // when the run that left it began
    bool running = false; // a program holds the marker: the test runs right now
};

// The tests testFolder locks, by code name. Why the folder cannot be looked at, in Bulgarian,
// goes to *why ("папката „…“ липсва"); it stays empty when the folder was looked at.
QList<RunLock> runLocks(const QString& testFolder, QString* why = nullptr);

// What unlocking does, for the teacher to confirm.
QString unlockQuestion(const RunLock& lock);

struct Unlocking {
    bool unlocked = false;
    QString text; // what happened, in Bulgarian
};

// Removes the marker of the test code (any letter case) in testFolder when it is still the
// empty marker of an interrupted run that no running program holds.
Unlocking unlockRun(const QString& testFolder, const QString& code);

} // namespace orvanta
