/*
 * Moves 48-byte configuration records between bytes and Record values and runs the two text-field
 * ciphers in both directions. readRecord and writeRecord use the offsets from the header, and
 * settingFromValue turns a record's double into a 16-bit setting. Fn_Decrypt and encryptGradeText
 * handle grade fields, while Decode_Text_Record and encodeTextRecord handle text records.
 * readGradeRecord then splits deciphered grade text into a minimum and a wording, and gradeText
 * builds the layout it expects. All character arithmetic works on code page 1251 codes taken
 * through codeOf.
 */
#include "config/config_codec.h"

#include "text/cp1251.h"
#include "text/numbers.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace orvanta {

namespace configfile {

Record readRecord(QByteArrayView bytes) {
    Record r;
    // Shorter input gives a default Record, with value 0 and empty text, instead of reading past
    // the end.
    if (bytes.size() < kRecordSize)
        return r;
    const char* p = bytes.data();
    r.value = qFromLittleEndian<double>(p + kValueOffset);
    r.spare1 = qFromLittleEndian<qint16>(p + kSpareOffset1);
    r.spare2 = qFromLittleEndian<qint16>(p + kSpareOffset2);
    r.text = cp1251::decode(QByteArray(p + kTextOffset, kTextSize));
    return r;
}

QByteArray writeRecord(const Record& record) {
    // Starting from blanks pads a short text to the full field, and left(kTextSize) cuts a long
    // one.
    QByteArray out(kRecordSize, ' ');
    char* p = out.data();
    qToLittleEndian<double>(record.value, p + kValueOffset);
    qToLittleEndian<qint16>(record.spare1, p + kSpareOffset1);
    qToLittleEndian<qint16>(record.spare2, p + kSpareOffset2);
    const QByteArray text = cp1251::encode(record.text).left(kTextSize);
    std::memcpy(p + kTextOffset, text.constData(), size_t(text.size()));
    return out;
}

qint16 settingFromValue(double value, bool* clamped) {
    constexpr double kLow = std::numeric_limits<qint16>::min();
    constexpr double kHigh = std::numeric_limits<qint16>::max();
    // Example: 40000.0 rounds to 40000, is held at 32767, and sets clamped.
    const double r = std::isnan(value) ? 0 : roundHalfEven(value);
    const bool out = std::isnan(value) || r < kLow || r > kHigh;
    if (clamped)
        *clamped = out;
    if (std::isnan(value))
        return 0;
    return qint16(std::clamp(r, kLow, kHigh));
}

} // namespace configfile

using namespace configfile;

namespace {

quint8 codeOf(QChar c) {
    // b starts as '?' so that is the code returned if fromUnicode does not set it.
    quint8 b = '?';
    cp1251::fromUnicode(c, &b);
    return b;
}

bool isBlank(QChar c) {
    // Only the space character counts as padding; tabs and other whitespace are kept.
    return c == u' ';
}

QString reversed(const QString& text) {
    QString out = text;
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

QString Trim_Right_Blanks(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && isBlank(text[n - 1]))
        --n;
    return text.left(n);
}

QString Fn_Decrypt(const QString& text) {
    // Reversing brings the enciphered characters to the front, in plain order, with the marker
    // after them and the padding last. Trimming therefore removes only the padding, and chop then
    // drops the marker. Trimming must come first or chop would remove a blank instead.
    QString backwards = Trim_Right_Blanks(reversed(text));
    backwards.chop(1); // the marker
    QString out;
    out.reserve(backwards.size());
    for (QChar c : backwards)
        out.append(cp1251::toUnicode(codeOf(c) ^ kGradeKey));
    return out;
}

std::optional<QString> encryptGradeText(const QString& plain) {
    if (plain.size() > kMaxGradeText || !cp1251::canEncode(plain))
        return std::nullopt;
    QString enciphered;
    for (QChar c : plain)
        enciphered.append(cp1251::toUnicode(codeOf(c) ^ kGradeKey));
    // Field = padding, marker, the enciphered text reversed.
    QString field(kTextSize - 1 - plain.size(), u' ');
    field.append(QLatin1Char(kGradeMarker));
    field.append(reversed(enciphered));
    return field;
}

QString Decode_Text_Record(const QString& text, int fieldLength) {
    const int field = int(std::clamp<qsizetype>(fieldLength, 0, text.size()));
    // For a 36-character field this is index 34, the cell encodeTextRecord writes the length into.
    const int lengthIndex = fieldLength - 2; // position L − 1, counted from 1
    int n = 0;
    if (lengthIndex >= 0 && lengthIndex < text.size())
        n = int(codeOf(text[lengthIndex])) - kLengthOffset;
    // A damaged file may claim any length; keep it inside the field.
    n = std::clamp(n, 0, field);
    QString out;
    out.reserve(n);
    for (int i = 1; i <= n; ++i) {
        // Example: at i = 1 the shift is 22, so a stored code 10 gives 10 − 22 = −12 and then 244
        // after the wrap. The encoder maps 244 + 22 = 266 back to 10.
        int d = int(codeOf(text[i - 1])) - (i * kPositionStep + kBaseOffset);
        if (d < 0)
            d += kWrapAmount;
        out.append(cp1251::toUnicode(quint8(d)));
    }
    // The encoder reversed the plain text before shifting it, so reversing here restores the
    // stored order.
    return reversed(out);
}

std::optional<QString> encodeTextRecord(const QString& plain) {
    if (plain.size() > kMaxTextPayload || !cp1251::canEncode(plain))
        return std::nullopt;
    const QString payload = reversed(plain);
    QString field(kTextSize, u' ');
    for (int i = 1; i <= payload.size(); ++i) {
        int c = int(codeOf(payload[i - 1])) + i * kPositionStep + kBaseOffset;
        if (c >= kWrapAmount)
            c -= kWrapAmount;
        field[i - 1] = cp1251::toUnicode(quint8(c));
    }
    // With at most 34 payload characters at indices 0..33, the length character at index 34 never
    // overwrites the payload.
    field[kTextSize - 2] = cp1251::toUnicode(quint8(payload.size() + kLengthOffset));
    return field;
}

GradeRecordReading readGradeRecord(const QString& field) {
    GradeRecordReading g;
    g.text = Trim_Right_Blanks(Fn_Decrypt(field));
    g.accepted = g.text.size() > 8 && !g.text.startsWith(QStringLiteral("   "));
    if (g.accepted) {
        g.leadingNumber = int(roundHalfEven(leadingNumber(g.text.left(2))));
        // Two characters cannot give more than 99, but "-9" would not fit an unsigned byte.
        g.minPercent = quint8(std::clamp(g.leadingNumber, 0, 255));
        // The characters from index 6 on follow the two-character minimum and the four blanks that
        // gradeText writes.
        g.wording = g.text.mid(6);
    }
    return g;
}

QString gradeText(int minPercent, const QString& wording) {
    // The minimum is right-aligned in two characters, so gradeText(75, "Good") gives "75    Good",
    // which readGradeRecord accepts as minimum 75 and wording "Good".
    return QStringLiteral("%1    ").arg(minPercent, 2) + wording;
}

} // namespace orvanta
