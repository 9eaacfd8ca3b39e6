/*
 * Builds the settings tab: a section list on the left switches a stack of scrollable pages. The
 * first page holds the code name, version and file; each following page holds one setting group
 * with its SettingField controls and, for some groups, explanations or the grade table editor. All
 * values live in m_form. Edits flow from the controls into m_form, then changed() refreshes the
 * notes and emits documentChanged, which tellSession passes on to the session. Opening, saving and
 * importing replace or reload m_form and call refreshAll, which pushes the values back to the
 * controls with their signals blocked and then refreshes the notes.
 */
#include "settings_tab.h"

#include "config/config_ini.h"
#include "config/settings_catalogue.h"
#include "desk/desk_session.h"
#include "desk_dialogs.h"
#include "grade_table_editor.h"
#include "mnemonics.h"
#include "notes_label.h"
#include "platform/file_problem.h"
#include "platform/test_folder.h"
#include "platform/whole_file.h"
#include "remembered_folders.h"
#include "setting_field.h"
#include "text/count_words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QStyle>
#include <algorithm>

namespace orvanta {

namespace {

// Far more than any configuration file; a bigger file is something else chosen by mistake.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;
// Kinds passed to rememberFolder and rememberedFolder, so the last folder used for configuration
// files and the one used for INI files are kept apart.
const QString kConfigKind = QStringLiteral("config");
const QString kIniKind = QStringLiteral("ini");

// A wrapped, selectable label for text that the form derives from the current values.
QLabel* explanation(const QString& objectName) {
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// An empty text hides the label, so an explanation the form has nothing for takes no room; the
// accessible name follows the text.
void setExplanation(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
    label->setVisible(!text.isEmpty());
}

// Counts the notes at Warning level or above, so errors are counted as well.
int warnings(const FormNotes& notes) {
    return int(std::count_if(notes.begin(), notes.end(), [](const FormNote& n) {
        return n.level >= FormNote::Level::Warning;
    }));
}

} // namespace

SettingsTab::SettingsTab(DeskDialogs& dialogs, DeskSession& session, QWidget* parent)
    : DeskTab(dialogs, parent), m_session(session), m_testFolder(platform::testFolder()) {
    setObjectName(QStringLiteral("settingsTab"));
    // m_fields is indexed by setting number, sized so that every number below kSettingCount is a
    // valid index.
    m_fields.resize(ConfigSource::kSettingCount);

    // taken starts with the window's own mnemonics so that labels do not reuse them. Each build
    // method receives its own copy, so letters chosen on one page are not reserved for the next;
    // the stacked widget shows only one page at a time.
    QString taken = kWindowMnemonics;
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* sectionsLabel = new QLabel(withMnemonic(QStringLiteral("Раздели"), taken));
    m_sections = new QListWidget;
    m_sections->setObjectName(QStringLiteral("sections"));
    m_sections->setAccessibleName(QStringLiteral("Раздели"));
    m_sections->setFixedWidth(240);
    m_sections->setIconSize(QSize(16, 16));
    m_sections->setWordWrap(true);
    m_sections->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sectionsLabel->setBuddy(m_sections);
    left->addWidget(sectionsLabel);
    left->addWidget(m_sections);
    layout->addLayout(left);
    m_pages = new QStackedWidget;
    layout->addWidget(m_pages, 1);

    // The order must match m_sectionGroups. The test page is section 0, and each group page
    // appends its group, which is why sectionOf adds 1 to the group's index.
    buildTestPage(taken);
    for (SettingGroup group : kSettingGroups)
        buildGroupPage(group, taken);

    connect(m_sections, &QListWidget::currentRowChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // Alt+1 to Alt+9 reach the first nine sections; any sections beyond nine have no shortcut.
    for (int i = 0; i < sectionCount() && i < 9; ++i) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), this);
        connect(shortcut, &QShortcut::activated, this, [this, i] {
            showSection(i);
            m_sections->setFocus();
        });
        m_sections->item(i)->setToolTip(QStringLiteral("Alt+%1").arg(i + 1));
    }
    m_sections->setCurrentRow(0);

    // knowBank runs once now and again each time the session adds a bank, so the code name is
    // checked against the latest one.
    connect(&session, &DeskSession::bankAdded, this, &SettingsTab::knowBank);
    connect(this, &DeskTab::documentChanged, this, &SettingsTab::tellSession);
    knowBank();
}

void SettingsTab::buildTestPage(QString taken) {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* intro = new QLabel(
        QStringLiteral("Конфигурационният файл казва на програмата на ученика как да проведе "
                       "теста. Тя го чете при всяко стартиране от папката TEST, под името на "
                       "кодовото име на теста с окончание .CFG."));
    intro->setWordWrap(true);
    v->addWidget(intro);

    auto* form = new QFormLayout;
    m_codeName = new QLineEdit;
    m_codeName->setObjectName(QStringLiteral("codeName"));
    m_codeName->setAccessibleName(QStringLiteral("Кодово име на теста"));
    m_codeName->setToolTip(QStringLiteral("Кодовото име на тестовата банка; програмата отказва "
                                          "файл с друго кодово име (съобщение 54)."));
    auto* codeLabel = new QLabel(withMnemonic(QStringLiteral("Кодово име на теста"), taken));
    codeLabel->setBuddy(m_codeName);
    form->addRow(codeLabel, m_codeName);
    m_codeNameNotes = new NotesLabel;
    m_codeNameNotes->setObjectName(QStringLiteral("codeName_notes"));
    form->addRow(m_codeNameNotes);

    m_version = new QLineEdit;
    m_version->setObjectName(QStringLiteral("version"));
    m_version->setAccessibleName(QStringLiteral("Версия"));
    m_version->setToolTip(QStringLiteral("Версията на програмата, за която е файлът; тя приема "
                                         "само своята."));
    auto* versionLabel = new QLabel(withMnemonic(QStringLiteral("Версия"), taken));
    versionLabel->setBuddy(m_version);
    form->addRow(versionLabel, m_version);
    m_versionNotes = new NotesLabel;
    m_versionNotes->setObjectName(QStringLiteral("version_notes"));
    form->addRow(m_versionNotes);

    m_fileName = explanation(QStringLiteral("fileName"));
    form->addRow(new QLabel(QStringLiteral("Файл")), m_fileName);
    m_fileNameNotes = new NotesLabel;
    m_fileNameNotes->setObjectName(QStringLiteral("fileName_notes"));
    form->addRow(m_fileNameNotes);
    v->addLayout(form);

    m_fileNotes = new NotesLabel;
    m_fileNotes->setObjectName(QStringLiteral("file_notes"));
    v->addWidget(m_fileNotes);

    auto* summaryBox = new QGroupBox(QStringLiteral("Накратко"));
    auto* summaryLayout = new QVBoxLayout(summaryBox);
    m_summary = explanation(QStringLiteral("summary"));
    summaryLayout->addWidget(m_summary);
    v->addWidget(summaryBox);
    v->addStretch();

    // textEdited fires only for the teacher's typing, not for setText, so refreshAll writing the
    // field does not feed back into the form.
    connect(m_codeName, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_form.setCodeName(text);
        changed();
    });
    connect(m_version, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_form.setVersion(text);
        changed();
    });
    addPage(QStringLiteral("Тест и файл"), page);
}

void SettingsTab::buildGroupPage(SettingGroup group, QString taken) {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    if (group == SettingGroup::Other) {
        auto* intro = new QLabel(QStringLiteral(
            "Програмата не използва тези настройки. Файлът ги пази такива, каквито са, за да "
            "не се загуби нищо при записване."));
        intro->setWordWrap(true);
        v->addWidget(intro);
    }
    QVector<const SettingInfo*> infos;
    for (const SettingInfo& s : settingsCatalogue()) {
        if (s.group == group)
            infos << &s;
    }
    std::sort(infos.begin(), infos.end(), [](const SettingInfo* a, const SettingInfo* b) {
        return a->formOrder < b->formOrder;
    });
    // The many unused settings stand in three columns, reached by Tab rather than by letters.
    const bool other = group == SettingGroup::Other;
    const int columns = other ? 3 : 1;
    auto* row = new QHBoxLayout;
    QVector<QFormLayout*> forms;
    for (int c = 0; c < columns; ++c) {
        forms << new QFormLayout;
        forms.last()->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        row->addLayout(forms.last());
    }
    if (other)
        row->addStretch();
    // Rounded up. Example: 10 settings in 3 columns give 4 per column, so the columns hold 4, 4
    // and 2 fields.
    const int perColumn = (int(infos.size()) + columns - 1) / columns;
    for (int i = 0; i < infos.size(); ++i) {
        const SettingInfo* s = infos[i];
        // Fields of the Other group get a null taken and so no mnemonic; those are reached by Tab.
        auto* field = new SettingField(*s, forms[i / perColumn], other ? nullptr : &taken, this);
        m_fields[s->number] = field;
        connect(field, &SettingField::edited, this, &SettingsTab::settingEdited);
    }
    v->addLayout(row);

    // Puts the given labels in a titled box below the fields of this page.
    auto box = [&](const QString& title, QList<QLabel*> labels) {
        auto* b = new QGroupBox(title);
        auto* l = new QVBoxLayout(b);
        for (QLabel* label : labels)
            l->addWidget(label);
        v->addWidget(b);
    };
    switch (group) {
    case SettingGroup::Time:
        m_timeLimit = explanation(QStringLiteral("timeLimit"));
        box(QStringLiteral("Какво означава това"), {m_timeLimit});
        break;
    case SettingGroup::Results:
        m_resultsFile = explanation(QStringLiteral("resultsFile"));
        m_resultsKeeping = explanation(QStringLiteral("resultsKeeping"));
        m_repeatLock = explanation(QStringLiteral("repeatLock"));
        box(QStringLiteral("Какво означава това"), {m_resultsFile, m_resultsKeeping, m_repeatLock});
        break;
    case SettingGroup::Grading:
        // The grade editor works on m_form itself, and its edits go through changed() like those
        // of the fields.
        m_grades = new GradeTableEditor(m_form, taken);
        v->addWidget(m_grades);
        connect(m_grades, &GradeTableEditor::edited, this, &SettingsTab::changed);
        break;
    default:
        break;
    }
    v->addStretch();
    m_sectionGroups << group;
    addPage(settingGroupTitle(group), page);
}

void SettingsTab::addPage(const QString& title, QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    m_pages->addWidget(scroll);
    m_sections->addItem(title);
    m_sectionTitles << title;
}

int SettingsTab::sectionCount() const {
    return int(m_sectionTitles.size());
}

int SettingsTab::sectionOf(int k) const {
    // Example: with pages for the groups Time, Results and Grading, a Results setting has group
    // index 1 and lands in section 2.
    return int(m_sectionGroups.indexOf(settingInfo(k).group)) + 1;
}

void SettingsTab::showSection(int index) {
    m_sections->setCurrentRow(index);
}

QString SettingsTab::title() const {
    return QStringLiteral("&Настройки");
}

QString SettingsTab::openFilter() const {
    return QStringLiteral("Конфигурационни файлове (*.CFG *.cfg)");
}

QString SettingsTab::documentName() const {
    if (!m_path.isEmpty())
        return QDir::toNativeSeparators(m_path);
    return QStringLiteral("Нова конфигурация");
}

QString SettingsTab::importLabel() const {
    return QStringLiteral("&Внос от INI…");
}

QString SettingsTab::exportLabel() const {
    return QStringLiteral("Изно&с в INI…");
}

void SettingsTab::knowBank() {
    m_form.setKnownBank(m_session.latestBank());
    // A form with no file and no edits is started anew for the bank, so it takes that bank's code
    // name; an opened or edited form keeps its values.
    if (m_path.isEmpty() && !m_form.isModified())
        m_form.startNew();
    refreshAll();
}

void SettingsTab::tellSession() {
    // Untouched, the form decides nothing for the others.
    const bool inUse = !m_path.isEmpty() || m_form.isModified();
    // The marker style is passed only while the form is in use, and the grades only once a file
    // path exists. The grades carry the code name trimmed and upper-cased, the thresholds made
    // from the grade table, and the path.
    m_session.setMarkerStyle(inUse ? std::optional(m_form.setting(Answer_Label_Style))
                                   : std::nullopt);
    m_session.setConfiguredGrades(
        m_path.isEmpty() ? std::nullopt
                         : std::optional(analysis::ConfiguredGrades{
                               m_form.source().codeName.trimmed().toUpper(),
                               analysis::thresholdsFromGrades(m_form.grades()), m_path}));
}

bool SettingsTab::open(const QString& path) {
    // When maybeSave declines, the current document stays, and nothing is read.
    if (!maybeSave())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs().tell(this,
                       QStringLiteral("Файлът „%1“ не може да се отвори: %2")
                           .arg(QDir::toNativeSeparators(path),
                                platform::fileProblem(file, platform::FileAccess::Read)),
                       true);
        return false;
    }
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > kLargestFile) {
        dialogs().tell(this,
                       QStringLiteral("Файлът „%1“ има %2 байта: това не е конфигурационен файл "
                                      "на тест.")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(file.size()),
                       true);
        return false;
    }
    m_form.load(file.readAll());
    // The path is stored absolute, so documentName and the TEST check in saveAs do not depend on
    // the working folder.
    m_path = QFileInfo(path).absoluteFilePath();
    rememberFolder(kConfigKind, m_path);
    refreshAll();
    emit documentChanged();
    return true;
}

bool SettingsTab::save() {
    if (m_path.isEmpty())
        return saveAs();
    return writeTo(m_path);
}

bool SettingsTab::saveAs() {
    // The program reads its configuration from one folder under one name: those are offered.
    // A file already in a folder TEST (a shared folder, a USB stick) keeps to that one.
    QString folder = m_testFolder;
    // Example: a file open at E:/TEST/X.CFG has the folder name TEST, compared without regard to
    // case, so E:/TEST is offered instead of m_testFolder.
    if (const QFileInfo open(m_path);
        !m_path.isEmpty() &&
        open.dir().dirName().compare(QLatin1String("TEST"), Qt::CaseInsensitive) == 0)
        folder = open.absolutePath();
    // Made before asking, so that the dialog opens in it; taken away again when the teacher
    // puts the file elsewhere and it stays empty.
    const bool made = !QFileInfo::exists(folder) && QDir().mkpath(folder);
    QString path =
        dialogs().saveFileName(this, QStringLiteral("Запиши конфигурацията като"),
                               QDir(folder).filePath(m_form.expectedFileName()), openFilter());
    // A name without a suffix gets .CFG; a name with any suffix is kept as typed.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".CFG");
    const bool written = !path.isEmpty() && writeTo(path);
    if (made)
        QDir().rmdir(folder);
    return written;
}

bool SettingsTab::writeTo(const QString& path) {
    QString why;
    // fileBytes gives nothing, with the reason in why, when the form's values cannot make a file
    // the program would accept.
    const std::optional<QByteArray> bytes = m_form.fileBytes(&why);
    if (!bytes) {
        dialogs().tell(
            this, QStringLiteral("Файлът не е записан, защото програмата не би го приела:\n") + why,
            true);
        return false;
    }
    // A non-empty mismatch against the known bank is only a warning: the teacher may still write
    // the file.
    if (const QString mismatch = m_form.bankMismatch(); !mismatch.isEmpty()) {
        if (!dialogs().confirm(this, mismatch + QStringLiteral("\nДа се запише ли все пак?")))
            return false;
    }
    // Written whole or not at all: a half-written file would stop the test at start-up.
    QString failure;
    if (!platform::writeWholeFile(path, *bytes, &failure)) {
        dialogs().tell(this,
                       QStringLiteral("Файлът „%1“ не може да се запише: %2")
                           .arg(QDir::toNativeSeparators(path), failure),
                       true);
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    rememberFolder(kConfigKind, m_path);
    // What is on the disk now, with the remarks the tool gives on it.
    m_form.load(*bytes);
    refreshAll();
    emit documentChanged();
    return true;
}

bool SettingsTab::importFile() {
    if (!maybeSave())
        return false;
    // The dialog starts in the last INI folder, else in the last configuration folder, else in the
    // home folder.
    const QString path = dialogs().openFileName(
        this, QStringLiteral("Внос от INI"),
        rememberedFolder(kIniKind, rememberedFolder(kConfigKind, QDir::homePath())),
        QStringLiteral("INI файлове (*.ini *.INI);;Всички файлове (*)"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs().tell(this,
                       QStringLiteral("Файлът „%1“ не може да се отвори: %2")
                           .arg(QDir::toNativeSeparators(path),
                                platform::fileProblem(file, platform::FileAccess::Read)),
                       true);
        return false;
    }
    // Remembered as soon as the file opens, even when decoding or parsing fails below.
    rememberFolder(kIniKind, path);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // At most kLargestFile bytes are read and decoded; any invalid UTF-8 sequence sets hasError,
    // and nothing is imported.
    const QString text = utf8(file.read(kLargestFile));
    if (utf8.hasError()) {
        dialogs().tell(this,
                       QStringLiteral("Файлът „%1“ не е в кодиране UTF-8; запишете го като "
                                      "UTF-8. Нищо не е внесено.")
                           .arg(QDir::toNativeSeparators(path)),
                       true);
        return false;
    }
    const IniParseResult parsed = parseConfigIni(text);
    // No source means the file could not be used; its errors are listed, and the form is left as
    // it was.
    if (!parsed.source) {
        dialogs().tell(
            this,
            QStringLiteral("Нищо не е внесено от „%1“:\n").arg(QDir::toNativeSeparators(path)) +
                parsed.errors.join(u'\n'),
            true);
        return false;
    }
    // m_path is left as it was, so a later Save writes the imported values to the file opened
    // before, if there is one.
    m_form.setSource(*parsed.source);
    refreshAll();
    emit documentChanged();
    // Warnings are shown after the import, which has already taken place.
    if (!parsed.warnings.isEmpty())
        dialogs().tell(this, QStringLiteral("Внимание:\n") + parsed.warnings.join(u'\n'), true);
    return true;
}

bool SettingsTab::exportFile() {
    const QString folder =
        rememberedFolder(kIniKind, rememberedFolder(kConfigKind, QDir::homePath()));
    // The default name is the code name upper-cased with .ini, in the last INI or configuration
    // folder.
    QString path = dialogs().saveFileName(
        this, QStringLiteral("Износ в INI"),
        QDir(folder).filePath(m_form.source().codeName.toUpper() + QStringLiteral(".ini")),
        QStringLiteral("INI файлове (*.ini *.INI)"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ini");
    QString failure;
    // The INI text is made from the values as they stand, saved or not, and m_path does not
    // change.
    if (!platform::writeWholeFile(path, formatConfigIni(m_form.source()).toUtf8(), &failure)) {
        dialogs().tell(this,
                       QStringLiteral("Файлът „%1“ не може да се запише: %2")
                           .arg(QDir::toNativeSeparators(path), failure),
                       true);
        return false;
    }
    rememberFolder(kIniKind, path);
    return true;
}

// Every field edit updates the form, then refreshes the notes and marks the document changed.
void SettingsTab::settingEdited(int k, qint16 value) {
    m_form.setSetting(k, value);
    changed();
}

void SettingsTab::changed() {
    refreshNotes();
    emit documentChanged();
}

void SettingsTab::refreshAll() {
    {
        const QSignalBlocker blockCode(m_codeName);
        const QSignalBlocker blockVersion(m_version);
        m_codeName->setText(m_form.source().codeName);
        m_version->setText(m_form.source().version);
    }
    // show() blocks each control's signals, so filling the fields is not taken for edits.
    for (SettingField* field : m_fields)
        field->show(m_form.setting(field->number()));
    m_grades->rebuild();
    refreshNotes();
}

void SettingsTab::refreshNotes() {
    const FormNotes code = m_form.codeNameNotes();
    const FormNotes version = m_form.versionNotes();
    const FormNotes file = m_form.fileNotes();
    m_codeNameNotes->setNotes(code);
    m_codeName->setAccessibleDescription(m_codeNameNotes->plainText());
    m_versionNotes->setNotes(version);
    m_version->setAccessibleDescription(m_versionNotes->plainText());
    m_fileNotes->setNotes(file);
    const QString fileName = m_path.isEmpty() ? QStringLiteral("нов, още не е записан")
                                              : QDir::toNativeSeparators(m_path);
    m_fileName->setText(fileName);
    m_fileName->setAccessibleName(fileName);
    m_fileNameNotes->setNotes(
        m_form.fileNameNotes(m_path.isEmpty() ? QString() : QFileInfo(m_path).fileName()));

    // Per section, the number of notes at Warning level or above, and whether any is an error;
    // index 0 is the test and file page.
    QVector<int> counts(sectionCount(), 0);
    QVector<bool> errors(sectionCount(), false);
    counts[0] = warnings(code) + warnings(version) + warnings(file);
    // File notes add to section 0's count, but only code name and version errors make its icon
    // critical.
    errors[0] = hasLevel(code, FormNote::Level::Error) || hasLevel(version, FormNote::Level::Error);
    for (SettingField* field : m_fields) {
        const FormNotes notes = m_form.settingNotes(field->number());
        field->setNotes(notes);
        const int section = sectionOf(field->number());
        counts[section] += warnings(notes);
        errors[section] = errors[section] || hasLevel(notes, FormNote::Level::Error);
    }
    m_grades->refreshNotes();
    // The grade notes gathered here are the table's own notes plus those of each row.
    const int gradeSection = int(m_sectionGroups.indexOf(SettingGroup::Grading)) + 1;
    FormNotes gradeNotes = m_form.gradeTableNotes();
    for (int row = 0; row < m_form.grades().size(); ++row)
        gradeNotes << m_form.gradeRowNotes(row);
    counts[gradeSection] += warnings(gradeNotes);
    errors[gradeSection] = errors[gradeSection] || hasLevel(gradeNotes, FormNote::Level::Error);

    for (int i = 0; i < sectionCount(); ++i) {
        QListWidgetItem* item = m_sections->item(i);
        // A section with notes shows its title followed by the count worded by countWords. Its
        // icon is the critical one when any note is an error, and the warning one otherwise.
        const QString text = counts[i] == 0 ? m_sectionTitles[i]
                                            : m_sectionTitles[i] + QStringLiteral(": ") +
                                                  countWords(counts[i], "забележка", "забележки");
        item->setText(text);
        item->setIcon(counts[i] == 0
                          ? QIcon()
                          : style()->standardIcon(errors[i] ? QStyle::SP_MessageBoxCritical
                                                            : QStyle::SP_MessageBoxWarning));
    }

    setExplanation(m_resultsFile, m_form.resultsFileText());
    setExplanation(m_resultsKeeping, m_form.resultsKeepingText());
    setExplanation(m_repeatLock, m_form.repeatLockText());
    setExplanation(m_timeLimit, m_form.timeLimitText());
    QStringList summary = {m_form.resultsFileText(), m_form.resultsKeepingText(),
                           m_form.repeatLockText(), m_form.timeLimitText()};
    summary << (m_form.grades().isEmpty()
                    ? QStringLiteral("Всеки опит получава „Слаб (2.00)“")
                    : QStringLiteral("Оценки над „Слаб (2.00)“: %1").arg(m_form.grades().size()));
    // Empty explanations are dropped, so the summary has no empty bullet. Example: with no time
    // limit text it lists four bullets, not five.
    summary.removeAll(QString());
    setExplanation(m_summary, QStringLiteral("• ") + summary.join(QStringLiteral("\n• ")));
}

} // namespace orvanta
