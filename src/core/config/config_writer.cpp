/*
 * Checks a teacher's code name, version and grades against what a record can hold, then lays out
 * every record from 1 to kLastGradeRecord as bytes. All checks run before any record is built, so
 * a failing source yields no bytes at all and error receives the first problem found. Settings
 * fill the setting records, 54 and 58 carry the two texts, and the grades follow one per record
 * from kFirstGradeRecord.
 */
#include "config/config_writer.h"

#include "text/cp1251.h"

namespace orvanta {

using namespace configfile;

namespace {

// The first character code page 1251 has no byte for, as an error text; empty when none.
QString unencodable(const QString& text) {
    quint8 b;
    for (QChar c : text) {
        // The scan stops at the first character without a byte in code page 1251; the message
        // shows that character and its code as at least four zero-padded hex digits.
        if (!cp1251::fromUnicode(c, &b))
            return QStringLiteral("знакът „%1“ (U+%2) не може да се запише в кодова таблица 1251")
                .arg(c)
                .arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return {};
}

} // namespace

QString gradeProblem(int minPercent, const QString& wording) {
    // Only 0..99 is accepted, and a value outside is reported with the number itself.
    if (minPercent < 0 || minPercent > 99)
        return QStringLiteral("минималният процент трябва да е цяло число от 0 до 99, а е %1")
            .arg(minPercent);
    // A wording that trimming on the right would change ends in a blank, which would not read back
    // unchanged.
    if (Trim_Right_Blanks(wording) != wording)
        return QStringLiteral("оценката не може да завършва с интервал");
    if (wording.size() < kMinGradeWording)
        return QStringLiteral("оценката „%1“ е твърде кратка: нужни са поне %2 знака")
            .arg(wording)
            .arg(kMinGradeWording);
    if (wording.size() > kMaxGradeWording)
        return QStringLiteral("оценката „%1“ е твърде дълга: %2 знака, а се побират %3")
            .arg(wording)
            .arg(wording.size())
            .arg(kMaxGradeWording);
    // The 1251 scan runs only on a wording that already passed every length check.
    return unencodable(wording);
}

QString textRecordProblem(const QString& text) {
    if (text.size() > kMaxTextPayload)
        return QStringLiteral("текстът „%1“ е твърде дълъг: %2 знака, а се побират %3")
            .arg(text)
            .arg(text.size())
            .arg(kMaxTextPayload);
    return unencodable(text);
}

std::optional<QByteArray> writeConfigFile(const ConfigSource& source, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (QString why = textRecordProblem(source.codeName); !why.isEmpty())
        return fail(QStringLiteral("кодово име: ") + why);
    if (QString why = textRecordProblem(source.version); !why.isEmpty())
        return fail(QStringLiteral("версия: ") + why);
    // The count is checked before the grades themselves, so too many grades are reported even when
    // each one is valid.
    if (source.grades.size() > kGradeRecordCount)
        return fail(QStringLiteral("оценките са %1, а се побират най-много %2")
                        .arg(source.grades.size())
                        .arg(kGradeRecordCount));
    for (const GradeEntry& g : source.grades) {
        if (QString why = gradeProblem(g.minPercent, g.wording); !why.isEmpty())
            return fail(why);
    }

    // Every record starts with kTextSize blanks; text and grade records overwrite them, and every
    // other record keeps them.
    const QString blankText(kTextSize, u' ');
    QByteArray out;
    out.reserve(kLastGradeRecord * kRecordSize);
    for (int r = 1; r <= kLastGradeRecord; ++r) {
        Record record;
        record.text = blankText;
        if (r <= kLastSettingRecord)
            record.value = source.settings[r - 1];
        if (r >= kFirstTextRecord && r <= kLastTextRecord) {
            // Text records other than 54 and 58 are encoded from an empty string rather than left
            // as plain blanks.
            const QString plain = r == kCodeNameRecord  ? source.codeName
                                  : r == kVersionRecord ? source.version
                                                        : QString();
            record.text = *encodeTextRecord(plain);
        }
        // grade is the 0-based index into source.grades, so the first grade lands in
        // kFirstGradeRecord; records past the last grade keep blank text.
        const int grade = r - kFirstGradeRecord;
        if (grade >= 0 && grade < source.grades.size()) {
            const GradeEntry& g = source.grades[grade];
            record.text = *encryptGradeText(gradeText(g.minPercent, g.wording));
        }
        out += writeRecord(record);
    }
    return out;
}

} // namespace orvanta
