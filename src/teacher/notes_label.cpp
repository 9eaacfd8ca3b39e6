/*
 * Shows a control's notes as rich-text lines, one per note, each in the colour of its level with a
 * sign before it. A screen reader gets the same notes as plain sentences, each led by its level
 * word. The label is hidden while the list is empty.
 */
#include "notes_label.h"

namespace orvanta {

namespace {

const char* colourOf(FormNote::Level level) {
    switch (level) {
    case FormNote::Level::Good:
        return "#1b6e1b";
    case FormNote::Level::Info:
        return "#2b4a6f";
    case FormNote::Level::Warning:
        return "#8a5200";
    case FormNote::Level::Error:
        return "#b00020";
    }
    return "#000000";
}

const char* signOf(FormNote::Level level) {
    switch (level) {
    case FormNote::Level::Good:
        return "✓";
    case FormNote::Level::Info:
        return "→";
    case FormNote::Level::Warning:
        return "!";
    case FormNote::Level::Error:
        return "✗";
    }
    return "";
}

} // namespace

QString levelWord(FormNote::Level level) {
    switch (level) {
    case FormNote::Level::Good:
        return QStringLiteral("Проверено");
    case FormNote::Level::Info:
        return QStringLiteral("Бележка");
    case FormNote::Level::Warning:
        return QStringLiteral("Внимание");
    case FormNote::Level::Error:
        return QStringLiteral("Грешка");
    }
    return QString();
}

NotesLabel::NotesLabel(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    hide();
}

void NotesLabel::setNotes(const FormNotes& notes) {
    // Returns early only when both the notes and the shown state already match. If something else
    // showed or hid the label, the same notes still pass through, and setVisible puts the state
    // right.
    if (notes == m_notes && (isHidden() == notes.isEmpty()))
        return;
    m_notes = notes;
    QStringList lines;
    for (const FormNote& n : notes)
        lines << QStringLiteral("<span style=\"color:%1\"><b>%2</b> %3</span>")
                     .arg(QLatin1String(colourOf(n.level)), QString::fromUtf8(signOf(n.level)),
                          n.text.toHtmlEscaped());
    setText(lines.join(QStringLiteral("<br>")));
    // The accessible name comes from plainText, so a screen reader hears "Грешка: …" rather than
    // colours and signs.
    setAccessibleName(plainText());
    setVisible(!notes.isEmpty());
}

QString NotesLabel::plainText() const {
    QStringList lines;
    for (const FormNote& n : m_notes)
        lines << levelWord(n.level) + QStringLiteral(": ") + n.text;
    return lines.join(u'\n');
}

} // namespace orvanta
