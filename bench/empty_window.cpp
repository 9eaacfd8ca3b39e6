// The yardstick of the start-up figures: an empty Qt window started the same way as the
// program, with the same window size.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Orvanta empty window"));
    window.menuBar()->addMenu(QStringLiteral("Изход"));
    window.resize(792, 574);
    window.show();
    return QApplication::exec();
}
