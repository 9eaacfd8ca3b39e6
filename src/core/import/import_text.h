#pragma once
// Texts of question files made plain: HTML and the Moodle text formats turned into rows of
// plain text, as a bank row holds them.

#include <QString>
#include <QStringList>
#include <QVector>

namespace orvanta::import {

// The text formats a question file may declare for a text.
enum class TextFormat {
    Moodle,   // plain text where a line break is a line break; a few HTML tags allowed
    Html,     // HTML
    Plain,    // plain text, taken as it is
    Markdown, // Markdown; its emphasis and heading marks are dropped
};

// From a Moodle XML format attribute ("html", "moodle_auto_format", "plain_text", "markdown")
// or a GIFT prefix without its brackets ("html", "moodle", "plain", "markdown").
// Unknown or empty names give `fallback`.
TextFormat textFormatFromName(const QString& name, TextFormat fallback);

// A picture the text shows, from an <img> element.
struct TextImage {
    QString src;
    int width = 0; // the size the text gives it, pixels; 0 when it gives none
    int height = 0;
};

struct PlainText {
    QStringList rows; // no empty rows, each trimmed
    QVector<TextImage> images;
};

// Paragraphs, list items, table rows and line breaks become rows; other tags are dropped
// (a superscript keeps a "^" before it, a list item gets "– "); entities are decoded; runs of
// white space become one blank outside <pre>.
PlainText htmlToText(const QString& html);

// A text in its declared format made plain.
PlainText formattedToText(const QString& text, TextFormat format);

// Rows joined for a bank row that holds one line of text (an answer).
QString joinedLine(const QStringList& rows);

} // namespace orvanta::import
