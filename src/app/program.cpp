#include "program.h"

#include "form/main_form.h"
#include "main_window.h"
#include "pack/bank_blob.h"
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

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>
#endif

namespace orvanta {

QString programHelp(const QString& testFolder) {
    QString text = QStringLiteral(
        "Употреба: orvanta [--help | --version]\n"
        "\n"
        "Провежда на един ученик теста с избираем отговор, записан в програмата, и записва\n"
        "резултатите му за учителя.\n\n");
    const pack::ProgramBank programBank = pack::openProgramBank(
        QCoreApplication::applicationFilePath(), pack::recordedProgramLength());
    if (!programBank.ok())
        return text + programBank.failure + QLatin1Char('\n');
    const TestBank& bank = programBank.bank;
    const QString code = bank.codeName();
    const QString folder = QDir::toNativeSeparators(testFolder) + QDir::separator();
    text += QStringLiteral("Тестът: %1, %2 въпроса, %3\n  %4\n  %5\n")
                .arg(code)
                .arg(bank.questionCount())
                .arg(programBank.isCarried()
                         ? QStringLiteral("добавен към тази програма с orvanta-bank pack")
                         : QStringLiteral("вграден в програмата при компилирането"),
                     bank.subjectLine().trimmed(), bank.testTitle().trimmed());
    text += QStringLiteral("\n"
                           "Настройките се четат от %1%2.CFG; без него тестът не започва.\n"
                           "Маркерът за изпълнение е %1%2.0AS, а резултатите се записват в\n"
                           "%1%2<номер>.CSV или .TXT (или, ако там не може, в домашната папка).\n")
                .arg(folder, code);
    return text + QStringLiteral("\n  --help      показва това описание\n"
                                 "  --version   показва версията на програмата\n");
}

FontConfigurationAhead::FontConfigurationAhead() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Qt links fontconfig itself; where it does not, there is nothing to read ahead.
    if (auto* init = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "FcInit")))
        m_reader = std::thread(init);
#endif
}

void FontConfigurationAhead::wait() {
    if (m_reader.joinable())
        m_reader.join();
}

int runProgram(QApplication& app, const QString& testFolder) {
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setDesktopFileName(QStringLiteral("bg.orvanta.Orvanta"));
    // A small icon decoded once: an icon made from a file name reads the file again for each
    // size, and the packaging's 256-pixel one costs a millisecond to decode.
    QApplication::setWindowIcon(QPixmap::fromImage(QImage(QStringLiteral(":/orvanta-64.png"))));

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
