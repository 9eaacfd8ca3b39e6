#include "desk/desk_session.h"

namespace orvanta {

void DeskSession::addBank(const TestBank& bank) {
    const QString code = bank.codeName();
    if (code.isEmpty())
        return;
    m_banks.insert(code, bank);
    m_latest = knownBankOf(bank);
    emit bankAdded(code);
}

const TestBank* DeskSession::bank(const QString& codeName) const {
    const auto it = m_banks.constFind(codeName.trimmed().toUpper());
    return it == m_banks.constEnd() ? nullptr : &it.value();
}

QStringList DeskSession::bankCodes() const {
    return m_banks.keys();
}

void DeskSession::setMarkerStyle(std::optional<qint16> style) {
    if (style == m_markerStyle)
        return;
    m_markerStyle = style;
    emit markerStyleChanged();
}

void DeskSession::setConfiguredGrades(const std::optional<analysis::ConfiguredGrades>& grades) {
    // "Настройки" tells every keystroke; the others work again only on a change.
    if (grades == m_grades)
        return;
    m_grades = grades;
    emit configuredGradesChanged();
}

} // namespace orvanta
