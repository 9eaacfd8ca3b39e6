#pragma once
// The record layout of the configuration file and its two text ciphers, each beside its exact
// inverse: the program only reads, the configuration tool and the tests write with the same
// constants, so the two sides cannot drift apart.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace orvanta {

namespace configfile {

inline constexpr int kRecordSize = 48;
inline constexpr int kValueOffset = 0;  // IEEE 754 double, little-endian
inline constexpr int kSpareOffset1 = 8; // two signed 16-bit words the program ignores
inline constexpr int kSpareOffset2 = 10;
inline constexpr int kTextOffset = 12;
inline constexpr int kTextSize = 36;

inline constexpr int kLastSettingRecord = 70; // record r carries S(r − 1)
inline constexpr int kFirstTextRecord = 51;
inline constexpr int kLastTextRecord = 59;
inline constexpr int kCodeNameRecord = 54;
inline constexpr int kVersionRecord = 58;
inline constexpr int kFirstGradeRecord = 71;
inline constexpr int kLastGradeRecord = 83;
inline constexpr int kGradeRecordCount = kLastGradeRecord - kFirstGradeRecord + 1;

// The version a configuration must carry to be accepted.
inline constexpr char16_t kVersion[] = u"1.27";

// Grade text cipher: every character's code is XORed with this key.
inline constexpr quint8 kGradeKey = 0xA5;
// Written just before the enciphered characters so that blanks the cipher produces at that
// end are not mistaken for padding; the decipher drops it.
inline constexpr char kGradeMarker = '*';
// Longest grade text a 36-character field can carry (one character goes to the marker).
inline constexpr int kMaxGradeText = kTextSize - 1;

// Text record cipher: the character at position L − 1 holds the payload length plus
// kLengthOffset; payload character i (from 1) is shifted up by i × kPositionStep +
// kBaseOffset, wrapping at kWrapAmount, and the payload is stored reversed.
inline constexpr int kLengthOffset = 49;
inline constexpr int kPositionStep = 5;
inline constexpr int kBaseOffset = 17;
inline constexpr int kWrapAmount = 256;
// The payload may not overlap the length character.
inline constexpr int kMaxTextPayload = kTextSize - 2;

// Any payload length a file can claim is clamped to the field, so the largest shift is taken at
// i = kTextSize; it must not exceed the wrap or a deciphered code would leave the byte range.
static_assert(kTextSize * kPositionStep + kBaseOffset <= kWrapAmount);
static_assert(kMaxTextPayload + kLengthOffset <= 255);

// The pieces of one record.
struct Record {
    double value = 0;
    qint16 spare1 = 0;
    qint16 spare2 = 0;
    QString text; // the 36 characters of the text field, code page 1251
};

Record readRecord(QByteArrayView bytes); // bytes: exactly kRecordSize
QByteArray writeRecord(const Record& record);

// Rounds a record's value to a setting: halves go to the even neighbour; NaN reads as 0 and a
// value beyond the 16-bit range is held at its nearest end (clamped is set then).
qint16 settingFromValue(double value, bool* clamped = nullptr);

} // namespace configfile

// Deciphers the text field of a grade record.
QString Fn_Decrypt(const QString& text);
// The field (36 characters) that Fn_Decrypt turns back into plain; nothing when plain is
// longer than kMaxGradeText or has a character outside code page 1251.
std::optional<QString> encryptGradeText(const QString& plain);

// Decodes the text field of records 51..59. A claimed length outside the field is clamped to
// 0..fieldLength.
QString Decode_Text_Record(const QString& text, int fieldLength);
// The field (36 characters) that Decode_Text_Record turns back into plain; nothing when plain
// is longer than kMaxTextPayload or has a character outside code page 1251.
std::optional<QString> encodeTextRecord(const QString& plain);

QString Trim_Right_Blanks(const QString& text);

// One grade record read the way the program reads it.
struct GradeRecordReading {
    QString text;          // deciphered, blanks at the end removed
    bool accepted = false; // longer than 8 characters and not beginning with three blanks
    int leadingNumber = 0; // the number its first two characters start with, rounded
    quint8 minPercent = 0; // leadingNumber held to 0..255
    QString wording;       // its characters from the 7th on
};
GradeRecordReading readGradeRecord(const QString& field);

// The deciphered grade text the tool lays out for a minimum and a wording: the minimum as two
// characters, four blanks, then the wording from the 7th character.
QString gradeText(int minPercent, const QString& wording);

} // namespace orvanta
