// Starts the test program on the test bank built into it.

#include "program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return orvanta::runProgram(app, orvanta::defaultTestFolder());
}
