#include "teacher_program.h"

#include "bank/bank_loader.h"
#include "desk/desk_session.h"
#include "desk_dialogs.h"
#include "questions_tab.h"
#include "results_tab.h"
#include "settings_tab.h"
#include "teacher_window.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

namespace orvanta {

KnownBank builtInBank() {
    const BankLoadResult loaded = loadBank(QLatin1String(kBuiltInBankDir));
    return loaded.ok() ? knownBankOf(loaded.bank) : KnownBank{};
}

void addBuiltInBank(DeskSession& session) {
    if (const BankLoadResult loaded = loadBank(QLatin1String(kBuiltInBankDir)); loaded.ok())
        session.addBank(loaded.bank);
}

int runTeacher(QApplication& app, const QStringList& arguments) {
    Q_UNUSED(app);
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationName(QStringLiteral("orvanta-teacher"));
    QApplication::setDesktopFileName(QStringLiteral("bg.orvanta.OrvantaTeacher"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/orvanta-teacher.png")));

    // Qt's own texts (standard buttons, file dialogs, context menus) in Bulgarian.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Bulgarian), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));

    QtDeskDialogs dialogs;
    DeskSession session;
    addBuiltInBank(session);
    TeacherWindow window(dialogs);
    window.addTab(new SettingsTab(dialogs, session));
    window.addTab(new QuestionsTab(dialogs, session));
    window.addTab(new ResultsTab(dialogs, session));
    window.resize(1024, 740);
    window.show();
    if (!arguments.isEmpty()) {
        // Once the window is on screen, so that a message about the file has its parent.
        // Several results files (chosen together in a file manager) are read together.
        QTimer::singleShot(0, &window, [&window, arguments] { window.openPaths(arguments); });
    }
    const int code = QApplication::exec();
    QApplication::removeTranslator(&qtTranslator);
    return code;
}

} // namespace orvanta
