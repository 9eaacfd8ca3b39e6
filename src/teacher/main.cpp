// Starts the teacher's desk: `orvanta-teacher [FILE]` opens FILE (a configuration file) at start.

#include "teacher_program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return orvanta::runTeacher(app, app.arguments().mid(1));
}
