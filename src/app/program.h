#pragma once
// The whole program between the application object and its event loop, so that the end-to-end
// tests run exactly what a student runs.

#include <QString>

class QApplication;

namespace orvanta {

// The folder of configuration, run marker and results: the root of the current drive on
// Windows, the home folder elsewhere.
QString defaultTestFolder();

// Installs the Bulgarian translations of Qt's own texts, loads the test the program's file
// carries (else the built-in one), runs the start-up and, when it lets the test go on, the
// window until the program ends.
int runProgram(QApplication& app, const QString& testFolder);

} // namespace orvanta
