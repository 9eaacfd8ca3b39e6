#include "program.h"

#include "main_window.h"
#include "pack/bank_blob.h"
#include "qt_host.h"
#include "ui/test_nach.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QTranslator>

namespace orvanta {

QString defaultTestFolder() {
#ifdef Q_OS_WIN
    return QDir::rootPath() + QStringLiteral("TEST");
#else
    return QDir::homePath() + QStringLiteral("/TEST");
#endif
}

int runProgram(QApplication& app, const QString& testFolder) {
    Q_UNUSED(app);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/orvanta.png")));

    // Qt's own texts (standard buttons, context menus of text boxes) in Bulgarian.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Bulgarian), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));

    // The bank carried at the end of the program's file, else the one built in; it stays
    // registered while the program runs.
    pack::ProgramBank programBank = pack::openProgramBank(QCoreApplication::applicationFilePath(),
                                                          pack::recordedProgramLength());
    if (!programBank.ok()) {
        QMessageBox::critical(nullptr, QStringLiteral("Orvanta"), programBank.failure);
        return 1;
    }

    QtHost host;
    Test_Nach core(programBank.bank, host, testFolder);
    core.Form_Load();
    if (core.ended())
        return 0; // start-up refused the run and has told the student why
    MainWindow window(core);
    host.setParentWindow(&window);
    host.setRenderer([&window] { window.render(); });

    window.resize(MainWindow::px(core.model().innerWidth),
                  MainWindow::px(core.model().innerHeight) + window.menuBar()->sizeHint().height());
    window.show();
    const int code = QApplication::exec();
    QApplication::removeTranslator(&qtTranslator);
    return code;
}

} // namespace orvanta
