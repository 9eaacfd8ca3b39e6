#pragma once
// Reads a GIFT file, the plain-text question format of Moodle.

#include "import/source_questions.h"

#include <QByteArray>

namespace orvanta::import {

// The file's bytes, UTF-8 (with or without its mark) or, when they are not valid UTF-8,
// Windows-1251. Questions are separated by blank lines; each goes to sink as it is read. A
// question that cannot be read is handed on with its problem and the line it is on, and
// reading goes on with the next one.
SourceFile readGift(const QByteArray& data, SourceSink& sink);

// The file's text: UTF-8 when valid, else Windows-1251 (with a note saying so).
QString decodeQuestionFile(const QByteArray& data, QStringList* notes);

} // namespace orvanta::import
