#include "teacher_program.h"

#include "bank/bank_loader.h"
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
#include <algorithm>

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
    auto* results = new ResultsTab(dialogs);
    if (const BankLoadResult loaded = loadBank(QLatin1String(kBuiltInBankDir)); loaded.ok())
        results->setKnownBank(loaded.bank);
    window.addTab(results);
    // The configuration opened in "Настройки" gives the thresholds of its test's grades.
    QObject::connect(settings, &DeskTab::documentChanged, results, [settings, results] {
        const bool opened = !settings->filePath().isEmpty();
        results->setConfiguredGrades(opened ? settings->form().source().codeName : QString(),
                                     settings->form().grades(), settings->filePath());
    });
    window.resize(1024, 740);
    window.show();
    if (!arguments.isEmpty()) {
        // Once the window is on screen, so that a message about the file has its parent.
        // Several results files (chosen together in a file manager) are read together.
        const bool allResults = std::all_of(arguments.cbegin(), arguments.cend(),
                                            [&](const QString& p) { return results->canOpen(p); });
        QTimer::singleShot(0, &window, [&window, results, arguments, allResults] {
            if (arguments.size() > 1 && allResults) {
                window.tabWidget()->setCurrentWidget(results);
                results->openPaths(arguments);
            } else {
                window.openPath(arguments.first());
            }
        });
    }
    const int code = QApplication::exec();
    QApplication::removeTranslator(&qtTranslator);
    return code;
}

} // namespace orvanta
