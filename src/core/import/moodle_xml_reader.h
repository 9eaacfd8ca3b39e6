#pragma once
// Reads a Moodle XML file as Moodle's question bank exports it.

#include "import/source_questions.h"

#include <QIODevice>

namespace orvanta::import {

// Every <question> of the <quiz>, read from the device as it comes and handed to sink, with its
// texts made plain and its embedded files attached to the pictures that show them. A file that
// is not well-formed XML stops the reading at the line and element where the fault is (said in
// Bulgarian); the questions before it have been handed on.
SourceFile readMoodleXml(QIODevice& device, SourceSink& sink);

} // namespace orvanta::import
