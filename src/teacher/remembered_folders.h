#pragma once
// The folders the desk remembers between starts (QSettings of the organisation "Orvanta"), and
// the folder the student's program reads its configuration from.

#include <QString>

namespace orvanta {

// The folder of configuration and results of the student's program: the root of the current
// drive on Windows, the home folder elsewhere.
QString studentTestFolder();

// The folder last used for files of a kind ("config", "ini"), or fallback.
QString rememberedFolder(const QString& kind, const QString& fallback);
// Remembers the folder of filePath for files of a kind.
void rememberFolder(const QString& kind, const QString& filePath);

} // namespace orvanta
