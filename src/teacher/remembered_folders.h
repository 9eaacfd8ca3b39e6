#pragma once
// The folders the desk remembers between starts (QSettings of the organisation "Orvanta").

#include <QString>

namespace orvanta {

// The folder last used for files of a kind ("config", "ini"), or fallback.
QString rememberedFolder(const QString& kind, const QString& fallback);
// Remembers the folder of filePath for files of a kind.
void rememberFolder(const QString& kind, const QString& filePath);

} // namespace orvanta
