/*
 * Builds, once, the form description of every setting from S0 to S69: a generic unrestricted spin
 * box in the "Other" group for each number, then replaced by a hand-written entry for each setting
 * the program uses. Choice labels are worked out from the program's own functions (results
 * separator and extension, repeat window, answer markers), so a label states what that value
 * actually does. The finished list is cached in a function-local static, and settingInfo,
 * settingIsOn and choiceFor read through it.
 */
#include "config/settings_catalogue.h"

#include "config/answer_marker.h"
#include "config/config_codec.h"
#include "config/config_ini.h"
#include "config/config_reader.h"
#include "config/results_format.h"

#include <QStringList>
#include <limits>

namespace orvanta {

namespace {

// The full 16-bit range, used as spin bounds for settings that have no narrower meaningful range.
constexpr int kMinQ = std::numeric_limits<qint16>::min();
constexpr int kMaxQ = std::numeric_limits<qint16>::max();
// The time limit becomes a 16-bit count of seconds.
constexpr int kMaxMinutes = 546;
// A pace hold multiplies the seconds by the highest position, at most 70, in 16 bits.
constexpr int kMaxPenaltySeconds = kMaxQ / 70;
// 70 is the highest question number for Start_Question and Mandatory_Count, and the factor behind
// kMaxPenaltySeconds: 32767 / 70 gives 468, and 468 × 70 = 32760 still fits in 16 bits.
constexpr int kMaxQuestions = 70;

// A check box always spans 0..1; onWhenNotZero is what settingIsOn later uses to decide whether
// values outside that range count as on.
SettingInfo check(int k, SettingGroup group, const char* label, const char* toolTip,
                  qint16 defaultValue, bool onWhenNotZero = false) {
    SettingInfo s;
    s.number = k;
    s.group = group;
    s.label = QString::fromUtf8(label);
    s.toolTip = QString::fromUtf8(toolTip);
    s.kind = SettingKind::Check;
    s.minimum = 0;
    s.maximum = 1;
    s.onWhenNotZero = onWhenNotZero;
    s.defaultValue = defaultValue;
    return s;
}

// Suffix and specialValueText default to empty, so a spin box without them shows a bare number.
SettingInfo spin(int k, SettingGroup group, const char* label, const char* toolTip, int minimum,
                 int maximum, qint16 defaultValue, const char* suffix = "",
                 const char* specialValueText = "") {
    SettingInfo s;
    s.number = k;
    s.group = group;
    s.label = QString::fromUtf8(label);
    s.toolTip = QString::fromUtf8(toolTip);
    s.kind = SettingKind::Spin;
    s.minimum = minimum;
    s.maximum = maximum;
    s.suffix = QString::fromUtf8(suffix);
    s.specialValueText = QString::fromUtf8(specialValueText);
    s.defaultValue = defaultValue;
    return s;
}

SettingInfo choice(int k, SettingGroup group, const char* label, const char* toolTip,
                   QVector<qint16> values, qint16 defaultValue) {
    SettingInfo s;
    s.number = k;
    s.group = group;
    s.label = QString::fromUtf8(label);
    s.toolTip = QString::fromUtf8(toolTip);
    s.kind = SettingKind::Choice;
    // Minimum and maximum are taken from the first and last listed value, which holds because
    // every call lists the values in ascending order; an empty list gives 0..0.
    s.minimum = values.isEmpty() ? 0 : values.first();
    s.maximum = values.isEmpty() ? 0 : values.last();
    s.defaultValue = defaultValue;
    // The labels come from choiceFor, which needs the entry's number only.
    for (qint16 v : values)
        s.choices.append(SettingChoice{v, QString()});
    return s;
}

// Only exactly 1 takes the singular word, so 0 and every other count take the plural form.
QString plural(qint64 n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

// What each value of a choice setting does; the program's own functions say it, so the form
// cannot drift from the program.
QString choiceMeaning(int k, qint16 v) {
    switch (k) {
    // Any non-zero value counts as the countdown here, not only 1.
    case Countdown_Clock:
        return v == 0 ? QStringLiteral("изминалите секунди и ограничението (t: 35/120 s)")
                      : QStringLiteral("оставащите секунди (T: 85 s)");
    case Results_Format:
        if (v < 1)
            return QStringLiteral("резултати не се записват");
        // The comma-or-tab split comes from resultsSeparator, so formats 3, 4 and any higher value
        // all read as tab-separated ".TXT".
        return resultsSeparator(v) == QLatin1String(",")
                   ? QStringLiteral("със запетаи, файл %1").arg(resultsExtension(v))
                   : QStringLiteral("с табулации, файл %1").arg(resultsExtension(v));
    case Repeat_Window: {
        // Example: 1 gives 2400 s, which durationText renders as "40 минути"; values outside 1..6
        // give 0 and read as no limit.
        const qint64 window = ConfigReader::repeatWindowSeconds(v);
        return window > 0 ? QStringLiteral("нов опит след %1").arg(durationText(window))
                          : QStringLiteral("без ограничение");
    }
    case Answer_Label_Style: {
        QStringList markers;
        // The first three markers of the style show what it looks like; blank markers are dropped,
        // so a style with none reads as no labelling.
        for (quint8 n = 1; n <= 3; ++n) {
            const QString m = Answer_Marker(v, n).trimmed();
            if (!m.isEmpty())
                markers << m;
        }
        return markers.isEmpty() ? QStringLiteral("без означение")
                                 : markers.join(QLatin1Char(' ')) + QStringLiteral(" …");
    }
    default:
        // Settings without a special meaning just show the number.
        return QString::number(v);
    }
}

// The order of the named list sets each entry's formOrder, so related settings appear together
// within their group on the form.
QVector<SettingInfo> buildCatalogue() {
    using G = SettingGroup;
    QVector<SettingInfo> named = {
        // Order of questions and answers, and moving between them.
        check(Random_Order, G::Order, "Въпросите в случаен ред",
              "Всеки ученик получава въпросите в свой ред: тестът започва от случаен въпрос и "
              "минава през всички със случайна стъпка.",
              1, true),
        check(Random_Answers, G::Order, "Отговорите в случаен ред",
              "Отговорите се показват разбъркани, в един и същ ред за всички въпроси на опита.", 1,
              true),
        spin(Start_Question, G::Order, "Започване от въпрос №",
             "Число над 1 подрежда въпросите един след друг от този въпрос нататък и отменя "
             "случайния ред; 1 оставя обичайното начало.",
             1, kMaxQuestions, 1),
        check(Allow_Return, G::Order, "Връщане към предишни въпроси",
              "Ученикът може да се върне назад и да поправи отговор; без това го питат, преди да "
              "остави въпрос без отговор.",
              1),
        check(Allow_Skip, G::Order, "Продължаване без отговор",
              "Ученикът може да мине към следващия въпрос, без да отговори, а при изтекло време "
              "за въпроса програмата му предлага следващия.",
              0),
        check(End_At_Mandatory, G::Order, "Край при задължителния брой въпроси",
              "Когато връщането назад е забранено, тестът свършва сам, щом ученикът стигне "
              "задължителния брой въпроси.",
              0),

        // Helps and explanations.
        check(Training_Mode, G::Helps, "Обучителен режим (бутон „Обясни“)",
              "Бутонът „Обясни“ показва разяснението и картинката към въпроса, а ако ученикът "
              "продължи, без да ги е видял, програмата го пита.",
              0),
        check(Show_Correct, G::Helps, "Показване на верния отговор",
              "След „Обясни“ верният отговор се показва в получер, а избраният от ученика е "
              "подчертан.",
              0),
        check(Reveal_Effects, G::Helps, "Постепенно появяване на картинките",
              "Картинката към обяснението се открива клетка по клетка с един от 66 ефекта, "
              "вместо да се покаже веднага.",
              0),
        check(Supplementary_Help, G::Helps, "Допълнителни текстове и бутон „Помощ“",
              "Ученикът вижда допълнителните текстове към въпросите и бутона „Помощ“, а "
              "резултатите се добавят към файла; без това файлът с резултати се изтрива при "
              "всяко стартиране.",
              1),
        check(Hint_Button, G::Helps, "Бутон „?“, който маха грешен отговор",
              "Показва бутона „?“, който маха един грешен отговор от въпроса срещу част от "
              "точките му.",
              0),
        spin(Hint_Penalty_Percent, G::Helps, "Цена на бутона „?“",
             "С толкова процента по-малко точки носи верен отговор, даден след помощта на "
             "бутона „?“.",
             0, 100, 50, " %"),

        // Time limits, the clock and pace holds.
        spin(Test_Minutes, G::Time, "Време за целия тест",
             "Когато времето изтече, тестът свършва и резултатите се записват; 0 значи без "
             "ограничение.",
             0, kMaxMinutes, 0, " мин", "без ограничение"),
        spin(Question_Minutes, G::Time, "Време за един въпрос",
             "След толкова минути на един въпрос програмата предлага следващия, ако е "
             "разрешено продължаване без отговор; 0 значи без ограничение.",
             0, kMaxMinutes, 0, " мин", "без ограничение"),
        check(Show_Clock, G::Time, "Часовник",
              "Ученикът вижда секундите на въпроса или на теста спрямо ограничението.", 1),
        choice(Countdown_Clock, G::Time, "Часовникът показва",
               "Дали часовникът брои изминалите секунди до ограничението, или оставащите.", {0, 1},
               0),
        check(Show_Time_Bar, G::Time, "Лента на времето",
              "Лентата вляво намалява всяка секунда и показва колко време остава за въпроса или "
              "за теста.",
              1),
        check(Penalty_Holds, G::Time, "Наказателно задържане при бързане",
              "На всеки пети въпрос бутонът за следващ въпрос изчаква, докато опитът е траял "
              "средно поне зададените секунди на въпрос.",
              0),
        spin(Penalty_Seconds, G::Time, "Секунди на въпрос при задържане",
             "Колко секунди средно на въпрос изисква наказателното задържане, преди ученикът да "
             "продължи.",
             0, kMaxPenaltySeconds, 0, " s"),

        // The results file and the student's registration.
        choice(Results_Format, G::Results, "Резултатите се записват",
               "Дали и в какъв вид се записват резултатите: със запетаи (.CSV) или с табулации "
               "(.TXT) за електронна таблица.",
               {0, 1, 2, 3, 4}, 1),
        spin(Results_File_Number, G::Results, "Номер в името на файла",
             "Номерът, който влиза в името на файла с резултатите след кодовото име на теста.",
             kMinQ, kMaxQ, 1),
        choice(Repeat_Window, G::Results, "Нов опит",
               "Колко време след последния записан резултат програмата отказва нов опит на "
               "същия тест на този компютър.",
               {0, 1, 2, 3, 4, 5, 6}, 0),
        check(Require_Registration, G::Results, "Задължителни име, клас и номер",
              "Тестът започва само след като ученикът въведе име, клас и номер; иначе празно име "
              "се записва като „Анонимен“.",
              1),

        // What the student sees of the grading.
        check(Allow_Evaluate, G::Grading, "Бутон „Оцени“",
              "Ученикът може да види процента и оценката си до момента, а отговорените въпроси "
              "се заключват.",
              0),
        spin(Mandatory_Count, G::Grading, "Задължителен брой въпроси",
             "Оценка се показва едва след толкова въпроса и опитът се оценява върху поне толкова "
             "въпроса (най-малко 5, най-много колкото има тестът).",
             5, kMaxQuestions, 5),
        check(Progress_Strip, G::Grading, "Лента на напредъка",
              "Лентата вдясно показва в бяло оставащите въпроси, в зелено верните и в червено "
              "грешните отговори.",
              1),
        check(Show_Weight, G::Grading, "Тежест на въпроса в подсказка",
              "Когато ученикът задържи мишката над въпроса, вижда тежестта му при оценяване.", 0),

        // What the window looks like.
        check(Colour_Menu, G::Appearance, "Меню „Цвят/шрифт“",
              "Ученикът може сам да смени цветовете и шрифта на прозореца до края на опита.", 1),
        choice(Answer_Label_Style, G::Appearance, "Означение на отговорите",
               "Знакът пред всеки отговор: цифри, латински или кирилски букви, римски числа или "
               "нищо.",
               {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 8),
    };

    // One placeholder per setting number, S0..S69, each an unrestricted spin box described as kept
    // in the file but unused.
    QVector<SettingInfo> all(ConfigSource::kSettingCount);
    for (int k = 0; k < all.size(); ++k) {
        all[k] = spin(k, SettingGroup::Other, "", "", kMinQ, kMaxQ, 0);
        all[k].label = QStringLiteral("Настройка S%1").arg(k);
        // Placeholders keep number order within the "Other" group.
        all[k].formOrder = k;
        all[k].toolTip =
            QStringLiteral("Програмата не използва тази настройка; файлът само я пази.");
    }
    // Each named entry replaces the placeholder at its own number; if two named entries shared a
    // number, the later one would win.
    for (int i = 0; i < named.size(); ++i) {
        named[i].formOrder = i;
        all[named[i].number] = std::move(named[i]);
    }
    // Names and choice labels are filled last so that they apply equally to named entries and
    // placeholders; placeholders have no choices to relabel.
    for (SettingInfo& s : all) {
        s.name = settingName(s.number);
        // The value stays the same; only the empty label from choice() is replaced by "value —
        // meaning".
        for (SettingChoice& c : s.choices)
            c = choiceFor(s.number, c.value);
    }
    return all;
}

} // namespace

const QVector<SettingInfo>& settingsCatalogue() {
    // The catalogue is built on the first call and reused by every later call; C++ guarantees the
    // static is initialised once even when first called from several threads.
    static const QVector<SettingInfo> catalogue = buildCatalogue();
    return catalogue;
}

const SettingInfo& settingInfo(int k) {
    // k must lie in 0..kSettingCount−1, one entry per setting number.
    return settingsCatalogue().at(k);
}

QString settingGroupTitle(SettingGroup group) {
    switch (group) {
    case SettingGroup::Order:
        return QStringLiteral("Ред на въпросите");
    case SettingGroup::Helps:
        return QStringLiteral("Помощ и обяснения");
    case SettingGroup::Time:
        return QStringLiteral("Време и задържане");
    case SettingGroup::Results:
        return QStringLiteral("Резултати");
    case SettingGroup::Grading:
        return QStringLiteral("Оценяване");
    case SettingGroup::Appearance:
        return QStringLiteral("Изглед");
    case SettingGroup::Other:
        return QStringLiteral("Други");
    }
    // Reached only by a value outside the enumerators, which gets an empty title.
    return QString();
}

bool settingIsOn(int k, qint16 value) {
    // Example: Random_Order has onWhenNotZero, so −1 counts as on; for a check without it, −1
    // counts as off.
    return settingInfo(k).onWhenNotZero ? value != 0 : value >= 1;
}

SettingChoice choiceFor(int k, qint16 value) {
    // Example: choiceFor(Results_Format, 2) gives "2 — със запетаи, файл .CSV".
    return SettingChoice{value, QStringLiteral("%1 — %2").arg(value).arg(choiceMeaning(k, value))};
}

QVector<GradeEntry> defaultGrades() {
    // Minimum percentages rise from 30 to 85, matching the "lowest first" order the header
    // promises.
    return {
        GradeEntry{30, QStringLiteral("Среден (3.00)")},
        GradeEntry{50, QStringLiteral("Добър (4.00)")},
        GradeEntry{70, QStringLiteral("Много добър (5.00)")},
        GradeEntry{85, QStringLiteral("Отличен (6.00)")},
    };
}

QString durationText(qint64 seconds) {
    constexpr qint64 kMinute = 60;
    constexpr qint64 kHour = 60 * kMinute;
    constexpr qint64 kDay = 24 * kHour;
    constexpr qint64 kWeek = 7 * kDay;
    // Weeks are used only below four weeks, so 604800 s gives "1 седмица" while 28 days gives "28
    // дни".
    if (seconds > 0 && seconds % kWeek == 0 && seconds < 4 * kWeek)
        return plural(seconds / kWeek, "седмица", "седмици");
    if (seconds > 0 && seconds % kDay == 0)
        return plural(seconds / kDay, "ден", "дни");
    // Example: 10800 s gives "3 часа", while 5400 s is not a whole number of hours and falls
    // through to "90 минути".
    if (seconds > 0 && seconds % kHour == 0)
        return plural(seconds / kHour, "час", "часа");
    if (seconds > 0 && seconds % kMinute == 0)
        return plural(seconds / kMinute, "минута", "минути");
    // Zero, negative counts and seconds that are not whole minutes end here, so 0 gives "0
    // секунди".
    return plural(seconds, "секунда", "секунди");
}

} // namespace orvanta
