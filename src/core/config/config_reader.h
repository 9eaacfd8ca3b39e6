#pragma once
// Reads a test's configuration file into settings, grade table and text values, and decides
// whether the test may start: a configuration of another test or version, or results younger
// than the repeat window, stop it.

#include "config/settings.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

namespace orvanta {

// The message codes a configuration can end the start with.
enum ConfigMessage : quint8 {
    ConfigMissing = 1, // no file, a length that is not whole records, or unreadable
    ConfigRepeatedTooSoon = 20,
    ConfigOtherTest = 54,   // record 54: code name of another test
    ConfigOtherVersion = 58 // record 58: not this version
};

struct ConfigReadResult {
    Configuration config;
    // 0: go on. Otherwise the caller ends the program with this message (Message_And_End).
    quint8 messageCode = 0;
    // The results file, built when S36 > 0. Reading deletes nothing: with S11 = 0 the
    // start-up deletes an earlier file once every check has passed.
    QString resultsPath;
    // Repeat window of S38 in seconds; 0 means no lock.
    qint64 repeatWindow = 0;

    bool ok() const { return messageCode == 0; }
};

class ConfigReader {
public:
    // codeName: the bank's test code name in capitals; testFolder: the folder of the results.
    ConfigReader(QString codeName, QString testFolder);

    // ConfigMissing when no file is at path or its length is not a whole number of 48-byte
    // records (an empty file passes); 0 otherwise.
    quint8 Check_Configuration_File(const QString& path) const;

    // Reads the file at path, runs the checks of records 54 and 58 (a later failing record
    // overwrites an earlier code) and, when they pass, S36 > 0 and S11 is not 0, the repeat
    // lock: results modified less than the window before now stop the start. Touches no file.
    // The caller then disables the menu item "mnu_cwiat_fint" when S16 < 1.
    ConfigReadResult Read_Configuration(const QString& path, const QDateTime& now) const;

    // The records of a file's content read as the program reads them, without touching any
    // file: settings (S30 raised to 1), grade table, text values, the code of the checks.
    static Configuration parse(QByteArrayView data, const QString& codeName);

    // S38 1 → 2400 s, 2 → 5400 s, 3 → 3 hours, 4 → 1 day, 5 → 1 week, 6 → 30 days; any other
    // value: no lock (0).
    static qint64 repeatWindowSeconds(qint16 s38);

    // ConfigRepeatedTooSoon when the file at resultsPath exists and its age in whole seconds
    // at now is below window; 0 otherwise.
    static quint8 repeatLock(const QString& resultsPath, qint64 window, const QDateTime& now);

private:
    QString m_codeName;
    QString m_testFolder;
};

} // namespace orvanta
