// Which room of the desk a path belongs to, for the command line, "Отвори…" and a drop alike.

#include "desk/desk_room.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvanta;

// roomOf is checked against real files in a temporary folder because the answer can depend on what
// is on disk: a folder is judged by the bank.json it holds, a .TXT by its bytes, and a path that
// does not exist at all still gets a room.
TEST(DeskRoom, EachPathGoesToTheRoomThatOpensIt) {
    QTemporaryDir dir;
    // Writes the bytes under name, creating any subfolders first, and returns the full path. A
    // failed open is reported as a test failure, but the path is still returned, so the case still
    // runs.
    auto file = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    // The folder itself is a case, not only its file: bankFolder is dir/bank, which holds
    // bank.json, and resultsFolder is dir/8a, which holds a .CSV.
    const QString bankFolder = QFileInfo(file("bank/bank.json", "{}")).path();
    const QString resultsFolder = QFileInfo(file("8a/GEOM1001.CSV", "a,b")).path();
    const struct {
        QString path;
        DeskRoom room;
    } cases[] = {
        {file("GEOM10.CFG", ""), DeskRoom::Settings},
        {file("lower.cfg", ""), DeskRoom::Settings},
        {bankFolder, DeskRoom::Questions},
        {dir.filePath("bank/bank.json"), DeskRoom::Questions},
        {file("q.gift", ""), DeskRoom::Questions},
        {file("moodle.xml", ""), DeskRoom::Questions},
        // A .TXT is GIFT when it has GIFT's braces, else results.
        {file("gift.txt", "::Q1:: 2 + 2 = {=4 ~5}"), DeskRoom::Questions},
        {file("GEOM1001.TXT", "Клас\tНомер\n"), DeskRoom::Results},
        {resultsFolder, DeskRoom::Results},
        {dir.filePath("8a/GEOM1001.CSV"), DeskRoom::Results},
        {file("picture.png", "png"), DeskRoom::None},
        {dir.filePath("missing.xlsx"), DeskRoom::None},
    };
    // The path is printed with each failure so that the failing case can be told apart from the
    // others in the table.
    for (const auto& c : cases)
        EXPECT_EQ(roomOf(c.path), c.room) << c.path.toStdString();

    // Several paths are read together when all are results; otherwise the first is opened.
    const QString results = dir.filePath("GEOM1001.TXT");
    // GEOM10.CFG and GEOM1001.TXT were already written by the first table, so only their paths are
    // needed here.
    const QString cfg = dir.filePath("GEOM10.CFG");
    const struct {
        QStringList paths;
        DeskRoom room;
        QStringList opened;
    } together[] = {
        {{resultsFolder, results}, DeskRoom::Results, {resultsFolder, results}},
        {{cfg, results}, DeskRoom::Settings, {cfg}},
        {{results, cfg}, DeskRoom::Results, {results}},
        {{}, DeskRoom::None, {}},
    };
    // Order decides a mixed list: {cfg, results} opens Settings with only cfg, while {results,
    // cfg} opens Results with only results. An empty list gives None and no paths.
    for (const auto& c : together) {
        const DeskOpening opening = openingOf(c.paths);
        EXPECT_EQ(opening.room, c.room) << c.paths.join(' ').toStdString();
        EXPECT_EQ(opening.paths, c.opened);
    }
}
