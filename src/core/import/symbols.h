#pragma once
// What an imported text needs to fit the bank: characters outside code page 1251 found or
// replaced by words, and a code name that makes a safe file name.

#include <QString>
#include <QVector>

namespace orvanta::import {

// One entry of the replacement table applied by `--replace-symbols`. A word (√ → "кв. корен
// от") is kept apart from a letter or digit beside it by a blank; a sign (≤ → "<=") is not.
struct SymbolReplacement {
    char32_t symbol;
    const char* text; // UTF-8
    bool word;
};

// The whole table, in the order the documentation lists it. No entry replaces a character that
// code page 1251 can write (°, ±, ·, « », „ “, – — are all in it).
const QVector<SymbolReplacement>& symbolTable();

// Positions count characters from 1, a character outside the 16-bit range as one.
struct CharacterAt {
    qsizetype position = 0;
    char32_t symbol = 0;
    QString replacement; // empty when the character was only found
};

// The text with every character of the table replaced; `replaced` gets one entry each.
QString replaceSymbols(const QString& text, QVector<CharacterAt>* replaced);
// Characters of the text that code page 1251 cannot write.
QVector<CharacterAt> unwritableCharacters(const QString& text);
// Whether the table has a replacement for the character.
bool hasReplacement(char32_t symbol);
// "„√“ (U+221A)".
QString describeCharacter(char32_t symbol);

// Bulgarian Cyrillic in Latin letters, by the official transliteration (щ → sht, ъ → a).
QString transliterate(const QString& text);

// A test code name from any text: transliterated, upper case, Latin letters and digits only,
// at most 8 characters; a name Windows keeps for devices (CON, NUL, COM1, …) gets a "T"
// after it. Empty when nothing usable is left.
QString codeNameFrom(const QString& text);

} // namespace orvanta::import
