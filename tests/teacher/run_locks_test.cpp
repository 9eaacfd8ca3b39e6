// "Отключване на тест": the tests a TEST folder keeps locked, and one unlocked after the
// teacher has read what it does.

#include "desk_support.h"
#include "platform/file_hold.h"
#include "run_locks_dialog.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace orvanta;
using namespace orvanta::test;

using RunLocksDesk = DeskFixture;

TEST_F(RunLocksDesk, ShowsTheLockedTestsAndUnlocksOneOnlyWhenConfirmed) {
    const QString folder = path(QStringLiteral("TEST"));
    QDir().mkpath(folder);
    // GEOM10.0AS is left empty and ALGEB8.0AS gets only a space and a line break; the table checks
    // below expect BIO7 and GEOM10 as the only rows, so ALGEB8 must not be listed.
    writeFile(folder + QStringLiteral("/GEOM10.0AS"), "");
    writeFile(folder + QStringLiteral("/ALGEB8.0AS"), " \r\n");
    QFile running(folder + QStringLiteral("/BIO7.0AS"));
    ASSERT_TRUE(running.open(QIODevice::WriteOnly));
    // BIO7.0AS is kept open so the dialog sees this test as in use; its row must then say it is
    // running on a computer, and Unlock must stay disabled for it.
    platform::holdOpenFile(running);

    // The dialog starts on a folder that was never created, so the note must name the missing
    // folder, written with the platform's native separators.
    RunLocksDialog dialog(dialogs, path(QStringLiteral("elsewhere")));
    EXPECT_EQ(child<QLabel>(&dialog, "lockNote")->text(),
              QStringLiteral("Папката „%1“ липсва.")
                  .arg(QDir::toNativeSeparators(path(QStringLiteral("elsewhere")))));

    // The name queued here is what the folder chooser returns when the button is clicked, so the
    // table is filled from the TEST folder.
    dialogs.folderNames << folder;
    child<QPushButton>(&dialog, "chooseLockFolder")->click();
    auto* table = child<QTableWidget>(&dialog, "locks");
    // Two rows, with BIO7 before GEOM10.
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("BIO7"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("върви в момента на компютър"));
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("GEOM10"));
    auto* unlock = child<QPushButton>(&dialog, "unlock");
    // The running test cannot be unlocked.
    table->setCurrentCell(0, 0);
    EXPECT_FALSE(unlock->isEnabled());

    table->setCurrentCell(1, 0);
    ASSERT_TRUE(unlock->isEnabled());
    // A queued "no" answers the confirmation. Its text must name test number 10 and warn that it
    // is not running, and the lock file must survive the refusal.
    dialogs.confirmations << false;
    unlock->click();
    ASSERT_EQ(dialogs.confirmed.size(), 1);
    EXPECT_TRUE(dialogs.confirmed[0].contains(QStringLiteral("съобщение 10")));
    EXPECT_TRUE(dialogs.confirmed[0].contains(QStringLiteral("не върви в момента")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/GEOM10.0AS")));

    // The screenshot is taken after the refusal, so it shows both tests still listed.
    dialog.resize(640, 400);
    dialog.show();
    QApplication::processEvents();
    const QString shots = QStringLiteral(ORVANTA_BIN_DIR "/screenshots");
    QDir().mkpath(shots);
    EXPECT_TRUE(dialog.grab().save(shots + QStringLiteral("/teacher_run_locks.png")));

    // A queued "yes" deletes only GEOM10.0AS. The note reports the unlock, one row is left, and
    // the held BIO7 lock is untouched.
    dialogs.confirmations << true;
    unlock->click();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/GEOM10.0AS")));
    EXPECT_TRUE(child<QLabel>(&dialog, "lockNote")->text().contains(QStringLiteral("отключен")));
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/BIO7.0AS")));
}
