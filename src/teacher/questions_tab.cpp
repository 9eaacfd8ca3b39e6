#include "questions_tab.h"

#include "bank/bank_loader.h"
#include "config/config_form.h"
#include "config/settings_catalogue.h"
#include "desk/desk_session.h"
#include "desk_dialogs.h"
#include "desk_layout.h"
#include "import/bank_import.h"
#include "import/import_report.h"
#include "mnemonics.h"
#include "pack/program_packer.h"
#include "questions_picture_field.h"
#include "questions_preview.h"
#include "questions_question_page.h"
#include "questions_test_page.h"
#include "remembered_folders.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace orvanta {

namespace {

// Letters the window's menu bar and tab captions use.
const QString kWindowMnemonics = QStringLiteral("фнвр");
const QString kBankKind = QStringLiteral("bank");
const QString kQuestionsKind = QStringLiteral("questions");
const QString kPicturesKind = QStringLiteral("pictures");
const QString kProgramsKind = QStringLiteral("programs");
// Far larger than any picture a test needs; a larger file is something else chosen by mistake.
constexpr qint64 kLargestPictureFile = 64 * 1024 * 1024;

bool isBankFile(const QFileInfo& f) {
    return f.fileName().compare(QLatin1String(kBankFileName), Qt::CaseInsensitive) == 0;
}

QString bankFileIn(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(kBankFileName));
}

QString countOf(int n, const char* one, const char* many) {
    return n == 1 ? QStringLiteral("1 ") + QString::fromUtf8(one)
                  : QStringLiteral("%1 ").arg(n) + QString::fromUtf8(many);
}

} // namespace

QuestionsTab::QuestionsTab(DeskDialogs& dialogs, DeskSession& session, QWidget* parent)
    : DeskTab(dialogs, parent), m_session(session), m_store(m_workFolder.path()),
      m_document(m_store), m_studentProgram(pack::shippedStudentProgram()) {
    setObjectName(QStringLiteral("questionsTab"));
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(250);
    connect(&m_refresh, &QTimer::timeout, this, &QuestionsTab::refreshNow);

    // The pages' letters first: they must reach their page from anywhere in the tab.
    QString taken = kWindowMnemonics;
    m_pageTitles = {QStringLiteral("Въпро&с"), QStringLiteral("&Преглед"), QStringLiteral("&Тест"),
                    QStringLiteral("Провер&ка"), QStringLiteral("&Отчет от вноса")};
    taken += QStringLiteral("сптко");

    // The bank and its list at the left, the pages over the full height beside them: the
    // student's window must fit whole at 1024 × 768.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(buildLeft(taken));

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("questionPages"));
    m_pages->setAccessibleName(QStringLiteral("Страници на банката"));
    m_questionPage = new QuestionPage(m_document, m_pictureNotes, taken);
    m_pages->addTab(scrolled(m_questionPage), m_pageTitles[QuestionPageIndex]);
    m_pages->addTab(buildPreviewPage(taken), m_pageTitles[PreviewPageIndex]);
    m_testPage = new TestPage(m_document, dialogs, m_pictureNotes, taken);
    m_pages->addTab(scrolled(m_testPage), m_pageTitles[TestPageIndex]);
    m_pages->addTab(buildCheckPage(taken), m_pageTitles[CheckPageIndex]);
    m_pages->addTab(buildReportPage(), m_pageTitles[ReportIndex]);
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->setTabToolTip(i, withoutMnemonic(m_pageTitles[i]));
    showReport(QString());
    splitter->addWidget(m_pages);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({170, 850});
    outer->addWidget(splitter, 1);

    connect(m_buttons.value(QStringLiteral("openBank")), &QPushButton::clicked, this,
            [this] { openFolder(); });
    connect(m_buttons.value(QStringLiteral("importQuestions")), &QPushButton::clicked, this,
            [this] { importFile(); });
    connect(m_buttons.value(QStringLiteral("saveBank")), &QPushButton::clicked, this,
            [this] { save(); });
    connect(m_buttons.value(QStringLiteral("pack")), &QPushButton::clicked, this,
            [this] { makeProgram(); });
    connect(m_questionPage, &QuestionPage::edited, this, [this](bool textChanged) {
        if (textChanged) {
            const int q = currentQuestion();
            if (QListWidgetItem* item = m_list->item(q - 1)) {
                item->setText(listText(q));
                item->setToolTip(m_document.bank().questionText(q));
            }
        }
        edited();
    });
    connect(m_questionPage, &QuestionPage::pictureRequested, this,
            [this](PictureKind kind) { choosePicture(kind, currentQuestion()); });
    connect(m_testPage, &TestPage::edited, this, [this](bool structure) {
        if (structure)
            m_questionPage->showQuestion(currentQuestion());
        updateSummary();
        edited();
    });
    connect(m_testPage, &TestPage::titlePictureRequested, this,
            [this] { choosePicture(PictureKind::Question, 0); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == PreviewPageIndex && m_previewStale)
            refreshPreview();
    });
    connect(&session, &DeskSession::markerStyleChanged, this, [this] {
        updateMarkerStyleBox();
        m_previewStale = true;
        if (m_pages->currentIndex() == PreviewPageIndex)
            refreshPreview();
    });
    updateMarkerStyleBox();
    showDocument();
}

QuestionsTab::~QuestionsTab() = default;

QWidget* QuestionsTab::buildLeft(QString& taken) {
    auto* left = new QWidget;
    left->setMinimumWidth(150);
    auto* v = new QVBoxLayout(left);
    v->setContentsMargins(0, 0, 0, 0);
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("bankSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(m_summary);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("questionList"));
    m_list->setAccessibleName(QStringLiteral("Въпроси"));
    m_list->setToolTip(QStringLiteral("Ctrl+↑ и Ctrl+↓ местят избрания въпрос, Insert добавя "
                                      "нов след него, Delete го премахва."));
    // Long questions end in "…"; the whole text is the item's tooltip.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideRight);
    auto* label = new QLabel(withMnemonic(QStringLiteral("Въпроси"), taken));
    label->setBuddy(m_list);
    v->addWidget(label);
    v->addWidget(m_list, 1);
    auto* grid = new QGridLayout;
    auto addButton = [&](const char* role, const QString& text, int row, int column) {
        auto* b = new QPushButton(withMnemonic(text, taken));
        b->setObjectName(QLatin1String(role));
        b->setAccessibleName(text);
        m_buttons.insert(QLatin1String(role), b);
        grid->addWidget(b, row, column);
        return b;
    };
    connect(addButton("add", QStringLiteral("Добави"), 0, 0), &QPushButton::clicked, this,
            &QuestionsTab::addQuestion);
    connect(addButton("remove", QStringLiteral("Премахни"), 0, 1), &QPushButton::clicked, this,
            &QuestionsTab::removeQuestion);
    connect(addButton("up", QStringLiteral("Нагоре"), 1, 0), &QPushButton::clicked, this,
            [this] { moveQuestion(-1); });
    connect(addButton("down", QStringLiteral("Надолу"), 1, 1), &QPushButton::clicked, this,
            [this] { moveQuestion(1); });
    v->addLayout(grid);

    // What is done with the bank as a whole.
    v->addSpacing(8);
    auto bankButton = [&](const char* role, const QString& text, const QString& tip) {
        auto* b = new QPushButton(withMnemonic(text, taken));
        b->setObjectName(QLatin1String(role));
        b->setAccessibleName(text);
        b->setToolTip(tip);
        m_buttons.insert(QLatin1String(role), b);
        v->addWidget(b);
        return b;
    };
    bankButton("openBank", QStringLiteral("Отвори банка…"),
               QStringLiteral("Папка с тестова банка (с файл bank.json)."));
    bankButton("importQuestions", QStringLiteral("Внос на въпроси…"),
               QStringLiteral("Нова банка от въпроси в GIFT (.gift, .txt) или Moodle XML (.xml)."));
    bankButton("saveBank", QStringLiteral("Запиши"),
               QStringLiteral("Записва банката в нейната папка."));
    bankButton("pack", QStringLiteral("Създай програма…"),
               QStringLiteral("Програмата за ученика с този тест в един файл, за да се копира на "
                              "компютрите в класната стая."));

    auto shortcut = [this](const QKeySequence& keys, auto&& act) {
        auto* s = new QShortcut(keys, m_list);
        s->setContext(Qt::WidgetShortcut);
        connect(s, &QShortcut::activated, this, act);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { moveQuestion(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { moveQuestion(1); });
    shortcut(QKeySequence(Qt::Key_Insert), [this] { addQuestion(); });
    shortcut(QKeySequence(Qt::Key_Delete), [this] { removeQuestion(); });

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_questionPage->showQuestion(row + 1);
        updateButtons();
        m_previewStale = true;
        if (m_pages->currentIndex() == PreviewPageIndex)
            refreshPreview();
    });
    return left;
}

QWidget* QuestionsTab::buildPreviewPage(QString taken) {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 0, 6, 0);
    m_markerStyle = new QComboBox;
    m_markerStyle->setObjectName(QStringLiteral("markerStyle"));
    m_markerStyle->setAccessibleName(QStringLiteral("Означение на отговорите"));
    const SettingInfo& style = settingInfo(Answer_Label_Style);
    for (const SettingChoice& c : style.choices)
        m_markerStyle->addItem(c.label, int(c.value));
    m_markerStyle->setCurrentIndex(m_markerStyle->findData(int(style.defaultValue)));
    auto* styleLabel = new QLabel(withMnemonic(QStringLiteral("Означение на отговорите"), taken));
    styleLabel->setBuddy(m_markerStyle);
    m_markerNote = new QLabel(QStringLiteral("както е в „Настройки“"));
    m_markerNote->setObjectName(QStringLiteral("markerNote"));
    m_previewView = new QComboBox;
    m_previewView->setObjectName(QStringLiteral("previewView"));
    m_previewView->setAccessibleName(QStringLiteral("Покажи"));
    m_previewView->setToolTip(QStringLiteral("Какво да показва информационното поле: въпросът, "
                                             "както идва, или това, което ученикът отваря."));
    const std::pair<PreviewView, const char*> views[] = {
        {PreviewView::Question, "въпроса"},
        {PreviewView::Explanation, "обяснението (след „Обясни“)"},
        {PreviewView::QuestionHelp, "помощния материал за въпроса"},
        {PreviewView::AnswerHelp, "помощния материал за отговорите"},
        {PreviewView::ExtraHelp, "помощния материал"},
        {PreviewView::StartInstructions, "„За теста“"},
        {PreviewView::Textbooks, "„Одобрени учебници“"},
        {PreviewView::Curriculum, "„Очаквани резултати“"},
        {PreviewView::Reference, "„Информация за материала на теста“"},
    };
    for (const auto& [view, text] : views)
        m_previewView->addItem(QString::fromUtf8(text), int(view));
    auto* viewLabel = new QLabel(withMnemonic(QStringLiteral("Покажи"), taken));
    viewLabel->setBuddy(m_previewView);
    row->addWidget(styleLabel);
    row->addWidget(m_markerStyle);
    row->addWidget(m_markerNote);
    row->addSpacing(16);
    row->addWidget(viewLabel);
    row->addWidget(m_previewView);
    row->addStretch();
    v->addLayout(row);
    m_preview = new QuestionPreview;
    v->addWidget(m_preview, 1);

    auto again = [this] {
        m_previewStale = true;
        if (m_pages->currentIndex() == PreviewPageIndex)
            refreshPreview();
    };
    connect(m_markerStyle, &QComboBox::currentIndexChanged, this, again);
    connect(m_previewView, &QComboBox::currentIndexChanged, this, again);
    updateMarkerStyleBox();
    return page;
}

QWidget* QuestionsTab::buildCheckPage(QString taken) {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    m_checkSummary = new QLabel;
    m_checkSummary->setObjectName(QStringLiteral("checkSummary"));
    m_checkSummary->setWordWrap(true);
    m_faultList = new QListWidget;
    m_faultList->setObjectName(QStringLiteral("faults"));
    m_faultList->setAccessibleName(QStringLiteral("Грешки и забележки"));
    m_faultList->setWordWrap(true);
    m_faultList->setToolTip(QStringLiteral("Двоен щрак или Enter води до полето."));
    auto* label = new QLabel(withMnemonic(QStringLiteral("Грешки и забележки"), taken));
    label->setBuddy(m_faultList);
    v->addWidget(m_checkSummary);
    v->addWidget(label);
    v->addWidget(m_faultList, 1);
    auto* hint = new QLabel(QStringLiteral("Двоен щрак или Enter върху ред води до полето, за "
                                           "което се отнася. Програма с банката се прави само "
                                           "без грешки; забележките не пречат."));
    hint->setWordWrap(true);
    v->addWidget(hint);
    connect(m_faultList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int i = item->data(Qt::UserRole).toInt();
        if (i >= 0 && i < m_faults.size())
            goTo(m_faults.at(i).place);
    });
    return page;
}

QWidget* QuestionsTab::buildReportPage() {
    m_report = new QPlainTextEdit;
    m_report->setObjectName(QStringLiteral("importReport"));
    m_report->setAccessibleName(QStringLiteral("Отчет от вноса"));
    m_report->setReadOnly(true);
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_report->setTabChangesFocus(true);
    return m_report;
}

QPushButton* QuestionsTab::button(const QString& role) const {
    return m_buttons.value(role);
}

// ---- Files --------------------------------------------------------------------------------

QString QuestionsTab::title() const {
    return QStringLiteral("&Въпроси");
}

QString QuestionsTab::openFilter() const {
    return QStringLiteral("Тестови банки и въпроси (bank.json *.gift *.txt *.xml)");
}

bool QuestionsTab::open(const QString& path) {
    if (!maybeSave())
        return false;
    const QFileInfo f(path);
    if (f.isDir() || isBankFile(f)) {
        const QString folder = f.isDir() ? path : f.absolutePath();
        const QStringList errors = m_document.open(folder);
        if (!errors.isEmpty()) {
            dialogs().tell(this,
                           QStringLiteral("Банката в „%1“ не може да се отвори:\n%2")
                               .arg(QDir::toNativeSeparators(folder), errors.join(u'\n')),
                           true);
            return false;
        }
        rememberFolder(kBankKind, bankFileIn(folder));
        m_pictureNotes.clear();
        showReport(QString());
        showDocument();
        tellSettings();
        m_pages->setCurrentIndex(QuestionPageIndex);
        emit documentChanged();
        return true;
    }
    return importFrom(path);
}

bool QuestionsTab::openFolder() {
    if (!maybeSave())
        return false;
    const QString start = !m_document.folder().isEmpty()
                              ? QFileInfo(m_document.folder()).absolutePath()
                              : rememberedFolder(kBankKind, QDir::homePath());
    const QString folder =
        dialogs().folderName(this, QStringLiteral("Папка на тестова банка"), start);
    if (folder.isEmpty())
        return false;
    if (!QFileInfo::exists(bankFileIn(folder))) {
        dialogs().tell(this,
                       QStringLiteral("В папката „%1“ няма тестова банка (файл bank.json).")
                           .arg(QDir::toNativeSeparators(folder)),
                       true);
        return false;
    }
    return open(folder);
}

QString QuestionsTab::importLabel() const {
    return QStringLiteral("&Внос на въпроси от GIFT или Moodle XML…");
}

bool QuestionsTab::importFile() {
    if (!maybeSave())
        return false;
    const QString path = dialogs().openFileName(
        this, QStringLiteral("Внос на въпроси"), rememberedFolder(kQuestionsKind, QDir::homePath()),
        QStringLiteral("Въпроси в GIFT или Moodle XML (*.gift *.txt *.xml);;Всички файлове (*)"));
    if (path.isEmpty())
        return false;
    return importFrom(path);
}

bool QuestionsTab::importQuestions(const QString& path) {
    if (!maybeSave())
        return false;
    return importFrom(path);
}

bool QuestionsTab::importFrom(const QString& path) {
    rememberFolder(kQuestionsKind, path);
    ImportOptions options;
    options.pictures = &m_converter;
    ImportResult result = importQuestionFile(path, options);
    if (result.report.replacementWouldHelp &&
        dialogs().confirm(this, QStringLiteral("Някои въпроси са пропуснати заради знаци, които "
                                               "кодовата таблица 1251 не пише, а за тях има "
                                               "замяна (например √ става „кв. корен от“).\n"
                                               "Да се внесат ли отново, със замяна на знаците?"))) {
        options.replaceSymbols = true;
        result = importQuestionFile(path, options);
    }
    const QString file = QDir::toNativeSeparators(path);
    QString report = QStringLiteral("Внос от „%1“\n\n").arg(file) + importReportText(result.report);
    if (result.report.replacementWouldHelp)
        report += QStringLiteral("Знаците, които имат замяна в таблицата, могат да се заменят с "
                                 "думи и въпросите им да се вземат: внесете файла отново и "
                                 "приемете замяната.\n");
    if (!result.ok()) {
        showReport(report + QStringLiteral("\nБанка не е направена. ") + result.report.refused);
        m_pages->setCurrentIndex(ReportIndex);
        dialogs().tell(
            this,
            QStringLiteral("От „%1“ не е направена банка. %2").arg(file, result.report.refused),
            true);
        return false;
    }
    const QStringList problems = m_document.adopt(result.bank, result.pictures, path);
    m_pictureNotes.clear();
    const TestBank& b = m_document.bank();
    report += QStringLiteral("\nНаправена е банка „%1“, код %2, с %3 по %4 отговора. Тя още не е "
                             "записана: „Запиши“ пита за папка.\n")
                  .arg(b.testTitle(), b.codeName(), countOf(b.questionCount(), "въпрос", "въпроса"))
                  .arg(b.answerCount());
    for (const QString& p : problems)
        report += QStringLiteral("  ") + p + QLatin1Char('\n');
    showReport(report);
    showDocument();
    tellSettings();
    m_pages->setCurrentIndex(ReportIndex);
    emit documentChanged();
    return true;
}

bool QuestionsTab::save() {
    if (!m_document.isOpen()) {
        dialogs().tell(this, QStringLiteral("Няма отворена банка за записване."), true);
        return false;
    }
    if (m_document.folder().isEmpty())
        return saveAs();
    return writeTo(m_document.folder());
}

bool QuestionsTab::saveAs() {
    if (!m_document.isOpen()) {
        dialogs().tell(this, QStringLiteral("Няма отворена банка за записване."), true);
        return false;
    }
    const QString start = !m_document.folder().isEmpty()
                              ? m_document.folder()
                              : rememberedFolder(kBankKind, QDir::homePath());
    const QString folder =
        dialogs().folderName(this, QStringLiteral("Папка, в която да се запише банката"), start);
    if (folder.isEmpty())
        return false;
    const bool own = QFileInfo(folder).absoluteFilePath() == m_document.folder();
    if (!own && QFileInfo::exists(bankFileIn(folder)) &&
        !dialogs().confirm(this, QStringLiteral("Папката „%1“ вече съдържа тестова банка. Да се "
                                                "замени ли с тази?")
                                     .arg(QDir::toNativeSeparators(folder))))
        return false;
    return writeTo(folder);
}

bool QuestionsTab::writeTo(const QString& folder) {
    refreshNow();
    const auto blocking = std::count_if(m_faults.begin(), m_faults.end(),
                                        [](const BankFault& f) { return f.blocking; });
    if (blocking > 0 &&
        !dialogs().confirm(this, QStringLiteral("Банката има %1. Програма с нея не може да се "
                                                "направи, докато не се поправят (вижте "
                                                "„Проверка“). Да се запише ли все пак?")
                                     .arg(countOf(int(blocking), "грешка", "грешки"))))
        return false;
    const QStringList errors = m_document.save(folder);
    if (!errors.isEmpty()) {
        dialogs().tell(this,
                       QStringLiteral("Банката не е записана в „%1“:\n%2")
                           .arg(QDir::toNativeSeparators(folder), errors.join(u'\n')),
                       true);
        return false;
    }
    rememberFolder(kBankKind, bankFileIn(folder));
    updateSummary();
    tellSettings();
    emit documentChanged();
    return true;
}

bool QuestionsTab::makeProgram() {
    if (!m_document.isOpen())
        return false;
    if (m_document.isModified() || m_document.folder().isEmpty()) {
        if (!dialogs().confirm(this, QStringLiteral("Програмата се прави от записаната банка. Да "
                                                    "се запише ли банката сега?")) ||
            !save())
            return false;
    }
    refreshNow();
    const auto blocking = std::count_if(m_faults.begin(), m_faults.end(),
                                        [](const BankFault& f) { return f.blocking; });
    if (blocking > 0) {
        m_pages->setCurrentIndex(CheckPageIndex);
        dialogs().tell(this,
                       QStringLiteral("Банката има %1; програма с нея не може да се направи, "
                                      "докато не се поправят (вижте „Проверка“).")
                           .arg(countOf(int(blocking), "грешка", "грешки")),
                       true);
        return false;
    }
    if (!QFileInfo(m_studentProgram).isFile()) {
        dialogs().tell(this,
                       QStringLiteral("Програмата на ученика „%1“ не е намерена: бюрото прави "
                                      "тестовете от нея и я търси в своята папка.")
                           .arg(QDir::toNativeSeparators(m_studentProgram)),
                       true);
        return false;
    }
    const TestBank& b = m_document.bank();
#ifdef Q_OS_WIN
    const QString name = b.codeName().toLower() + QStringLiteral(".exe");
    const QString filter = QStringLiteral("Програми (*.exe)");
#else
    const QString name = b.codeName().toLower();
    const QString filter = QStringLiteral("Програми (*)");
#endif
    const QString out = dialogs().saveFileName(
        this, QStringLiteral("Програма за ученика"),
        QDir(rememberedFolder(kProgramsKind, QDir::homePath())).filePath(name), filter);
    if (out.isEmpty())
        return false;
    if (QFileInfo(out).absoluteFilePath() == QFileInfo(m_studentProgram).absoluteFilePath()) {
        dialogs().tell(this,
                       QStringLiteral("„%1“ е самата програма на ученика, от която се правят "
                                      "тестовете; изберете друго име.")
                           .arg(QDir::toNativeSeparators(out)),
                       true);
        return false;
    }
    const QString error =
        pack::packBankFolder(m_document.folder(), m_studentProgram, out, gui::pictureDecodes);
    if (!error.isEmpty()) {
        dialogs().tell(this, QStringLiteral("Програмата не е направена.\n") + error, true);
        return false;
    }
    rememberFolder(kProgramsKind, out);
    dialogs().tell(this,
                   QStringLiteral("Програмата „%1“ е записана с теста %2. При всяко стартиране тя "
                                  "чете настройките си от TEST/%2.CFG: направете ги в раздел "
                                  "„Настройки“ и ги запишете там на всеки компютър.")
                       .arg(QDir::toNativeSeparators(out), b.codeName()),
                   false);
    return true;
}

QString QuestionsTab::documentName() const {
    if (!m_document.isOpen())
        return {};
    if (!m_document.folder().isEmpty())
        return QDir::toNativeSeparators(m_document.folder());
    return QStringLiteral("Внос от „%1“, незаписан").arg(QFileInfo(m_document.source()).fileName());
}

void QuestionsTab::tellSettings() {
    if (m_document.isOpen())
        m_session.addBank(m_document.bank());
}

void QuestionsTab::choosePicture(PictureKind kind, int q) {
    if (!m_document.isOpen() || q < 0)
        return;
    const QString caption = kind == PictureKind::Explanation
                                ? QStringLiteral("Картина към обяснението")
                            : q == 0 ? QStringLiteral("Заглавна картина")
                                     : QStringLiteral("Картина към въпроса");
    const QString path = dialogs().openFileName(
        this, caption, rememberedFolder(kPicturesKind, QDir::homePath()),
        QStringLiteral("Картини (*.jpg *.jpeg *.gif *.png *.bmp *.webp);;Всички файлове (*)"));
    if (path.isEmpty())
        return;
    rememberFolder(kPicturesKind, path);
    const QString file = QDir::toNativeSeparators(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        dialogs().tell(
            this, QStringLiteral("Файлът „%1“ не може да се отвори: %2").arg(file, f.errorString()),
            true);
        return;
    }
    if (f.size() > kLargestPictureFile) {
        dialogs().tell(this,
                       QStringLiteral("Файлът „%1“ е твърде голям за картина (%2 байта).")
                           .arg(file)
                           .arg(f.size()),
                       true);
        return;
    }
    const PreparedPicture prepared =
        preparePicture(f.readAll(), QFileInfo(path).fileName(), QSize(), m_converter);
    if (!prepared.ok()) {
        dialogs().tell(
            this,
            QStringLiteral("Картината от „%1“ не може да се вземе: %2").arg(file, prepared.error),
            true);
        return;
    }
    QString why;
    const QString stored = m_store.add(prepared.bytes, &why);
    if (stored.isEmpty()) {
        dialogs().tell(this, QStringLiteral("Картината не може да се запази: ") + why, true);
        return;
    }
    if (!prepared.change.isEmpty())
        m_pictureNotes.insert(stored, prepared.change);
    setPicture(m_document.edit(), kind, q, BankPicture{stored, prepared.box});
    if (q == 0)
        m_testPage->showPictures();
    else
        m_questionPage->showPictures();
    edited();
}

// ---- Showing the document -------------------------------------------------------------------

void QuestionsTab::showDocument() {
    fillList();
    m_testPage->showBank();
    updateSummary();
    // Another bank: its first question.
    selectQuestion(m_document.isOpen() ? 1 : 0);
    m_questionPage->showQuestion(currentQuestion());
    m_previewStale = true;
    refreshNow();
    updateButtons();
}

QString QuestionsTab::listText(int q) const {
    const QString text = m_document.bank().questionText(q).section(u'\n', 0, 0).simplified();
    return QStringLiteral("%1. %2").arg(q).arg(text.isEmpty() ? QStringLiteral("(без текст)")
                                                              : text);
}

void QuestionsTab::fillList() {
    const QSignalBlocker block(m_list);
    m_list->clear();
    if (!m_document.isOpen())
        return;
    for (int q = 1; q <= m_document.bank().questionCount(); ++q) {
        m_list->addItem(listText(q));
        m_list->item(q - 1)->setToolTip(m_document.bank().questionText(q));
    }
}

int QuestionsTab::currentQuestion() const {
    return m_questionPage ? m_questionPage->question() : 0;
}

void QuestionsTab::selectQuestion(int q) {
    if (q >= 1 && q <= m_list->count()) {
        // The same row again tells nothing, but the bank may hold another question there now.
        const bool same = m_list->currentRow() == q - 1;
        m_list->setCurrentRow(q - 1);
        if (same)
            m_questionPage->showQuestion(q);
    } else {
        m_list->setCurrentRow(-1);
        m_questionPage->showQuestion(0);
    }
    updateButtons();
}

void QuestionsTab::updateButtons() {
    const bool open = m_document.isOpen();
    const int n = open ? m_document.bank().questionCount() : 0;
    const int q = currentQuestion();
    button(QStringLiteral("saveBank"))->setEnabled(open);
    button(QStringLiteral("pack"))->setEnabled(open);
    QPushButton* add = button(QStringLiteral("add"));
    add->setEnabled(open && n < kMostQuestions);
    add->setToolTip(n >= kMostQuestions
                        ? QStringLiteral("Тестът има най-много %1 въпроса.").arg(kMostQuestions)
                        : QStringLiteral("Нов въпрос след избрания (Insert)."));
    QPushButton* remove = button(QStringLiteral("remove"));
    remove->setEnabled(open && q >= 1 && n > kFewestQuestions);
    remove->setToolTip(open && n <= kFewestQuestions
                           ? QStringLiteral("Тестът трябва да има поне %1 въпроса; добавете нов, "
                                            "преди да премахнете този.")
                                 .arg(kFewestQuestions)
                           : QStringLiteral("Премахва избрания въпрос (Delete)."));
    button(QStringLiteral("up"))->setEnabled(open && q > 1);
    button(QStringLiteral("up"))->setToolTip(QStringLiteral("По-напред в банката (Ctrl+↑)."));
    button(QStringLiteral("down"))->setEnabled(open && q >= 1 && q < n);
    button(QStringLiteral("down"))->setToolTip(QStringLiteral("По-назад в банката (Ctrl+↓)."));
}

void QuestionsTab::updateSummary() {
    QString text;
    QString where;
    if (!m_document.isOpen()) {
        text = QStringLiteral("Няма отворена банка. Отворете папката на банка или внесете "
                              "въпроси от GIFT или Moodle XML.");
    } else {
        const TestBank& b = m_document.bank();
        // The folder's name only: its whole path is in the window's title and the tooltip.
        where = !m_document.folder().isEmpty()
                    ? QStringLiteral("в папка „%1“").arg(QFileInfo(m_document.folder()).fileName())
                    : QStringLiteral("внесена от „%1“, още не е записана")
                          .arg(QFileInfo(m_document.source()).fileName());
        text =
            QStringLiteral("„%1“ (%2): %3 по %4 отговора, %5")
                .arg(b.testTitle(), b.codeName(), countOf(b.questionCount(), "въпрос", "въпроса"))
                .arg(b.answerCount())
                .arg(where);
    }
    m_summary->setText(text);
    m_summary->setAccessibleName(text);
    m_summary->setToolTip(QDir::toNativeSeparators(m_document.folder()));
}

void QuestionsTab::showReport(const QString& text) {
    m_report->setPlainText(text);
    m_pages->setTabVisible(ReportIndex, !text.isEmpty());
}

// ---- Editing --------------------------------------------------------------------------------

void QuestionsTab::addQuestion() {
    if (!m_document.isOpen())
        return;
    const int q = currentQuestion();
    const int at = q >= 1 ? q + 1 : m_document.bank().questionCount() + 1;
    if (!insertQuestion(m_document.edit(), at))
        return;
    fillList();
    selectQuestion(at);
    updateSummary();
    edited();
    m_pages->setCurrentIndex(QuestionPageIndex);
    m_questionPage->questionEdit()->setFocus(Qt::OtherFocusReason);
}

void QuestionsTab::removeQuestion() {
    const int q = currentQuestion();
    if (!m_document.isOpen() || q < 1 || m_document.bank().questionCount() <= kFewestQuestions)
        return;
    if (!dialogs().confirm(this, QStringLiteral("Да се премахне ли въпрос %1 с отговорите, "
                                                "обяснението и картините му?\n%2")
                                     .arg(q)
                                     .arg(m_document.bank().questionText(q))))
        return;
    if (!orvanta::removeQuestion(m_document.edit(), q))
        return;
    fillList();
    selectQuestion(std::min(q, int(m_document.bank().questionCount())));
    updateSummary();
    edited();
}

void QuestionsTab::moveQuestion(int step) {
    const int q = currentQuestion();
    if (!m_document.isOpen() || q < 1)
        return;
    const int to = q + step;
    if (!orvanta::moveQuestion(m_document.edit(), q, to))
        return;
    fillList();
    selectQuestion(to);
    edited();
}

void QuestionsTab::edited() {
    emit documentChanged();
    m_previewStale = true;
    m_refresh.start();
}

void QuestionsTab::refreshNow() {
    m_refresh.stop();
    refreshFaults();
    if (m_pages->currentIndex() == PreviewPageIndex && isVisible())
        refreshPreview();
    else
        m_previewStale = true;
}

void QuestionsTab::refreshFaults() {
    m_faults.clear();
    if (m_document.isOpen()) {
        m_faults = bankFaults(m_document.bank(),
                              [this](const QString& path) { return pictureDecodes(path); });
    }
    int errors = 0;
    QVector<int> worst(m_list->count() + 1, 0); // 0 none, 1 remark, 2 fault
    m_faultList->clear();
    for (int i = 0; i < m_faults.size(); ++i) {
        const BankFault& f = m_faults.at(i);
        errors += f.blocking ? 1 : 0;
        auto* item = new QListWidgetItem(placeName(f.place) + QStringLiteral(" — ") + f.text);
        item->setData(Qt::UserRole, i);
        item->setIcon(style()->standardIcon(f.blocking ? QStyle::SP_MessageBoxCritical
                                                       : QStyle::SP_MessageBoxWarning));
        m_faultList->addItem(item);
        const int q = f.place.question;
        if (q >= 1 && q < worst.size())
            worst[q] = std::max(worst[q], f.blocking ? 2 : 1);
    }
    for (int q = 1; q < worst.size(); ++q) {
        QListWidgetItem* item = m_list->item(q - 1);
        item->setIcon(worst[q] == 0
                          ? QIcon()
                          : style()->standardIcon(worst[q] == 2 ? QStyle::SP_MessageBoxCritical
                                                                : QStyle::SP_MessageBoxWarning));
        // The mark in words, for those who do not see it.
        item->setData(Qt::AccessibleDescriptionRole, worst[q] == 2 ? QStringLiteral("има грешки")
                                                     : worst[q] == 1
                                                         ? QStringLiteral("има забележки")
                                                         : QString());
    }
    const int remarks = int(m_faults.size()) - errors;
    QString summary;
    if (!m_document.isOpen())
        summary = QStringLiteral("Няма отворена банка.");
    else if (m_faults.isEmpty())
        summary = QStringLiteral("Банката е наред: програма с нея може да се направи.");
    else
        summary = QStringLiteral("Грешки: %1. Забележки: %2.").arg(errors).arg(remarks) +
                  (errors > 0 ? QStringLiteral(" Програма с банката не може да се направи, "
                                               "докато има грешки.")
                              : QString());
    m_checkSummary->setText(summary);
    m_checkSummary->setAccessibleName(summary);
    const QString title = m_pageTitles[CheckPageIndex];
    m_pages->setTabText(
        CheckPageIndex,
        m_faults.isEmpty() ? title : QStringLiteral("%1 (%2)").arg(title).arg(m_faults.size()));
}

bool QuestionsTab::pictureDecodes(const QString& path) {
    // A path of the store always names the same bytes, so one reading answers for good.
    auto it = m_decodes.constFind(path);
    if (it == m_decodes.constEnd())
        it = m_decodes.insert(path, gui::pictureDecodes(path));
    return it.value();
}

void QuestionsTab::refreshPreview() {
    if (!m_document.isOpen()) {
        m_preview->clear();
        m_previewStale = false;
        return;
    }
    const int q = std::max(currentQuestion(), 1);
    const auto view = PreviewView(m_previewView->currentData().toInt());
    // A box of the student's window is open there: the preview follows once it is closed.
    if (!m_preview->show(m_document.bank(), q, markerStyle(), view)) {
        m_refresh.start();
        return;
    }
    m_previewStale = false;
}

void QuestionsTab::goTo(const BankPlace& place) {
    using F = BankPlace::Field;
    if (!m_document.isOpen())
        return;
    if (place.ofQuestion()) {
        if (place.question > m_list->count())
            return;
        selectQuestion(place.question);
        m_pages->setCurrentIndex(QuestionPageIndex);
        if (QWidget* field = m_questionPage->focusField(place))
            qobject_cast<QScrollArea*>(m_pages->currentWidget())->ensureWidgetVisible(field);
        return;
    }
    if (place.field == F::QuestionCount) {
        m_list->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_pages->setCurrentIndex(TestPageIndex);
    if (QWidget* field = m_testPage->focusField(place))
        qobject_cast<QScrollArea*>(m_pages->currentWidget())->ensureWidgetVisible(field);
    else
        m_pages->setCurrentIndex(CheckPageIndex);
}

// ---- The answer marker style ---------------------------------------------------------------

bool QuestionsTab::markerStyleFromSettings() const {
    return m_session.markerStyle().has_value();
}

qint16 QuestionsTab::markerStyle() const {
    if (markerStyleFromSettings())
        return *m_session.markerStyle();
    return qint16(m_markerStyle->currentData().toInt());
}

void QuestionsTab::updateMarkerStyleBox() {
    const bool follows = markerStyleFromSettings();
    m_markerNote->setVisible(follows);
    m_markerNote->setAccessibleName(follows ? m_markerNote->text() : QString());
    m_markerStyle->setEnabled(!follows);
    if (!follows)
        return;
    const qint16 value = *m_session.markerStyle();
    const QSignalBlocker block(m_markerStyle);
    int index = m_markerStyle->findData(int(value));
    if (index < 0) {
        m_markerStyle->addItem(choiceFor(Answer_Label_Style, value).label, int(value));
        index = m_markerStyle->count() - 1;
    }
    m_markerStyle->setCurrentIndex(index);
}

} // namespace orvanta
