/*
 * Holds the configuration being edited in the tool: a ConfigSource with settings, code name,
 * version and grade table, the remarks made when a file was loaded, a modified flag, and the known
 * bank it is checked against. load fills the source and the remarks. Each setter changes one
 * field, drops the remarks about that field through forget, and calls touch. The *Notes methods
 * build the messages shown beside each field on demand, merging fresh checks with the remarks
 * still standing. saveProblems collects every Error-level note, fileBytes refuses to write while
 * any exist, and the *Text methods describe how the program will behave with the current settings.
 */
#include "config/config_form.h"

#include "bank/test_bank.h"
#include "config/config_codec.h"
#include "config/config_reader.h"
#include "config/results_format.h"
#include "config/settings_catalogue.h"

#include <QDir>

namespace orvanta {

using Level = FormNote::Level;
using Subject = ConfigRemark::Subject;

namespace {

// The pace hold multiplies the seconds by the highest position reached, at most 70.
constexpr int kMaxPositions = 70;
// The mandatory count is taken into a byte before it is compared with the bank's size.
constexpr int kByte = 255;
// Mandatory counts below this are raised to it, and settingNotes reports that.
constexpr int kLowestMandatory = 5;

// Capitalises reasons from textRecordProblem and gradeProblem so they read as sentences; empty
// text is returned unchanged.
QString sentence(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Notes are deduplicated by text alone, so when two notes share a text the first one's level is
// kept and the later one is dropped even if it is more severe.
void add(FormNotes& notes, Level level, const QString& text) {
    const FormNote note{level, text};
    for (const FormNote& n : notes) {
        if (n.text == text)
            return;
    }
    notes.append(note);
}

void addAll(FormNotes& notes, const FormNotes& more) {
    for (const FormNote& n : more)
        add(notes, n.level, n.text);
}

QString yesNo(bool on) {
    return on ? QStringLiteral("„да“") : QStringLiteral("„не“");
}

} // namespace

KnownBank knownBankOf(const TestBank& bank) {
    return KnownBank{bank.codeName(), bank.testTitle(), bank.questionCount()};
}

// Relies on Level values being ordered by severity: the result is true when any note is at or
// above the given level.
bool hasLevel(const FormNotes& notes, FormNote::Level level) {
    for (const FormNote& n : notes) {
        if (n.level >= level)
            return true;
    }
    return false;
}

ConfigForm::ConfigForm() {
    startNew();
}

// Every catalogue setting gets its default and the grade table gets the default grades. The code
// name is taken from m_bank, which startNew leaves as it is. A fresh form has no remarks and
// counts as unmodified.
void ConfigForm::startNew() {
    m_source = ConfigSource{};
    for (const SettingInfo& s : settingsCatalogue())
        m_source.settings[s.number] = s.defaultValue;
    m_source.grades = defaultGrades();
    m_source.codeName = m_bank.codeName;
    m_remarks.clear();
    m_modified = false;
}

// The loaded source matches the bytes it came from, so the form starts unmodified while keeping
// the reader's remarks.
void ConfigForm::load(QByteArrayView bytes) {
    ConfigFileDescription d = describeConfigFileInDetail(bytes);
    m_source = std::move(d.source);
    m_remarks = std::move(d.remarks);
    m_modified = false;
}

// Remarks describe the previous source, so they are all dropped, and the form counts as modified
// because nothing on disk matches it yet.
void ConfigForm::setSource(const ConfigSource& source) {
    m_source = source;
    m_remarks.clear();
    m_modified = true;
}

void ConfigForm::setSetting(int k, qint16 value) {
    // An unchanged value leaves the remarks and the modified flag alone, so re-entering the same
    // value keeps the load remarks. The other setters follow the same pattern.
    if (m_source.settings.at(k) == value)
        return;
    m_source.settings[k] = value;
    forget(Subject::Setting, k);
    touch();
}

void ConfigForm::setCodeName(const QString& text) {
    if (m_source.codeName == text)
        return;
    m_source.codeName = text;
    forget(Subject::CodeName, -1);
    touch();
}

void ConfigForm::setVersion(const QString& text) {
    if (m_source.version == text)
        return;
    m_source.version = text;
    forget(Subject::Version, -1);
    touch();
}

void ConfigForm::setGradeMinimum(int row, int minPercent) {
    GradeEntry& g = m_source.grades[row];
    if (g.minPercent == minPercent)
        return;
    // The stored minimum is held to a byte, so 300 is stored as 255.
    g.minPercent = quint8(std::clamp(minPercent, 0, 255));
    forget(Subject::Grade, row);
    touch();
}

void ConfigForm::setGradeWording(int row, const QString& wording) {
    GradeEntry& g = m_source.grades[row];
    if (g.wording == wording)
        return;
    g.wording = wording;
    forget(Subject::Grade, row);
    touch();
}

std::optional<int> ConfigForm::insertGrade(int row, const GradeEntry& entry) {
    // The file has room for exactly kGradeRecordCount grade records (71..83, that is 13), so a
    // fourteenth row is refused and nothing is returned.
    if (m_source.grades.size() >= configfile::kGradeRecordCount)
        return std::nullopt;
    row = std::clamp(row, 0, int(m_source.grades.size()));
    m_source.grades.insert(row, entry);
    // Remarks on the inserted row and on rows after it move down by one so they stay with their
    // grades. The returned row is the position after clamping.
    for (ConfigRemark& r : m_remarks) {
        if (r.subject == Subject::Grade && r.gradeRow >= row)
            ++r.gradeRow;
    }
    touch();
    return row;
}

void ConfigForm::removeGrade(int row) {
    if (row < 0 || row >= m_source.grades.size())
        return;
    m_source.grades.removeAt(row);
    // The removed row's remarks are dropped before the later ones move up. In the other order, the
    // next row's remarks would land on this index and be deleted.
    forget(Subject::Grade, row);
    for (ConfigRemark& r : m_remarks) {
        if (r.subject == Subject::Grade && r.gradeRow > row)
            --r.gradeRow;
    }
    touch();
}

int ConfigForm::suggestedMinimum(int row) const {
    const int below =
        row > 0 && row <= m_source.grades.size() ? m_source.grades[row - 1].minPercent : -1;
    const int above = row < m_source.grades.size() ? m_source.grades[row].minPercent : 100;
    // Picks a value midway between the neighbours, at least one above the row below. For example,
    // inserting between 50 and 70 gives 50 + 10 = 60, and row 0 of an empty table gives −1 + 50 =
    // 49. The result is held to 0..99.
    return std::clamp(below + std::max(1, (above - below) / 2), 0, 99);
}

// Settings are matched by number and grades by row. For any other subject, every remark of that
// subject goes.
void ConfigForm::forget(Subject subject, int index) {
    m_remarks.removeIf([&](const ConfigRemark& r) {
        if (r.subject != subject)
            return false;
        if (subject == Subject::Setting)
            return r.setting == index;
        if (subject == Subject::Grade)
            return r.gradeRow == index;
        return true;
    });
}

// Remarks echoing file lines are left out. The test i == 0 refers to the position in the whole
// remark list, so only the very first remark, the file summary, is shown as Info.
FormNotes ConfigForm::remarksOn(Subject subject, int index) const {
    FormNotes notes;
    for (int i = 0; i < m_remarks.size(); ++i) {
        const ConfigRemark& r = m_remarks[i];
        if (r.subject != subject || r.lineEcho)
            continue;
        if (subject == Subject::Setting && r.setting != index)
            continue;
        if (subject == Subject::Grade && r.gradeRow != index)
            continue;
        // The first remark sums the file up; the rest say what is amiss.
        add(notes, i == 0 ? Level::Info : Level::Warning, r.text);
    }
    return notes;
}

FormNotes ConfigForm::fileNotes() const {
    FormNotes notes = remarksOn(Subject::File, -1);
    addAll(notes, remarksOn(Subject::TextRecord, -1));
    return notes;
}

// The checks run as a chain: empty, not encodable, then matching the known bank. The bank mismatch
// warning and the load remarks are added independently of that chain.
FormNotes ConfigForm::codeNameNotes() const {
    FormNotes notes;
    const QString& code = m_source.codeName;
    if (code.isEmpty())
        add(notes, Level::Error, QStringLiteral("Кодовото име на теста е празно."));
    else if (const QString why = textRecordProblem(code); !why.isEmpty())
        add(notes, Level::Error, sentence(why) + u'.');
    else if (m_bank.isKnown() && code.toUpper() == m_bank.codeName)
        add(notes, Level::Good,
            QStringLiteral("Съвпада с теста „%1“ (%2 въпроса).")
                .arg(m_bank.title)
                .arg(m_bank.questionCount));
    if (const QString mismatch = bankMismatch(); !mismatch.isEmpty())
        add(notes, Level::Warning, mismatch);
    addAll(notes, remarksOn(Subject::CodeName, -1));
    return notes;
}

QString ConfigForm::bankMismatch() const {
    const QString& code = m_source.codeName;
    // The program compares the code name in capitals, and the known bank's code name is already
    // upper-cased by TestBank::codeName. No message is given while no bank is known.
    if (!m_bank.isKnown() || code.isEmpty() || code.toUpper() == m_bank.codeName)
        return QString();
    return QStringLiteral("Познатият тест „%1“ е с кодово име %2: програмата с него ще откаже "
                          "този файл (съобщение 54).")
        .arg(m_bank.title, m_bank.codeName);
}

FormNotes ConfigForm::versionNotes() const {
    FormNotes notes;
    const QString& version = m_source.version;
    // An encoding problem takes priority. Otherwise, any version other than exactly kVersion is an
    // Error because the program stops on it.
    if (const QString why = textRecordProblem(version); !why.isEmpty())
        add(notes, Level::Error, sentence(why) + u'.');
    else if (version != QStringView(configfile::kVersion))
        add(notes, Level::Error,
            QStringLiteral("ВНИМАНИЕ: програмата приема само версия %1 и спира с този файл "
                           "(съобщение 58).")
                .arg(QStringView(configfile::kVersion)));
    addAll(notes, remarksOn(Subject::Version, -1));
    return notes;
}

FormNotes ConfigForm::settingNotes(int k) const {
    FormNotes notes;
    const SettingInfo& info = settingInfo(k);
    const qint16 v = setting(k);
    const SettingLimits limits = settingLimits(k);
    const bool withinFile = v >= limits.low && v <= limits.high;
    // Catalogue notes become Errors when the value lies outside the limits the file format allows.
    // That makes an out-of-range value block saving through saveProblems.
    for (const QString& n : settingValueNotes(k, v))
        add(notes, withinFile ? Level::Info : Level::Error, n);

    const int n = m_bank.questionCount;
    const auto& s = m_source.settings;
    switch (info.kind) {
    case SettingKind::Check:
        if (v != 0 && v != 1)
            add(notes, Level::Info,
                QStringLiteral("Във файла стойността е %1; програмата я чете като %2.")
                    .arg(v)
                    .arg(yesNo(settingIsOn(k, v))));
        break;
    case SettingKind::Choice: {
        const bool listed = std::any_of(info.choices.begin(), info.choices.end(),
                                        [&](const SettingChoice& c) { return c.value == v; });
        if (!listed && withinFile)
            add(notes, Level::Info,
                QStringLiteral("Стойността %1 не е от изброените; програмата я чете така: %2.")
                    .arg(v)
                    .arg(choiceFor(k, v).label.section(QStringLiteral(" — "), 1)));
        break;
    }
    case SettingKind::Spin:
        break;
    }

    switch (k) {
    case Start_Question:
        // Example: start 75 with 70 questions gives (74 % 70) + 1 = 5.
        if (v > 1 && n > 0 && v > n)
            add(notes, Level::Info,
                QStringLiteral("Тестът има %1 въпроса: редът започва от въпрос %2.")
                    .arg(n)
                    .arg((v - 1) % n + 1));
        if (v > 1 && s[Random_Order] != 0)
            add(notes, Level::Info,
                QStringLiteral("Въпросите вървят един след друг; случайният ред не действа."));
        break;
    case Mandatory_Count:
        // The byte overflow is checked before the lower and upper bounds because it makes the
        // other two comparisons meaningless.
        if (v > kByte)
            add(notes, Level::Warning,
                QStringLiteral("Програмата пази този брой в един байт: стойност над %1 не се "
                               "побира.")
                    .arg(kByte));
        else if (v < kLowestMandatory)
            add(notes, Level::Info, QStringLiteral("Програмата взема %1.").arg(kLowestMandatory));
        else if (n > 0 && v > n)
            add(notes, Level::Info,
                QStringLiteral("Тестът има %1 въпроса; програмата взема %1.").arg(n));
        break;
    case End_At_Mandatory:
        if (v >= 1 && s[Allow_Return] >= 1)
            add(notes, Level::Info,
                QStringLiteral("Не действа, докато е разрешено връщането към предишни въпроси."));
        break;
    case Reveal_Effects:
        if (v >= 1 && s[Training_Mode] < 1)
            add(notes, Level::Info, QStringLiteral("Действа само в обучителен режим."));
        break;
    case Hint_Penalty_Percent:
        if (v > 100)
            add(notes, Level::Warning,
                QStringLiteral("Над 100 % верен отговор с помощта на „?“ носи отрицателни "
                               "точки."));
        else if (v < 0)
            add(notes, Level::Warning,
                QStringLiteral("Под 0 % верен отговор с помощта на „?“ носи повече точки от "
                               "теглото си."));
        break;
    case Question_Minutes:
    case Test_Minutes:
        if (v < 0)
            add(notes, Level::Info, QStringLiteral("Отрицателно число значи без ограничение."));
        break;
    case Penalty_Seconds:
        // With 70 positions this fires from 469 seconds on, since 469 × 70 = 32830, while 468 × 70
        // = 32760 still fits.
        if (qint64(v) * kMaxPositions > std::numeric_limits<qint16>::max())
            add(notes, Level::Warning,
                QStringLiteral("При %1 въпроса задържането надхвърля 32767 секунди и "
                               "програмата не може да го пресметне.")
                    .arg(kMaxPositions));
        if (v < 1 && s[Penalty_Holds] >= 1)
            add(notes, Level::Warning,
                QStringLiteral("При 0 секунди наказателното задържане не спира никого."));
        break;
    case Repeat_Window:
        // Cross-checks are made only when the window is positive, because a zero or negative
        // window imposes no lock.
        if (ConfigReader::repeatWindowSeconds(v) > 0) {
            if (s[Results_Format] < 1)
                add(notes, Level::Info,
                    QStringLiteral("Не действа, защото резултати не се записват."));
            else if (s[Supplementary_Help] == 0)
                add(notes, Level::Warning,
                    QStringLiteral("Не действа: без допълнителната помощ файлът с резултатите "
                                   "се изтрива при стартиране, преди да се провери."));
        }
        break;
    default:
        break;
    }
    // The generic range warning is a fallback: it is given only for Spin settings outside the
    // Other group and only when no other note was raised. For example, a value of 500 against
    // 0..100 gives this warning.
    if (info.kind == SettingKind::Spin && info.group != SettingGroup::Other && notes.isEmpty() &&
        (v < info.minimum || v > info.maximum))
        add(notes, Level::Warning,
            QStringLiteral("Стойността %1 е извън %2..%3, които програмата използва.")
                .arg(v)
                .arg(info.minimum)
                .arg(info.maximum));
    // Load remarks for this setting come last, after the fresh checks.
    addAll(notes, remarksOn(Subject::Setting, k));
    return notes;
}

FormNotes ConfigForm::gradeRowNotes(int row) const {
    FormNotes notes;
    const GradeEntry& g = m_source.grades.at(row);
    if (const QString why = gradeProblem(g.minPercent, g.wording); !why.isEmpty())
        add(notes, Level::Error, sentence(why) + u'.');
    // Minima must rise strictly from row to row, so a minimum equal to the row above is an Error.
    if (row > 0 && g.minPercent <= m_source.grades[row - 1].minPercent)
        add(notes, Level::Error,
            QStringLiteral("Минималният процент трябва да е над %1 %, минимума на оценката под "
                           "нея.")
                .arg(m_source.grades[row - 1].minPercent));
    if (row == 0 && g.minPercent == 0)
        add(notes, Level::Warning,
            QStringLiteral("С минимум 0 % оценката „Слаб (2.00)“ не се дава никога."));
    addAll(notes, remarksOn(Subject::Grade, row));
    return notes;
}

FormNotes ConfigForm::gradeTableNotes() const {
    FormNotes notes;
    if (m_source.grades.isEmpty())
        add(notes, Level::Warning, QStringLiteral("Без оценки всеки опит получава „Слаб (2.00)“."));
    // insertGrade refuses a fourteenth row, but setSource or load can still bring in a longer
    // table, and this Error blocks saving it.
    if (m_source.grades.size() > configfile::kGradeRecordCount)
        add(notes, Level::Error,
            QStringLiteral("Оценките са %1, а се побират най-много %2.")
                .arg(m_source.grades.size())
                .arg(configfile::kGradeRecordCount));
    addAll(notes, remarksOn(Subject::Grade, -1));
    return notes;
}

QString ConfigForm::expectedFileName() const {
    return m_source.codeName.toUpper() + QStringLiteral(".CFG");
}

FormNotes ConfigForm::fileNameNotes(const QString& fileName) const {
    FormNotes notes;
    // Without a code name there is no expected file name to compare against.
    if (m_source.codeName.isEmpty())
        return notes;
    const QString expected = QDir::toNativeSeparators(QStringLiteral("TEST/") + expectedFileName());
    // The program builds the name from the code name in capitals; only Windows finds the file
    // under another letter case.
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // An empty file name, meaning not yet saved, is treated as matching and only reports where the
    // program will look.
    if (fileName.isEmpty() || fileName.compare(expectedFileName(), cs) == 0)
        add(notes, Level::Info, QStringLiteral("Програмата чете този файл от %1.").arg(expected));
    else
        add(notes, Level::Warning,
            QStringLiteral("Програмата търси %1, а този файл се казва %2: преименувайте го при "
                           "копирането.")
                .arg(expected, fileName));
    return notes;
}

QStringList ConfigForm::saveProblems() const {
    QStringList problems;
    // Only Error notes block saving. Each is prefixed with the label of the field it belongs to so
    // the joined list can be read on its own.
    auto collect = [&](const QString& what, const FormNotes& notes) {
        for (const FormNote& n : notes) {
            if (n.level == Level::Error)
                problems << what + QStringLiteral(": ") + n.text;
        }
    };
    collect(QStringLiteral("Кодово име"), codeNameNotes());
    collect(QStringLiteral("Версия"), versionNotes());
    for (const SettingInfo& s : settingsCatalogue())
        collect(s.label, settingNotes(s.number));
    collect(QStringLiteral("Оценки"), gradeTableNotes());
    for (int row = 0; row < m_source.grades.size(); ++row)
        collect(QStringLiteral("Оценка %1").arg(row + 1), gradeRowNotes(row));
    return problems;
}

std::optional<QByteArray> ConfigForm::fileBytes(QString* why) const {
    const QStringList problems = saveProblems();
    if (!problems.isEmpty()) {
        // The problems go into why one per line. When there are none, writeConfigFile decides and
        // may still fail with its own reason.
        if (why)
            *why = problems.join(u'\n');
        return std::nullopt;
    }
    return writeConfigFile(m_source, why);
}

QString ConfigForm::resultsFileText() const {
    const auto& s = m_source.settings;
    if (s[Results_Format] < 1)
        return QStringLiteral("Резултати не се записват");
    // A placeholder stands in for the code name so the name pattern can be shown before a code
    // name is entered.
    const QString code =
        m_source.codeName.isEmpty() ? QStringLiteral("(кодово име)") : m_source.codeName.toUpper();
    const QString name =
        code + resultsNumberText(s[Results_File_Number]) + resultsExtension(s[Results_Format]);
    return QStringLiteral("Резултатите се записват в %1")
        .arg(QDir::toNativeSeparators(QStringLiteral("TEST/") + name));
}

QString ConfigForm::resultsKeepingText() const {
    const auto& s = m_source.settings;
    if (s[Results_Format] < 1)
        return QString();
    // With supplementary help off, the program deletes the results file at every start, so only
    // the latest attempt is kept.
    if (s[Supplementary_Help] == 0)
        return QStringLiteral("Файлът се изтрива при всяко ново стартиране на теста и пази само "
                              "последния опит (допълнителната помощ е изключена)");
    return QStringLiteral("Всеки опит се добавя в края на файла");
}

QString ConfigForm::repeatLockText() const {
    const auto& s = m_source.settings;
    const qint64 window = ConfigReader::repeatWindowSeconds(s[Repeat_Window]);
    // The lock needs both a positive window and a results file, and it is also void when the file
    // is deleted at start.
    if (window <= 0 || s[Results_Format] < 1)
        return QStringLiteral("Без ограничение за нов опит");
    if (s[Supplementary_Help] == 0)
        return QStringLiteral("Без ограничение за нов опит: файлът с резултатите се изтрива при "
                              "стартиране, преди забраната да се провери");
    return QStringLiteral("Нов опит се разрешава %1 след последния").arg(durationText(window));
}

QString ConfigForm::timeLimitText() const {
    const auto& s = m_source.settings;
    // A whole-test limit takes precedence over a per-question limit. The per-question wording
    // depends on whether skipping is allowed.
    if (s[Test_Minutes] > 0)
        return QStringLiteral("Тестът свършва сам след %1 мин").arg(s[Test_Minutes]);
    if (s[Question_Minutes] > 0)
        return s[Allow_Skip] >= 1
                   ? QStringLiteral("След %1 мин на въпрос програмата предлага следващия")
                         .arg(s[Question_Minutes])
                   : QStringLiteral("Часовникът мери по %1 мин на въпрос, без да подканя")
                         .arg(s[Question_Minutes]);
    return QStringLiteral("Без ограничение на времето");
}

} // namespace orvanta
