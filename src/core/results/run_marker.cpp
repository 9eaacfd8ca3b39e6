/*
 * Finds and removes the empty run markers that lock tests in a test folder. runLocks lists each
 * empty file ending in .0as, in any letter case, as a RunLock. unlockQuestion words the teacher's
 * confirmation from one of them. unlockRun reads the folder again, looks the code up and deletes
 * the marker through platform::removeEmptyUnlessHeld, turning each outcome into a Bulgarian
 * message. A reason from runLocks reaches unlockRun through why, which is empty only when the
 * folder could be read.
 */
#include "results/run_marker.h"

#include "platform/file_hold.h"

#include <QDir>
#include <QFileInfo>

namespace orvanta {

namespace {

// runMarkerPath writes this suffix in upper case; runLocks matches it in any case.
const QString kMarkerSuffix = QStringLiteral(".0AS");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString timeText(const QDateTime& t) {
    return t.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace

// For folder "T" and code "AB1" this gives "T/AB1.0AS".
QString runMarkerPath(const QString& testFolder, const QString& codeName) {
    return testFolder + QLatin1Char('/') + codeName + kMarkerSuffix;
}

QList<RunLock> runLocks(const QString& testFolder, QString* why) {
    QList<RunLock> locks;
    const QFileInfo folder(testFolder);
    // A path that exists but is a file gets a different reason from a missing one; in both cases
    // the list comes back empty.
    if (!folder.isDir()) {
        if (why)
            *why = folder.exists()
                       ? QStringLiteral("„%1“ е файл, а не папка").arg(native(testFolder))
                       : QStringLiteral("папката „%1“ липсва").arg(native(testFolder));
        return locks;
    }
    const QDir dir(testFolder);
    if (!dir.isReadable()) {
        if (why)
            *why = QStringLiteral("няма право за четене на папката „%1“").arg(native(testFolder));
        return locks;
    }
    // Name filters take any letter case: a folder copied from Windows may have renamed it.
    const QFileInfoList markers =
        dir.entryInfoList({QStringLiteral("*.0as")}, QDir::Files | QDir::Hidden | QDir::System,
                          QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& m : markers) {
        // A marker with content was ended in order and locks nothing, and a file named only ".0as"
        // has no code. completeBaseName keeps inner dots: "A.B.0as" gives "A.B".
        if (m.size() != 0 || m.completeBaseName().isEmpty())
            continue;
        locks << RunLock{m.completeBaseName(), m.absoluteFilePath(), m.lastModified(),
                         platform::isHeld(m.absoluteFilePath())};
    }
    // Cleared rather than left as passed, so an empty why means the folder was read, even when
    // nothing is locked.
    if (why)
        why->clear();
    return locks;
}

QString unlockQuestion(const RunLock& lock) {
    // %1 is the code and appears twice; arg fills every occurrence.
    return QStringLiteral("Тест %1 е заключен от %2: тогава е стартиран и не е завършил "
                          "нормално (програмата е затворена насила или компютърът е "
                          "изгаснал). Докато файлът „%3“ е там, тестът не стартира на този "
                          "компютър и ученикът вижда съобщение 10 („Опитвате се "
                          "нерегламентирано да стартирате повторно същия тест“).\n\n"
                          "Отключването изтрива само този празен файл; резултатите и "
                          "настройките остават.\n\n"
                          "Отключвайте само ако тестът не върви в момента на компютъра, който "
                          "чете тази папка: на работещ тест ще се махне защитата срещу "
                          "повторно стартиране.\n\nДа се отключи ли тест %1?")
        .arg(lock.code, timeText(lock.since), native(lock.path));
}

Unlocking unlockRun(const QString& testFolder, const QString& code) {
    QString why;
    // Listed afresh, so a marker removed or filled since the desk showed it is not found.
    const QList<RunLock> locks = runLocks(testFolder, &why);
    if (!why.isEmpty())
        return {false, QStringLiteral("Нищо не е отключено: %1.").arg(why)};
    const RunLock* lock = nullptr;
    // The trimmed code is compared in any letter case; when several markers match, as on a
    // case-sensitive file system, the last in name order is kept.
    for (const RunLock& l : locks) {
        if (l.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            lock = &l;
    }
    if (!lock) {
        QString text = QStringLiteral("Тест %1 не е заключен в „%2“.")
                           .arg(code.trimmed().toUpper(), native(testFolder));
        // The message then names every locked code in the folder, in name order.
        if (!locks.isEmpty()) {
            QStringList codes;
            for (const RunLock& l : locks)
                codes << l.code;
            text += QStringLiteral(" Заключени там: %1.").arg(codes.join(QStringLiteral(", ")));
        }
        return {false, text};
    }
    switch (platform::removeEmptyUnlessHeld(lock->path, &why)) {
    case platform::RemoveOutcome::Removed:
        return {true, QStringLiteral("Тест %1 е отключен: файлът „%2“ е изтрит и тестът може да "
                                     "се стартира отново.")
                          .arg(lock->code, native(lock->path))};
    case platform::RemoveOutcome::Held:
        return {false, QStringLiteral("Тест %1 не е отключен: в момента той върви (програма "
                                      "държи файла „%2“). Отключва се, след като тази програма "
                                      "завърши или бъде затворена.")
                           .arg(lock->code, native(lock->path))};
    case platform::RemoveOutcome::Changed:
        return {false, QStringLiteral("Тест %1 вече не е заключен: файлът „%2“ е променен или "
                                      "изтрит междувременно. Нищо не е изтрито.")
                           .arg(lock->code, native(lock->path))};
    case platform::RemoveOutcome::Failed:
        // Failed reaches the message below, with whatever removeEmptyUnlessHeld left in why.
        break;
    }
    return {false, QStringLiteral("Тест %1 не е отключен: файлът „%2“ не може да се изтрие (%3).")
                       .arg(lock->code, native(lock->path), why)};
}

} // namespace orvanta
