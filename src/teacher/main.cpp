// Starts the teacher's desk: `orvanta-teacher [PATH...]` opens PATH at start: a configuration
// file, or results files and folders.

#include "teacher_program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return orvanta::runTeacher(app, app.arguments().mid(1));
}
