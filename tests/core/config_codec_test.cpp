// The ciphers of the configuration file against their inverses, and the grade record rule.

#include "config/config_codec.h"
#include "text/cp1251.h"

#include <QString>
#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::configfile;

namespace {

// A text of the given length that walks through every byte of the code page, starting at from.
QString everyByte(int length, int from) {
    QString s;
    for (int i = 0; i < length; ++i)
        s.append(cp1251::toUnicode(quint8((from + i * 37) % 256)));
    return s;
}

} // namespace

TEST(ConfigCodec, EncodersAreExactInversesForEveryLengthAndByte) {
    for (int from = 0; from < 256; from += 7) {
        for (int n = 0; n <= kMaxGradeText; ++n) {
            const QString plain = everyByte(n, from);
            const auto field = encryptGradeText(plain);
            ASSERT_TRUE(field);
            EXPECT_EQ(field->size(), kTextSize);
            EXPECT_EQ(Fn_Decrypt(*field), plain) << "grade, length " << n << " from " << from;
        }
        for (int n = 0; n <= kMaxTextPayload; ++n) {
            const QString plain = everyByte(n, from);
            const auto field = encodeTextRecord(plain);
            ASSERT_TRUE(field);
            EXPECT_EQ(field->size(), kTextSize);
            EXPECT_EQ(Decode_Text_Record(*field, kTextSize), plain)
                << "text, length " << n << " from " << from;
        }
    }
    // Blanks at both ends survive: the padding of the fields must not eat them.
    EXPECT_EQ(Fn_Decrypt(*encryptGradeText(QStringLiteral("  x  "))), QStringLiteral("  x  "));
    EXPECT_EQ(Decode_Text_Record(*encodeTextRecord(QStringLiteral(" 1.27 ")), kTextSize),
              QStringLiteral(" 1.27 "));
}

TEST(ConfigCodec, EncodersRefuseWhatTheFieldCannotCarry) {
    EXPECT_FALSE(encryptGradeText(QString(kMaxGradeText + 1, u'a')));
    EXPECT_FALSE(encodeTextRecord(QString(kMaxTextPayload + 1, u'a')));
    EXPECT_FALSE(encodeTextRecord(QStringLiteral("日本")));
    EXPECT_FALSE(encryptGradeText(QStringLiteral("50    €uro ✓")));
}

TEST(ConfigCodec, DamagedLengthOfATextRecordStaysInsideTheField) {
    QString field = *encodeTextRecord(QStringLiteral("KORVEL"));
    // Lengths below 0 read as empty, lengths past the field take the whole field.
    for (int code : {0, kLengthOffset - 1, kLengthOffset + kTextSize + 1, 255}) {
        field[kTextSize - 2] = cp1251::toUnicode(quint8(code));
        const QString text = Decode_Text_Record(field, kTextSize);
        EXPECT_EQ(text.size(), code < kLengthOffset ? 0 : kTextSize) << code;
    }
    // A field shorter than claimed does not read past its end.
    EXPECT_EQ(Decode_Text_Record(QStringLiteral("ab"), kTextSize), QString());
    EXPECT_EQ(Fn_Decrypt(QString()), QString());
    EXPECT_EQ(Fn_Decrypt(QString(kTextSize, u' ')), QString());
}

TEST(ConfigCodec, GradeRecordRule) {
    struct Case {
        const char* plain;
        bool accepted;
        int min;
        const char* wording;
    } cases[] = {
        {"75    Добър!", true, 75, "Добър!"},  // 12 characters: wording from the 7th
        {"60    ab", false, 0, ""},            // exactly 8 characters
        {"60    ab     ", false, 0, ""},       // 8 once trimmed
        {"60    abc", true, 60, "abc"},        // 9 is enough
        {"   50 Среден (3.00)", false, 0, ""}, // three blanks in front
        {" 5    Петица", true, 5, "Петица"},
        {"5     Петица", true, 5, "Петица"},
        {"  5   Петица", true, 0, "Петица"},           // the number must sit in the first two
        {"x5    Нищо", true, 0, "Нищо"},               // no leading number reads as 0
        {"-5    Отрицателен", true, 0, "Отрицателен"}, // held at 0, not wrapped to 251
        {"99    Най-висок", true, 99, "Най-висок"},
    };
    for (const Case& c : cases) {
        const QString plain = QString::fromUtf8(c.plain);
        const GradeRecordReading g = readGradeRecord(*encryptGradeText(plain));
        EXPECT_EQ(g.accepted, c.accepted) << c.plain;
        if (c.accepted) {
            EXPECT_EQ(g.minPercent, c.min) << c.plain;
            EXPECT_EQ(g.wording, QString::fromUtf8(c.wording)) << c.plain;
        }
    }
    // The tool's layout gives back exactly what it was given.
    for (int min : {0, 7, 30, 99}) {
        const GradeRecordReading g =
            readGradeRecord(*encryptGradeText(gradeText(min, QStringLiteral("Отличен (6.00)"))));
        EXPECT_TRUE(g.accepted);
        EXPECT_EQ(g.minPercent, min);
        EXPECT_EQ(g.wording, QStringLiteral("Отличен (6.00)"));
    }
}

TEST(ConfigCodec, SettingValuesRoundHalvesToEvenAndClamp) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        qint16 setting;
        bool clamped;
    } cases[] = {
        {2.5, 2, false},         {3.5, 4, false},
        {-2.5, -2, false},       {0.49, 0, false},
        {7, 7, false},           {32767.4, 32767, false},
        {32767.5, 32767, true},  {-32768.5, -32768, false},
        {-32769, -32768, true},  {1e300, 32767, true},
        {inf, 32767, true},      {-inf, -32768, true},
        {std::nan(""), 0, true},
    };
    for (const Case& c : cases) {
        bool clamped = !c.clamped;
        EXPECT_EQ(settingFromValue(c.value, &clamped), c.setting) << c.value;
        EXPECT_EQ(clamped, c.clamped) << c.value;
    }
}

TEST(ConfigCodec, RecordLayout) {
    Record r;
    r.value = -1.5;
    r.spare1 = 0x1234;
    r.spare2 = -2;
    r.text = QStringLiteral("Ж").repeated(kTextSize);
    const QByteArray bytes = writeRecord(r);
    ASSERT_EQ(bytes.size(), kRecordSize);
    // Little-endian double at 0, the two words at 8 and 10, the text in code page 1251 at 12.
    EXPECT_EQ(bytes.mid(0, 8), QByteArray::fromHex("000000000000f8bf"));
    EXPECT_EQ(bytes.mid(8, 4), QByteArray::fromHex("3412feff"));
    EXPECT_EQ(bytes.mid(12), QByteArray(kTextSize, char(0xC6)));
    const Record back = readRecord(bytes);
    EXPECT_EQ(back.value, r.value);
    EXPECT_EQ(back.spare1, r.spare1);
    EXPECT_EQ(back.spare2, r.spare2);
    EXPECT_EQ(back.text, r.text);
}
