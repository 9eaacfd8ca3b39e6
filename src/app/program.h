#pragma once
// The whole program between the application object and its event loop, so that the end-to-end
// tests run exactly what a student runs.

#include <QString>

#include <thread>

class QApplication;

namespace orvanta {

// What `orvanta --help` prints: the test this program's file carries (built in, or added by
// `orvanta-bank pack`) and the files of that test it reads and writes, or why the test cannot
// be read. Needs an application object but no display, and touches no file in testFolder.
QString programHelp(const QString& testFolder);

// Installs the Bulgarian translations of Qt's own texts, loads the test the program's file
// carries (else the built-in one), runs the start-up and, when it lets the test go on, the
// window until the program ends.
int runProgram(QApplication& app, const QString& testFolder);

// Reads the system's font configuration on another core while the application object connects
// to the window system: Qt would read it only when it first measures a text, in the middle of
// building the window, and the student would wait for it there. Does nothing where Qt does not
// take its fonts from fontconfig.
class FontConfigurationAhead {
public:
    FontConfigurationAhead();
    ~FontConfigurationAhead() { wait(); }
    FontConfigurationAhead(const FontConfigurationAhead&) = delete;
    FontConfigurationAhead& operator=(const FontConfigurationAhead&) = delete;
    // Before the first text is measured, so that the configuration is not read twice.
    void wait();

private:
    std::thread m_reader;
};

} // namespace orvanta
