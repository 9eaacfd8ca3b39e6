#pragma once
// The whole desk between the application object and its event loop.

#include "config/config_form.h"

#include <QStringList>

class QApplication;

namespace orvanta {

class DeskSession;

// The test bank built into the desk, as the configuration is checked against it; nothing known
// when it cannot be read.
KnownBank builtInBank();
// The session knows the bank built into the desk, so that "Настройки" checks against it and
// "Резултати" shows its questions.
void addBuiltInBank(DeskSession& session);

// Installs the Bulgarian translations of Qt's own texts, shows the desk and opens the path
// given on the command line, if any.
int runTeacher(QApplication& app, const QStringList& arguments);

} // namespace orvanta
