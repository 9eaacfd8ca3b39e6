#pragma once
// The configuration a teacher edits on the desk: the values, what the opened file said about
// each of them, what the program will make of them, and whether they can be written.

#include "config/config_ini.h"
#include "config/config_writer.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

namespace orvanta {

// The test bank the configuration is checked against.
struct KnownBank {
    QString codeName; // in capitals, as the program compares it
    QString title;
    int questionCount = 0;
    bool isKnown() const { return !codeName.isEmpty(); }
};

class TestBank;
// What the form needs to know of a loaded bank.
KnownBank knownBankOf(const TestBank& bank);

struct FormNote {
    enum class Level {
        Good,    // a check that passed
        Info,    // what the program makes of a value
        Warning, // the program accepts it, but the teacher should know
        Error,   // the file cannot be written like this
    };
    Level level = Level::Info;
    QString text;
    bool operator==(const FormNote&) const = default;
};
using FormNotes = QVector<FormNote>;

class ConfigForm {
public:
    // A new configuration: the catalogue's defaults and the default grades.
    ConfigForm();

    // A new configuration for bank (its code name filled in); the file remarks are dropped.
    void startNew();
    // The content of a configuration file, with the remarks the configuration tool gives on it.
    void load(QByteArrayView bytes);
    // Values from elsewhere (an INI file): no remarks of a file.
    void setSource(const ConfigSource& source);

    const ConfigSource& source() const { return m_source; }
    qint16 setting(int k) const { return m_source.settings.at(k); }
    const QVector<GradeEntry>& grades() const { return m_source.grades; }

    // Each change marks the form modified and forgets the file's remarks on what it changed.
    void setSetting(int k, qint16 value);
    void setCodeName(const QString& text);
    void setVersion(const QString& text);
    void setGradeMinimum(int row, int minPercent);
    void setGradeWording(int row, const QString& wording);
    // Inserts a row at index row (0 = lowest) and returns it; nothing when the table is full.
    std::optional<int> insertGrade(int row, const GradeEntry& entry);
    void removeGrade(int row);
    // A minimum for a new row above row − 1: halfway to the next threshold, or to 99.
    int suggestedMinimum(int row) const;

    void setKnownBank(const KnownBank& bank) { m_bank = bank; }
    const KnownBank& knownBank() const { return m_bank; }

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // Notes beside the controls. Live checks come first, then the file's remarks that still
    // apply (a remark goes once its subject is edited).
    FormNotes fileNotes() const; // the file as a whole and the records it carries unused
    FormNotes codeNameNotes() const;
    FormNotes versionNotes() const;
    FormNotes settingNotes(int k) const;
    FormNotes gradeRowNotes(int row) const;
    FormNotes gradeTableNotes() const; // the table as a whole, and grade records skipped
    // The name the program looks for ("GEOM10.CFG") against the name of the file being edited.
    QString expectedFileName() const;
    FormNotes fileNameNotes(const QString& fileName) const;

    // Reasons the configuration cannot be written; empty when it can.
    QStringList saveProblems() const;
    // Why the program built with the known bank would refuse the file; empty when it would not.
    QString bankMismatch() const;
    // The bytes orvanta-cfg writes for these values; nothing when saveProblems is not empty.
    std::optional<QByteArray> fileBytes(QString* why = nullptr) const;

    // The rules of the program in the teacher's words, from the current values.
    QString resultsFileText() const;
    QString resultsKeepingText() const;
    QString repeatLockText() const;
    QString timeLimitText() const;

private:
    FormNotes remarksOn(ConfigRemark::Subject subject, int index) const;
    void forget(ConfigRemark::Subject subject, int index);
    void touch() { m_modified = true; }

    ConfigSource m_source;
    QVector<ConfigRemark> m_remarks; // of the file last opened
    KnownBank m_bank;
    bool m_modified = false;
};

// Notes of a level and above.
bool hasLevel(const FormNotes& notes, FormNote::Level level);

} // namespace orvanta
