/*
 * Converts a configuration between the INI text teachers edit and the values the writer uses, and
 * describes the bytes of a configuration file in that same INI form. parseConfigIni reads lines
 * into a ConfigSource and collects numbered errors. formatConfigIni writes the reverse, so its
 * output parses back to the same values. describeConfigFileInDetail reads records through the
 * configfile codec and builds three things in step: the INI text, the ConfigSource as the program
 * would read it, and a remark list matching the comment lines. The kNames table, limitOf and the
 * escaped/unescaped pair are shared by all three paths, so a change to them changes both reading
 * and writing.
 */
#include "config/config_ini.h"
#include "text/count_words.h"

#include "config/config_codec.h"
#include "text/cp1251.h"

#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace orvanta {

using namespace configfile;

namespace {

// Pairs a setting number with the key it is given in INI text.
struct NamedSetting {
    int number;
    const char* name;
};

// settingByName scans this table before trying the S<k> form, and formatConfigIni writes every
// setting listed here even when it is zero; settings left out appear only under S<k> and only when
// non-zero.
constexpr NamedSetting kNames[] = {
    {Random_Order, "Random_Order"},
    {Random_Answers, "Random_Answers"},
    {Allow_Return, "Allow_Return"},
    {Allow_Evaluate, "Allow_Evaluate"},
    {Show_Correct, "Show_Correct"},
    {Training_Mode, "Training_Mode"},
    {Allow_Skip, "Allow_Skip"},
    {Penalty_Holds, "Penalty_Holds"},
    {End_At_Mandatory, "End_At_Mandatory"},
    {Show_Clock, "Show_Clock"},
    {Show_Weight, "Show_Weight"},
    {Supplementary_Help, "Supplementary_Help"},
    {Show_Time_Bar, "Show_Time_Bar"},
    {Countdown_Clock, "Countdown_Clock"},
    {Progress_Strip, "Progress_Strip"},
    {Colour_Menu, "Colour_Menu"},
    {Reveal_Effects, "Reveal_Effects"},
    {Require_Registration, "Require_Registration"},
    {Hint_Button, "Hint_Button"},
    {Start_Question, "Start_Question"},
    {Mandatory_Count, "Mandatory_Count"},
    {Results_File_Number, "Results_File_Number"},
    {Question_Minutes, "Question_Minutes"},
    {Test_Minutes, "Test_Minutes"},
    {Penalty_Seconds, "Penalty_Seconds"},
    {Results_Format, "Results_Format"},
    {Repeat_Window, "Repeat_Window"},
    {Answer_Label_Style, "Answer_Label_Style"},
    {Hint_Penalty_Percent, "Hint_Penalty_Percent"},
};

// Linear scan; nullptr marks a setting without a name, which callers turn into "S<k>".
const char* nameOf(int k) {
    for (const NamedSetting& n : kNames) {
        if (n.number == k)
            return n.name;
    }
    return nullptr;
}

// Settings whose range is narrower than 16 bits: the minutes become 16-bit second counts, and
// the repeat window is read as a byte.
struct Limit {
    int low;
    int high;
};
// The low end stays the full 16-bit minimum for the minutes, and only the high end is narrowed;
// the repeat window allows 0..255, so a value of 256 is rejected.
Limit limitOf(int k) {
    switch (k) {
    case Question_Minutes:
    case Test_Minutes:
        return {std::numeric_limits<qint16>::min(), kMaxLimitMinutes};
    case Repeat_Window:
        return {0, 255};
    default:
        return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    }
}

// Negatives get a true minus sign; negating in qint64 keeps −32768 valid, giving "−32768" rather
// than an overflow.
QString limitText(int v) {
    return v < 0 ? QStringLiteral("−%1").arg(-qint64(v)) : QString::number(v);
}

// A character that an INI line cannot show as it is: a control character, or 0x98, which
// code page 1251 leaves without a character (it reads as the control character U+0098).
bool unprintable(QChar c) {
    // Includes 0x7F (DEL) alongside the C0 controls below 0x20.
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0x98;
}

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// True when text holds \xHH at i: an escape of a byte.
bool escapeAt(const QString& text, qsizetype i) {
    // i + 3 < size ensures all four characters exist, so "\x4" at the end of a text is not an
    // escape.
    return i + 3 < text.size() && text[i] == u'\\' && text[i + 1] == u'x' &&
           isHexDigit(text[i + 2]) && isHexDigit(text[i + 3]);
}

// A text as an INI value shows it: every byte without a character as \xHH, and a backslash
// that would read as the start of such an escape likewise, so that reading the value back
// (unescaped) gives the same text and the same bytes.
QString escaped(const QString& text) {
    // A character is escaped only when code page 1251 gives it a byte; one without a byte is
    // copied as it is. A literal "\x41" becomes "\x5cx41": the backslash is written as its own
    // byte escape, and unescaped then reads "x41" as plain characters.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        quint8 byte = 0;
        if ((unprintable(c) || escapeAt(text, i)) && cp1251::fromUnicode(c, &byte))
            out += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// The text an INI value stands for: each \xHH is the character of byte HH in code page 1251.
QString unescaped(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (escapeAt(value, i)) {
            // Two hex digits were already checked by escapeAt, so the conversion gives a byte
            // 0..255.
            out += cp1251::toUnicode(quint8(value.mid(i + 2, 2).toUInt(nullptr, 16)));
            // Together with the loop's ++i this skips all four characters of the escape.
            i += 3;
        } else {
            out += value[i];
        }
    }
    return out;
}

// A shown value an INI line gives back unchanged: not empty and no blanks at its ends, which
// the reading of a line trims.
bool iniSafe(const QString& shown) {
    // Spaces are not escaped, so a text with blanks at its ends can only be shown as a commented
    // echo line.
    return !shown.isEmpty() && shown.trimmed() == shown;
}

std::optional<int> wholeNumber(const QString& text) {
    // At most nine digits, so toInt cannot overflow an int; signs are allowed ("+5", "-3"), and
    // forms such as "1e3" or "5.0" are rejected.
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

QString doubleText(double v) {
    // Seventeen significant digits let a stored double be shown without losing precision; NaN and
    // the infinities get readable words.
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("+∞") : QStringLiteral("−∞");
    return QString::number(v, 'g', 17);
}

} // namespace

QString settingName(int k) {
    // Unnamed settings fall back to "S<k>", which settingByName accepts back.
    if (const char* n = nameOf(k))
        return QLatin1String(n);
    return QStringLiteral("S%1").arg(k);
}

std::optional<int> settingByName(const QString& key) {
    // Names match in any letter case; a named setting can also be reached by its S<k> form.
    for (const NamedSetting& n : kNames) {
        if (key.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.number;
    }
    // One or two digits after S or s, so "S05" reads as 5; numbers at or above kSettingCount give
    // nothing.
    static const QRegularExpression re(QStringLiteral("^[Ss]([0-9]{1,2})$"));
    const auto m = re.match(key);
    if (m.hasMatch()) {
        const int k = m.captured(1).toInt();
        if (k < ConfigSource::kSettingCount)
            return k;
    }
    return std::nullopt;
}

IniParseResult parseConfigIni(const QString& text) {
    IniParseResult res;
    ConfigSource src;
    enum class Section { Top, Settings, Grades, Unknown } section = Section::Top;
    // Used to reject a repeated setting and to name the line that first set it.
    QMap<int, int> settingLines; // setting → the line that set it
    // 0 means "not seen", since line numbers start at 1.
    int codeLine = 0;
    int versionLine = 0;
    int lastGradeLine = 0;

    // Splitting on '\n' alone leaves any '\r', which trimmed() below removes.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int ln = i + 1;
        QString line = lines[i];
        // A byte order mark is stripped only from the first line.
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        line = line.trimmed();
        // Comments are whole lines only; a ';' after a value stays part of the value.
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        auto error = [&](const QString& message) {
            res.errors << QStringLiteral("ред %1: %2").arg(ln).arg(message);
        };

        // A header without its closing ']' gets an empty name and is reported as an unknown
        // section.
        if (line.startsWith(u'[')) {
            const QString name =
                line.endsWith(u']') ? line.mid(1, line.size() - 2).trimmed() : QString();
            if (name.compare(QLatin1String("settings"), Qt::CaseInsensitive) == 0) {
                section = Section::Settings;
            } else if (name.compare(QLatin1String("grades"), Qt::CaseInsensitive) == 0) {
                section = Section::Grades;
            } else {
                error(QStringLiteral("непознат раздел „%1“: позволени са [settings] и [grades]")
                          .arg(line));
                section = Section::Unknown;
            }
            continue;
        }
        // Every line under an unknown section is ignored until the next header.
        if (section == Section::Unknown)
            continue; // its header was reported already

        const qsizetype eq = line.indexOf(u'=');
        // -1 means no '=' and 0 means an empty key; both are malformed.
        if (eq <= 0) {
            error(QStringLiteral("очаква се „ключ = стойност“, а е „%1“").arg(line));
            continue;
        }
        const QString key = line.left(eq).trimmed();
        // The split happens at the first '=', so a value may itself contain '='.
        const QString value = line.mid(eq + 1).trimmed();
        // Texts may carry bytes without a character as \xHH, as show writes them.
        const QString text = unescaped(value);

        switch (section) {
        case Section::Top: {
            const bool isCode = key.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0;
            const bool isVersion = key.compare(QLatin1String("version"), Qt::CaseInsensitive) == 0;
            if (!isCode && !isVersion) {
                error(QStringLiteral("непознат ключ „%1“: преди разделите са позволени само "
                                     "code и version")
                          .arg(key));
                break;
            }
            // The line is recorded before the value is checked, so a later repeat is reported as a
            // duplicate even when the first value was empty or bad. A code line that was present
            // but invalid also avoids the "missing code" error below.
            int& seen = isCode ? codeLine : versionLine;
            if (seen != 0) {
                error(QStringLiteral("„%1“ вече е зададен на ред %2").arg(key).arg(seen));
                break;
            }
            seen = ln;
            if (value.isEmpty()) {
                error(isCode ? QStringLiteral("кодовото име на теста е празно")
                             : QStringLiteral("версията е празна"));
                break;
            }
            // The writer's own check on a text record, so the text accepted here is one it can
            // write.
            if (const QString why = textRecordProblem(text); !why.isEmpty()) {
                error(why);
                break;
            }
            (isCode ? src.codeName : src.version) = text;
            break;
        }
        case Section::Settings: {
            const std::optional<int> k = settingByName(key);
            if (!k) {
                error(QStringLiteral("непозната настройка „%1“: очаква се име като "
                                     "Random_Order или S0..S69")
                          .arg(key));
                break;
            }
            // The duplicate check comes before the value check, and the line is recorded either
            // way.
            if (settingLines.contains(*k)) {
                error(QStringLiteral("настройката %1 (S%2) вече е зададена на ред %3")
                          .arg(settingName(*k))
                          .arg(*k)
                          .arg(settingLines[*k]));
                break;
            }
            settingLines[*k] = ln;
            const std::optional<int> v = wholeNumber(value);
            const Limit limit = limitOf(*k);
            // After this range check the cast to qint16 below cannot wrap.
            if (!v || *v < limit.low || *v > limit.high) {
                error(
                    QStringLiteral("стойността на %1 трябва да е цяло число от %2 до %3, "
                                   "а е „%4“")
                        .arg(settingName(*k), limitText(limit.low), limitText(limit.high), value));
                break;
            }
            src.settings[*k] = qint16(*v);
            break;
        }
        case Section::Grades: {
            const std::optional<int> minPercent = wholeNumber(key);
            // In [grades] the key is the minimum percent, from 0 to 99.
            if (!minPercent || *minPercent < 0 || *minPercent > 99) {
                error(QStringLiteral("минималният процент трябва да е цяло число от 0 до 99, "
                                     "а е „%1“")
                          .arg(key));
                break;
            }
            if (src.grades.size() >= kGradeRecordCount) {
                error(QStringLiteral("оценките могат да са най-много %1").arg(kGradeRecordCount));
                break;
            }
            // Minimums must rise strictly, so 50 after 50 is rejected; lastGradeLine names the
            // previous accepted grade's line.
            if (!src.grades.isEmpty() && *minPercent <= src.grades.last().minPercent) {
                error(QStringLiteral("минималните проценти трябва да растат: %1 не е повече от "
                                     "%2 на ред %3")
                          .arg(*minPercent)
                          .arg(src.grades.last().minPercent)
                          .arg(lastGradeLine));
                break;
            }
            if (const QString why = gradeProblem(*minPercent, text); !why.isEmpty()) {
                error(why);
                break;
            }
            src.grades.append(GradeEntry{quint8(*minPercent), text});
            lastGradeLine = ln;
            break;
        }
        case Section::Unknown:
            break;
        }
    }

    // Checked after the loop, because the code line may appear anywhere before the sections.
    if (codeLine == 0)
        res.errors << QStringLiteral("липсва кодовото име на теста: ред „code = …“ преди "
                                     "разделите");
    // A version other than kVersion is only a warning: the source is still returned, but the user
    // is told the program will refuse the file.
    if (src.version != QStringView(kVersion))
        res.warnings << QStringLiteral("версията е „%1“, а програмата приема само %2: тя ще "
                                       "откаже този файл (съобщение 58)")
                            .arg(src.version, QStringView(kVersion));
    // Warnings never block the result; any single error does.
    if (res.errors.isEmpty())
        res.source = src;
    return res;
}

// Emits code, version, [settings] and [grades] in the order parseConfigIni expects; texts go
// through escaped so they read back to the same bytes.
QString formatConfigIni(const ConfigSource& source) {
    QString out;
    out += QStringLiteral("code = %1\nversion = %2\n\n[settings]\n")
               .arg(escaped(source.codeName), escaped(source.version));
    for (int k = 0; k < ConfigSource::kSettingCount; ++k) {
        // Matches the rule in describeConfigFileInDetail: named settings always, unnamed ones only
        // when non-zero.
        if (nameOf(k) || source.settings[k] != 0)
            out += QStringLiteral("%1 = %2\n").arg(settingName(k)).arg(source.settings[k]);
    }
    out += QStringLiteral("\n[grades]\n");
    for (const GradeEntry& g : source.grades)
        out += QStringLiteral("%1 = %2\n").arg(g.minPercent).arg(escaped(g.wording));
    return out;
}

// Exposes limitOf's ranges to callers outside this file.
SettingLimits settingLimits(int k) {
    const Limit limit = limitOf(k);
    return SettingLimits{limit.low, limit.high};
}

QStringList settingValueNotes(int k, qint16 value) {
    QStringList notes;
    const Limit limit = limitOf(k);
    // A value outside the range gets a note saying orvanta-cfg write will not accept it.
    if (value < limit.low || value > limit.high)
        notes << QStringLiteral("%1 трябва да е от %2 до %3; orvanta-cfg write не приема %4.")
                     .arg(settingName(k), limitText(limit.low), limitText(limit.high))
                     .arg(value);
    // A minutes value above kMaxLimitMinutes also gets this second note, saying the program treats
    // it as the maximum.
    if ((k == Question_Minutes || k == Test_Minutes) && value > kMaxLimitMinutes)
        notes << QStringLiteral("Програмата го приема като %1 минути, най-дългото време, "
                                "което часовникът ѝ брои.")
                     .arg(kMaxLimitMinutes);
    // A start question below 1, including 0 and negatives, is noted as raised to 1.
    if (k == Start_Question && value < 1)
        notes << QStringLiteral("Програмата вдига Start_Question до 1.");
    return notes;
}

ConfigFileDescription describeConfigFileInDetail(QByteArrayView data) {
    using Subject = ConfigRemark::Subject;
    // Only whole records are read; the rest bytes at the end are reported and ignored.
    const qsizetype records = data.size() / kRecordSize;
    const qsizetype rest = data.size() % kRecordSize;
    ConfigFileDescription d;
    QString& out = d.text;
    // Each remark goes both into the list and into the text as a ';' comment line, which keeps the
    // two in the same order.
    auto remarkOn = [&](ConfigRemark r, const QString& text) {
        r.text = text;
        d.remarks.append(r);
        out += QStringLiteral("; ") + text + u'\n';
    };
    auto remark = [&](const QString& text) { remarkOn(ConfigRemark{}, text); };
    // Records are numbered from 1, so record 1 starts at offset 0.
    auto record = [&](int r) {
        return readRecord(data.sliced((r - 1) * kRecordSize, kRecordSize));
    };

    remark(
        QStringLiteral("Конфигурационен файл: %1, %2 по %3 байта.")
            .arg(countWords(data.size(), "байт", "байта"), countWords(records, "запис", "записа"))
            .arg(kRecordSize));
    if (rest != 0)
        remark(QStringLiteral("ВНИМАНИЕ: дължината не е кратна на %1 и програмата отказва "
                              "такъв файл (съобщение 1). Показани са пълните записи, %2.")
                   .arg(kRecordSize)
                   .arg(rest == 1 ? QStringLiteral("последният байт е пропуснат")
                                  : QStringLiteral("последните %1 байта са пропуснати").arg(rest)));
    // Missing settings are later read as 0, and missing grade records simply give no grades.
    if (records < kLastGradeRecord)
        remark(QStringLiteral("Пълният файл има %1 записа; тук липсващите настройки са 0, "
                              "а липсващите оценки ги няма.")
                   .arg(kLastGradeRecord));
    if (records > kLastGradeRecord)
        remark(QStringLiteral("Записите от %1 до %2 не се използват.")
                   .arg(kLastGradeRecord + 1)
                   .arg(records));
    // A blank line separates the whole-file remarks from the code and version lines.
    out += u'\n';

    // Code name and version.
    auto textRecord = [&](int r, const char* key) {
        ConfigRemark about;
        about.subject = r == kCodeNameRecord ? Subject::CodeName : Subject::Version;
        about.record = r;
        if (records < r) {
            remarkOn(about, QStringLiteral("Няма запис %1, затова програмата не проверява %2.")
                                .arg(r)
                                .arg(r == kCodeNameRecord ? QStringLiteral("кодовото име")
                                                          : QStringLiteral("версията")));
            return std::optional<QString>();
        }
        const QString field = record(r).text;
        quint8 lengthByte = 0;
        // The length byte sits second to last in the field; claimed is that byte minus
        // kLengthOffset.
        cp1251::fromUnicode(field[kTextSize - 2], &lengthByte);
        const int claimed = int(lengthByte) - kLengthOffset;
        const QString text = Decode_Text_Record(field, kTextSize);
        // An out-of-field length only causes a remark; the text from Decode_Text_Record is still
        // used.
        if (claimed < 0 || claimed > kTextSize)
            remarkOn(about, QStringLiteral("Запис %1: дължината на текста е %2, извън полето; "
                                           "взети са %3.")
                                .arg(r)
                                .arg(countWords(claimed, "знак", "знака"))
                                .arg(text.size()));
        // A text a line cannot carry is written as a commented echo marked lineEcho, followed by a
        // remark giving the reason.
        if (iniSafe(escaped(text))) {
            out += QStringLiteral("%1 = %2\n").arg(QLatin1String(key), escaped(text));
        } else {
            ConfigRemark echo = about;
            echo.lineEcho = true;
            remarkOn(echo, QStringLiteral("%1 = %2").arg(QLatin1String(key), escaped(text)));
            remarkOn(about, QStringLiteral("Запис %1: текстът „%2“ е празен или има интервали в "
                                           "краищата, които редът не може да запази.")
                                .arg(r)
                                .arg(escaped(text)));
        }
        return std::optional<QString>(text);
    };
    if (const std::optional<QString> code = textRecord(kCodeNameRecord, "code"))
        d.source.codeName = *code;
    const std::optional<QString> version = textRecord(kVersionRecord, "version");
    if (version)
        d.source.version = *version;
    // The version warning appears only when the record exists; an absent record already produced
    // its own remark.
    if (version && *version != QStringView(kVersion)) {
        ConfigRemark about;
        about.subject = Subject::Version;
        about.record = kVersionRecord;
        remarkOn(about, QStringLiteral("ВНИМАНИЕ: програмата приема само версия %1 и спира с "
                                       "този файл (съобщение 58).")
                            .arg(QStringView(kVersion)));
    }
    // Other text records in the text range are reported only when they are not empty.
    for (int r = kFirstTextRecord; r <= kLastTextRecord && r <= records; ++r) {
        if (r == kCodeNameRecord || r == kVersionRecord)
            continue;
        const QString text = Decode_Text_Record(record(r).text, kTextSize);
        if (!text.isEmpty()) {
            ConfigRemark about;
            about.subject = Subject::TextRecord;
            about.record = r;
            remarkOn(about,
                     QStringLiteral("Запис %1 носи текст „%2“, който програмата не използва.")
                         .arg(r)
                         .arg(escaped(text)));
        }
    }

    out += QStringLiteral("\n[settings]\n");
    // Setting k is stored in record k + 1; a record past the end of the file reads as 0.
    for (int k = 0; k < ConfigSource::kSettingCount; ++k) {
        const int r = k + 1;
        const double value = r <= records ? record(r).value : 0;
        bool clamped = false;
        const qint16 s = settingFromValue(value, &clamped);
        d.source.settings[k] = s;
        QStringList notes;
        // The checks are exclusive and run in order: NaN first, then clamping, then rounding. So
        // 40000 is reported as clamped and 3.5 as rounded.
        if (std::isnan(value))
            notes << QStringLiteral("Запис %1: стойността не е число; програмата я приема "
                                    "като 0.")
                         .arg(r);
        else if (clamped)
            notes << QStringLiteral("Запис %1: стойността %2 е извън −32768..32767; програмата "
                                    "я приема като %3.")
                         .arg(r)
                         .arg(doubleText(value))
                         .arg(s);
        else if (value != s)
            notes << QStringLiteral("Запис %1: стойността %2 не е цяло число; програмата я "
                                    "закръглява до %3.")
                         .arg(r)
                         .arg(doubleText(value))
                         .arg(s);
        // Range notes apply whatever the raw value was, so they follow the reading notes.
        notes << settingValueNotes(k, s);
        // Unnamed settings that are zero and have no notes are left out, as in formatConfigIni.
        if (nameOf(k) || s != 0 || !notes.isEmpty()) {
            ConfigRemark about;
            about.subject = Subject::Setting;
            about.setting = k;
            about.record = r;
            for (const QString& n : notes)
                remarkOn(about, n);
            // The setting's line comes after its remarks, so the comments sit above the value they
            // concern.
            out += QStringLiteral("%1 = %2\n").arg(settingName(k)).arg(s);
        }
    }

    out += QStringLiteral("\n[grades]\n");
    // -1 lets the first accepted grade pass the rising check, whatever its minimum.
    int previousMin = -1;
    for (int r = kFirstGradeRecord; r <= kLastGradeRecord && r <= records; ++r) {
        const GradeRecordReading g = readGradeRecord(record(r).text);
        ConfigRemark about;
        about.subject = Subject::Grade;
        about.record = r;
        // Rejected records keep gradeRow -1. An empty rejected record is skipped without a remark.
        if (!g.accepted) {
            if (g.text.startsWith(QStringLiteral("   ")))
                remarkOn(about,
                         QStringLiteral("Запис %1 е пренебрегнат: текстът „%2“ започва с три "
                                        "интервала.")
                             .arg(r)
                             .arg(escaped(g.text)));
            else if (!g.text.isEmpty())
                remarkOn(about,
                         QStringLiteral("Запис %1 е пренебрегнат: текстът „%2“ има %3, а "
                                        "са нужни поне 9.")
                             .arg(r)
                             .arg(escaped(g.text), countWords(g.text.size(), "знак", "знака")));
            continue;
        }
        // gradeRow is the index the grade takes in source.grades, so a form can match the remark
        // to a table row.
        about.gradeRow = int(d.source.grades.size());
        d.source.grades.append(GradeEntry{g.minPercent, g.wording});
        if (g.leadingNumber < 0)
            remarkOn(about,
                     QStringLiteral("Запис %1: първите два знака дават %2; програмата приема 0.")
                         .arg(r)
                         .arg(g.leadingNumber));
        // Unlike parseConfigIni, a minimum that does not rise is kept and only remarked, because
        // the program reads the file as it stands.
        if (g.minPercent <= previousMin)
            remarkOn(about,
                     QStringLiteral("Запис %1: минималният процент не расте спрямо предишната "
                                    "оценка, затова оценяването няма да следва праговете; "
                                    "orvanta-cfg write не приема това.")
                         .arg(r));
        previousMin = g.minPercent;
        const QString line = QStringLiteral("%1 = %2").arg(g.minPercent).arg(escaped(g.wording));
        if (iniSafe(escaped(g.wording))) {
            out += line + u'\n';
        } else {
            ConfigRemark echo = about;
            echo.lineEcho = true;
            remarkOn(echo, line);
            remarkOn(about, QStringLiteral("Запис %1: оценката „%2“ има интервали в краищата, "
                                           "които редът не може да запази.")
                                .arg(r)
                                .arg(escaped(g.wording)));
        }
    }
    return d;
}

// The same description with the source and the remark list dropped.
QString describeConfigFile(QByteArrayView data) {
    return describeConfigFileInDetail(data).text;
}

} // namespace orvanta
