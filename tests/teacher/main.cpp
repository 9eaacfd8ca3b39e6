// The desk's tests run offscreen, with Qt's texts in Bulgarian as the teacher sees them and
// the remembered folders kept out of the user's own settings.

#include "platform/console.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
#ifndef Q_OS_WIN
    // Offscreen; the static Windows build carries only the platform of the desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QStandardPaths::setTestModeEnabled(true);
    int code = 0;
    {
        QApplication app(argc, argv);
        QApplication::setOrganizationName(QStringLiteral("Orvanta"));
        QApplication::setApplicationName(QStringLiteral("orvanta-teacher-tests"));
        QTranslator qtTranslator;
        if (qtTranslator.load(QLocale(QLocale::Bulgarian), QStringLiteral("qtbase"),
                              QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qtTranslator);
        ::testing::InitGoogleTest(&argc, argv);
        code = RUN_ALL_TESTS();
    }
    // The process ends as the programs end, past the runtime's exit handlers on Windows.
    orvanta::platform::endProcess(code);
}
