#pragma once
// What the rooms of the teacher's desk share: the banks the desk knows, and what the
// configuration open in "Настройки" decides for the others (the answer marker style the
// student will see, the grades of its test). A room tells the session what it has and hears
// from it by signals: the rooms know nothing of each other.

#include "analysis/grade_thresholds.h"
#include "bank/test_bank.h"
#include "config/config_form.h"

#include <QMap>
#include <QObject>
#include <optional>

namespace orvanta {

class DeskSession : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A bank the desk knows: the one built into it, one opened, imported or saved in
    // "Въпроси", or one "Резултати" read (source: its folder or program). Banks are told apart
    // by their code name; a later bank of the same code replaces the earlier one. A bank
    // without a code name is nobody's.
    void addBank(const TestBank& bank, const QString& source = {});
    // The bank being edited in "Въпроси", as it stands after every change: it goes before a
    // known bank of the same code, and a new one replaces it.
    void setOpenBank(const TestBank& bank);
    // The bank of a test (its code name compared as the program compares it); none if unknown.
    const TestBank* bank(const QString& codeName) const;
    // Where that bank was read from; empty for the one open in "Въпроси" or built in.
    QString bankSource(const QString& codeName) const;
    QStringList bankCodes() const;
    // The bank told last without a source (built in, or of "Въпроси"), which "Настройки"
    // checks a configuration against.
    const KnownBank& latestBank() const { return m_latest; }

    // The answer marker style of the configuration in "Настройки", once the teacher has opened
    // or edited one; nothing before.
    void setMarkerStyle(std::optional<qint16> style);
    std::optional<qint16> markerStyle() const { return m_markerStyle; }

    // The grades of the test whose configuration file is open in "Настройки"; nothing while the
    // configuration is no file.
    void setConfiguredGrades(const std::optional<analysis::ConfiguredGrades>& grades);
    const std::optional<analysis::ConfiguredGrades>& configuredGrades() const { return m_grades; }

signals:
    void bankAdded(const QString& codeName);
    // The bank open in "Въпроси" was edited; "Настройки" keeps to the bank as opened or saved
    // and does not hear of it.
    void openBankChanged(const QString& codeName);
    void markerStyleChanged();
    void configuredGradesChanged();

private:
    QMap<QString, TestBank> m_banks;
    QMap<QString, QString> m_sources;
    std::optional<TestBank> m_open;
    KnownBank m_latest;
    std::optional<qint16> m_markerStyle;
    std::optional<analysis::ConfiguredGrades> m_grades;
};

} // namespace orvanta
