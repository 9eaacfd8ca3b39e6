#include "teacher_program.h"

#include "bank/bank_loader.h"
#include "desk_dialogs.h"
#include "questions_tab.h"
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
    if (!loaded.ok())
        return {};
    return KnownBank{loaded.bank.codeName(), loaded.bank.testTitle(), loaded.bank.questionCount()};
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
    TeacherWindow window(dialogs);
    auto* settings = new SettingsTab(dialogs);
    settings->setKnownBank(builtInBank());
    window.addTab(settings);
    auto* questions = new QuestionsTab(dialogs);
    questions->setSettingsTab(settings);
    window.addTab(questions);
    window.resize(1000, 720);
    window.show();
    if (!arguments.isEmpty()) {
        const QString path = arguments.first();
        // Once the window is on screen, so that a message about the file has its parent.
        QTimer::singleShot(0, &window, [&window, path] { window.openPath(path); });
    }
    const int code = QApplication::exec();
    QApplication::removeTranslator(&qtTranslator);
    return code;
}

} // namespace orvanta
