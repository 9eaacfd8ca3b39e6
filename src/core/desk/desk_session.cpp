#include "desk/desk_session.h"

namespace orvanta {

void DeskSession::addBank(const TestBank& bank, const QString& source) {
    const QString code = bank.codeName();
    if (code.isEmpty())
        return;
    m_banks.insert(code, bank);
    m_sources.insert(code, source);
    // A bank read for the texts of results is no bank "Настройки" is made for.
    if (source.isEmpty())
        m_latest = knownBankOf(bank);
    emit bankAdded(code);
}

void DeskSession::setOpenBank(const TestBank& bank) {
    const QString before = m_open ? m_open->codeName() : QString();
    m_open = bank;
    // Those that showed the bank of its earlier code hear of it too.
    if (!before.isEmpty() && before != bank.codeName())
        emit openBankChanged(before);
    emit openBankChanged(bank.codeName());
}

const TestBank* DeskSession::bank(const QString& codeName) const {
    const QString code = codeName.trimmed().toUpper();
    if (m_open && !code.isEmpty() && m_open->codeName() == code)
        return &*m_open;
    const auto it = m_banks.constFind(code);
    return it == m_banks.constEnd() ? nullptr : &it.value();
}

QString DeskSession::bankSource(const QString& codeName) const {
    const QString code = codeName.trimmed().toUpper();
    if (m_open && m_open->codeName() == code)
        return {};
    return m_sources.value(code);
}

QStringList DeskSession::bankCodes() const {
    QStringList codes = m_banks.keys();
    if (m_open && !m_open->codeName().isEmpty() && !codes.contains(m_open->codeName()))
        codes << m_open->codeName();
    return codes;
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
