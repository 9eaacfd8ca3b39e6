#pragma once
// Which room of the teacher's desk a path belongs to, decided in one place for a path on the
// command line, one chosen with "Отвори…" and files dropped on the window.

#include <QString>
#include <QStringList>

namespace orvanta {

enum class DeskRoom {
    None,      // nothing the desk opens
    Settings,  // a configuration file (.CFG)
    Questions, // a bank folder or its bank.json, or a GIFT or Moodle XML file to import
    Results,   // a results file (.CSV, .TXT) or a folder of them
};

DeskRoom roomOf(const QString& path);

// What the desk opens of several paths at once: all of them, read together, when every one is
// a results path; otherwise the first, in its room.
struct DeskOpening {
    DeskRoom room = DeskRoom::None;
    QStringList paths;
};
DeskOpening openingOf(const QStringList& paths);

// Of paths, those that are not there, said as missing ("„/media/usb/8a“ липсва: няма такава
// папка или файл."); empty when every one is there.
QString missingPathsText(const QStringList& paths);

} // namespace orvanta
