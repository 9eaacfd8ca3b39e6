#pragma once
// Reads a Moodle XML file as Moodle's question bank exports it.

#include "import/source_questions.h"

#include <QByteArray>

namespace orvanta::import {

// Every <question> of the <quiz>, with its texts made plain and its embedded files attached
// to the pictures that show them. A file that is not well-formed XML stops the reading at the
// line and element where the fault is; the questions before it are kept.
SourceFile readMoodleXml(const QByteArray& data);

} // namespace orvanta::import
