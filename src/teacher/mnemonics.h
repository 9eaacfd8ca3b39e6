#pragma once
// Mnemonics for the labels of a page: each text gets the first letter no other control of the
// window uses, so Alt with that letter reaches it.

#include <QString>

namespace orvanta {

// The letters of the desk window's menus ("Файл", "Редактиране") and tab captions ("Настройки",
// "Въпроси", "Резултати"): no control of a tab takes them.
inline const QString kWindowMnemonics = QStringLiteral("финвр");

// text with "&" before its first letter that is not in taken (compared in lower case), which
// then takes it; text unchanged when every letter is taken. "&" already in text is doubled.
QString withMnemonic(const QString& text, QString& taken);

// text without its mnemonic marks: what a label shows and a screen reader says.
QString withoutMnemonic(QString text);

} // namespace orvanta
