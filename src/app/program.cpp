#include "program.h"

#include "bank/bank_loader.h"
#include "form/main_form.h"
#include "main_window.h"
#include "platform/session_end.h"
#include "qt_host.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QSessionManager>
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
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    // A small icon decoded once: an icon made from a file name reads the file again for each
    // size, and the packaging's 256-pixel one costs a millisecond to decode.
    QApplication::setWindowIcon(QPixmap::fromImage(QImage(QStringLiteral(":/orvanta-64.png"))));

    // Qt's own texts (standard buttons, context menus of text boxes) in Bulgarian.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Bulgarian), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));

    BankLoadResult loaded = loadBank(QLatin1String(kBuiltInBankDir));
    if (!loaded.ok()) {
        // The build checks the bank, so this means a damaged program file.
        QMessageBox::critical(nullptr, QStringLiteral("Orvanta"),
                              QStringLiteral("Тестът, вграден в програмата, е повреден:\n") +
                                  loaded.errors.join(QLatin1Char('\n')));
        return 1;
    }

    QtHost host;
    Test_Nach core(loaded.bank, host, testFolder);
    // The end of the desktop session (logout, shutdown, a termination signal) ends the program
    // in order, whatever box or menu is open then; the core leaves the event loops itself.
    platform::SessionEndWatcher sessionEnd([&core] { core.Session_End(); });
    QObject sessionLink; // the connections to the application end with this run
#if QT_CONFIG(sessionmanager)
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &sessionLink,
                     [&core](QSessionManager&) { core.Session_End(); });
    // A new session must not start a test by itself.
    QObject::connect(
        &app, &QGuiApplication::saveStateRequest, &sessionLink,
        [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
#else
    Q_UNUSED(app);
#endif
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
