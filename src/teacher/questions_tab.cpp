/*
 * Builds the widgets of the questions tab and ties them to the room. The constructor places five
 * pages in a tab widget beside a left column that holds the bank summary, the list of questions
 * and the buttons. It then connects the room's signals: a bank change runs showBank, and a change
 * of question runs showCurrent. Every edit goes to the room, whose recorder pushes it as an undo
 * command on m_history, and the stack's clean state feeds documentChanged. An event filter passes
 * the undo keys in the boxes of the question and test pages on to the window. goTo leads from a
 * place in the bank to the page and field that show it.
 */
#include "questions_tab.h"

#include "bank_undo.h"
#include "desk_dialogs.h"
#include "desk_layout.h"
#include "mnemonics.h"
#include "pack/program_packer.h"
#include "questions_check_page.h"
#include "questions_preview_page.h"
#include "questions_question_page.h"
#include "questions_test_page.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvanta {

namespace {

// The list's marks as the style's icons.
class MarkIcons : public QIdentityProxyModel {
public:
    MarkIcons(QStyle* style, QObject* parent) : QIdentityProxyModel(parent), m_style(style) {}

    // Only the decoration role is changed; every other role passes through to the room's list
    // model untouched.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DecorationRole)
            return QIdentityProxyModel::data(index, role);
        // index.data asks this proxy again, but with MarkRole, which is not DecorationRole, so the
        // call falls through to the source and cannot recurse.
        switch (QuestionListModel::Mark(index.data(QuestionListModel::MarkRole).toInt())) {
        case QuestionListModel::Mark::Fault:
            return m_style->standardIcon(QStyle::SP_MessageBoxCritical);
        case QuestionListModel::Mark::Remark:
            return m_style->standardIcon(QStyle::SP_MessageBoxWarning);
        // An unmarked row falls to the empty variant below, so it shows no icon.
        case QuestionListModel::Mark::None:
            break;
        }
        return {};
    }

private:
    QStyle* m_style;
};

} // namespace

// m_converter is declared before m_room in the class, so it already exists when the room is given
// it here.
QuestionsTab::QuestionsTab(DeskDialogs& dialogs, DeskSession& session, QWidget* parent)
    : DeskTab(dialogs, parent), m_room(session, gui::pictureDecodes, m_converter),
      m_studentProgram(pack::shippedStudentProgram()) {
    setObjectName(QStringLiteral("questionsTab"));
    // Each change the room makes becomes one BankUndoCommand on the tab's stack; the desk's undo
    // and isModified both rest on this.
    m_room.setRecorder([this](BankChange change) {
        m_history.push(new BankUndoCommand(m_room.document(), std::move(change)));
    });

    // The pages' letters first: they must reach their page from anywhere in the tab.
    QString taken = kWindowMnemonics;
    m_pageTitles = {QStringLiteral("Въпро&с"), QStringLiteral("&Преглед"), QStringLiteral("&Тест"),
                    QStringLiteral("Провер&ка"), QStringLiteral("&Отчет от вноса")};
    // These are the five letters marked with & in the titles above (с, п, т, к, о); they are added
    // to taken so that no later label or button reuses one. A title's letter and this string must
    // change together.
    taken += QStringLiteral("сптко");

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("questionPages"));
    m_pages->setAccessibleName(QStringLiteral("Страници на банката"));
    m_questionPage = new QuestionPage(m_room, taken);
    m_previewPage = new PreviewPage(m_room, taken);
    m_testPage = new TestPage(m_room, dialogs, taken);
    m_checkPage = new CheckPage(m_room, taken);
    // goTo casts the current page to QScrollArea only for the question and test pages, so those
    // two must stay wrapped here.
    const QList<QWidget*> pages = {scrolled(m_questionPage), m_previewPage, scrolled(m_testPage),
                                   m_checkPage, buildReportPage()};
    // The order of this list is the order of the Page enum, so m_pageTitles[i] and the indexes
    // used later (CheckPageIndex, ReportIndex) name the same tab. The tooltip is the title without
    // its & mark.
    for (int i = 0; i < pages.size(); ++i) {
        m_pages->addTab(pages[i], m_pageTitles[i]);
        m_pages->setTabToolTip(i, withoutMnemonic(m_pageTitles[i]));
    }
    // An empty report hides the report tab until an import fills it.
    showReport(QString());

    // The bank and its list at the left, the pages over the full height beside them: the
    // student's window must fit whole at 1024 × 768.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(buildProgressRow());
    QSplitter* splitter = split(Qt::Horizontal, {buildLeft(taken), m_pages}, {170, 850});
    // With stretch only on the pages, a wider window widens the pages while the list keeps its
    // width.
    splitter->setStretchFactor(1, 1);
    outer->addWidget(splitter, 1);

    connect(&m_room, &QuestionsRoom::currentChanged, this, &QuestionsTab::showCurrent);
    connect(&m_room, &QuestionsRoom::bankChanged, this, &QuestionsTab::showBank);
    // revisited carries a place in the bank, which the tab shows just as it shows a fault chosen
    // on the check page.
    connect(&m_room, &QuestionsRoom::revisited, this, &QuestionsTab::goTo);
    connect(&m_history, &QUndoStack::cleanChanged, this, &DeskTab::documentChanged);
    connect(m_questionPage, &QuestionPage::pictureRequested, this,
            [this](PictureKind kind) { choosePicture(kind, m_room.currentQuestion()); });
    // Question 0 stands for the test's title picture in choosePicture, which is why the test page
    // asks for it with 0.
    connect(m_testPage, &TestPage::titlePictureRequested, this,
            [this] { choosePicture(PictureKind::Question, 0); });
    connect(m_checkPage, &CheckPage::placeChosen, this, &QuestionsTab::goTo);
    // The boxes leave Ctrl+Z and Ctrl+Y to the desk's undo, which takes back every edit.
    for (QWidget* page :
         {static_cast<QWidget*>(m_questionPage), static_cast<QWidget*>(m_testPage)}) {
        // The boxes are gathered once, here; a box a page creates later is not filtered.
        for (QWidget* box : page->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box))
                box->installEventFilter(this);
        }
    }
    // The first fill of every widget from the room, before any signal has come.
    showBank();
}

QuestionsTab::~QuestionsTab() {
    // The stack empties itself on the way out, which is no change the window need hear of.
    m_history.disconnect(this);
}

// taken is passed by reference on to the labels and buttons made here, so the letters they take
// are shared through it.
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
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("questionList"));
    m_list->setAccessibleName(QStringLiteral("Въпроси"));
    m_list->setToolTip(QStringLiteral("Ctrl+↑ и Ctrl+↓ местят избрания въпрос, Insert добавя "
                                      "нов след него, Delete го премахва."));
    auto* marked = new MarkIcons(style(), this);
    marked->setSourceModel(m_room.questionList());
    m_list->setModel(marked);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Long questions end in "…"; the whole text is the item's tooltip.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideRight);
    v->addWidget(buddyLabel(QStringLiteral("Въпроси"), taken, m_list));
    v->addWidget(m_list, 1);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // List rows count from 0 and questions from 1: row 0 selects question 1. An
                // invalid index, as in an empty list, sets no question.
                if (current.isValid())
                    m_room.setCurrentQuestion(current.row() + 1);
            });

    auto* grid = new QGridLayout;
    const std::tuple<QuestionsButton, const char*, const char*> moves[] = {
        {QuestionsButton::Add, "add", "Добави"},
        {QuestionsButton::Remove, "remove", "Премахни"},
        {QuestionsButton::Up, "up", "Нагоре"},
        {QuestionsButton::Down, "down", "Надолу"},
    };
    // i / 2 and i % 2 lay the four buttons in two rows: Add at (0,0), Remove at (0,1), Up at
    // (1,0), Down at (1,1).
    for (int i = 0; i < 4; ++i) {
        const auto& [which, name, text] = moves[i];
        // m_buttons is indexed by the enum's value and has Pack + 1 slots, one for each button.
        m_buttons[int(which)] = namedButton(withMnemonic(QString::fromUtf8(text), taken), name);
        grid->addWidget(m_buttons[int(which)], i / 2, i % 2);
    }
    v->addLayout(grid);

    // What is done with the bank as a whole.
    v->addSpacing(8);
    const std::tuple<QuestionsButton, const char*, const char*, const char*> bankButtons[] = {
        {QuestionsButton::OpenBank, "openBank", "Отвори банка…",
         "Папка с тестова банка (с файл bank.json)."},
        {QuestionsButton::ImportQuestions, "importQuestions", "Внос на въпроси…",
         "Нова банка от въпроси в GIFT (.gift, .txt) или Moodle XML (.xml)."},
        {QuestionsButton::SaveBank, "saveBank", "Запиши", "Записва банката в нейната папка."},
        {QuestionsButton::Pack, "pack", "Създай програма…",
         "Програмата за ученика с този тест в един файл, за да се копира на компютрите в "
         "класната стая."},
    };
    for (const auto& [which, name, text, tip] : bankButtons) {
        QPushButton* b = namedButton(withMnemonic(QString::fromUtf8(text), taken), name);
        b->setToolTip(QString::fromUtf8(tip));
        m_buttons[int(which)] = b;
        v->addWidget(b);
    }

    const std::pair<QuestionsButton, std::function<void()>> acts[] = {
        {QuestionsButton::Add, [this] { m_room.addQuestion(); }},
        {QuestionsButton::Remove, [this] { removeQuestion(); }},
        {QuestionsButton::Up, [this] { m_room.moveQuestion(-1); }},
        {QuestionsButton::Down, [this] { m_room.moveQuestion(1); }},
        {QuestionsButton::OpenBank, [this] { openFolder(); }},
        {QuestionsButton::ImportQuestions, [this] { importFile(); }},
        {QuestionsButton::SaveBank, [this] { save(); }},
        {QuestionsButton::Pack, [this] { makeProgram(); }},
    };
    // button() reads m_buttons, so these connections must come after both loops above have filled
    // every slot.
    for (const auto& [which, act] : acts)
        connect(button(which), &QPushButton::clicked, this, act);
    // The keys of the list do what the buttons under it do, only when the button could.
    const std::pair<QKeySequence, QuestionsButton> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Up), QuestionsButton::Up},
        {QKeySequence(Qt::CTRL | Qt::Key_Down), QuestionsButton::Down},
        {QKeySequence(Qt::Key_Insert), QuestionsButton::Add},
        {QKeySequence(Qt::Key_Delete), QuestionsButton::Remove},
    };
    for (const auto& [sequence, which] : keys) {
        auto* shortcut = new QShortcut(sequence, m_list);
        // WidgetShortcut makes the keys act only while the list has focus.
        shortcut->setContext(Qt::WidgetShortcut);
        // click() does nothing on a disabled button, so the keys follow the same enabling that
        // updateButtons sets on the buttons.
        connect(shortcut, &QShortcut::activated, button(which), &QPushButton::click);
    }
    return left;
}

QWidget* QuestionsTab::buildReportPage() {
    m_report = new QPlainTextEdit;
    m_report->setObjectName(QStringLiteral("importReport"));
    m_report->setAccessibleName(QStringLiteral("Отчет от вноса"));
    m_report->setReadOnly(true);
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Tab moves on to the next widget rather than staying in the read-only report.
    m_report->setTabChangesFocus(true);
    return m_report;
}

QWidget* QuestionsTab::buildProgressRow() {
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("importProgress"));
    m_progress->setAccessibleName(QStringLiteral("Внос на въпросите"));
    m_progress->setFormat(QStringLiteral("%p %"));
    m_progressLabel = new QLabel;
    m_progressLabel->setObjectName(QStringLiteral("importLabel"));
    auto* stop = namedButton(QStringLiteral("Спри вноса"), "stopImport");
    connect(stop, &QPushButton::clicked, this, [this] { stopImport(); });
    // startImport sets the range to 0–0, which shows a busy bar; the first report gives the bar a
    // real range. For example, 30 done of 120 shows "25 %".
    connect(&m_import, &BackgroundWork::progress, this, [this](int done, int total) {
        m_progress->setRange(0, total);
        m_progress->setValue(done);
    });
    m_progressRow = new QWidget;
    auto* row = new QHBoxLayout(m_progressRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_progressLabel);
    row->addWidget(m_progress, 1);
    row->addWidget(stop);
    // Hidden until startImport shows it; imported and open hide it again.
    m_progressRow->hide();
    return m_progressRow;
}

QPushButton* QuestionsTab::button(QuestionsButton which) const {
    return m_buttons[int(which)];
}

bool QuestionsTab::eventFilter(QObject* watched, QEvent* event) {
    // ShortcutOverride must be handled too, because on it a line edit claims Ctrl+Z for its own
    // undo before the window's shortcut can fire.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool undoKey = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
                             key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
        if (undoKey) {
            // Not taken by the box: the window's "Отмени" and "Върни" have it, and when there
            // is nothing to take back the box does not undo on its own either.
            event->ignore();
            // Returning true stops the box from seeing the event, and the ignored override lets
            // the key go on to the window's shortcuts.
            return true;
        }
    }
    return DeskTab::eventFilter(watched, event);
}

// ---- The tab's part of the desk -----------------------------------------------------------

QString QuestionsTab::title() const {
    return QStringLiteral("&Въпроси");
}

QString QuestionsTab::openFilter() const {
    return QStringLiteral("Тестови банки и въпроси (bank.json *.gift *.txt *.xml)");
}

bool QuestionsTab::isModified() const {
    // A closed room is never modified. A bank without a folder, such as one made by an import,
    // counts as modified even when the stack is clean.
    return m_room.isOpen() && (!m_history.isClean() || m_room.document().folder().isEmpty());
}

QString QuestionsTab::documentName() const {
    return m_room.documentName();
}

void QuestionsTab::removeQuestion() {
    // The room is asked first, so no confirmation appears for a removal it would refuse.
    if (m_room.can(QuestionsRoom::QuestionAction::Remove) &&
        dialogs().confirm(this, m_room.removalQuestion()))
        m_room.removeQuestion();
}

// ---- Showing the room -----------------------------------------------------------------------

void QuestionsTab::showBank() {
    m_summary->setText(m_room.summary());
    m_summary->setAccessibleName(m_summary->text());
    m_summary->setToolTip(QDir::toNativeSeparators(m_room.document().folder()));
    m_testPage->showBank();
    m_checkPage->showFaults();
    const int faults = int(m_room.faults().size());
    const QString check = m_pageTitles[CheckPageIndex];
    // With 3 faults the tab reads "Провер&ка (3)"; with 0 it goes back to the bare title, and the
    // & letter is kept either way.
    m_pages->setTabText(CheckPageIndex,
                        faults == 0 ? check : QStringLiteral("%1 (%2)").arg(check).arg(faults));
    // The question page and the preview with it.
    showCurrent();
    // The window hears of every bank change here, not only when the stack's clean state flips.
    emit documentChanged();
}

void QuestionsTab::showCurrent() {
    const int q = m_room.currentQuestion();
    // Question q is row q - 1, so question 0 gives an invalid index and clears the list's current
    // row.
    const QModelIndex row = m_list->model()->index(q - 1, 0);
    // Set only when it differs, so the list's currentRowChanged handler does not call back into
    // the room for the question it already has.
    if (m_list->currentIndex() != row)
        m_list->setCurrentIndex(row);
    m_questionPage->showQuestion();
    m_previewPage->outdate();
    updateButtons();
}

void QuestionsTab::updateButtons() {
    using Action = QuestionsRoom::QuestionAction;
    const std::pair<QuestionsButton, Action> moves[] = {{QuestionsButton::Add, Action::Add},
                                                        {QuestionsButton::Remove, Action::Remove},
                                                        {QuestionsButton::Up, Action::MoveUp},
                                                        {QuestionsButton::Down, Action::MoveDown}};
    for (const auto& [which, action] : moves) {
        button(which)->setEnabled(m_room.can(action));
        button(which)->setToolTip(m_room.tip(action));
    }
    // While questions are imported the bank may be replaced: it is not written meanwhile.
    button(QuestionsButton::SaveBank)->setEnabled(m_room.isOpen() && !isImporting());
    button(QuestionsButton::Pack)->setEnabled(m_room.isOpen() && !isImporting());
}

void QuestionsTab::showReport(const QString& text) {
    m_report->setPlainText(text);
    // The report tab is visible only while it has text.
    m_pages->setTabVisible(ReportIndex, !text.isEmpty());
}

void QuestionsTab::selectQuestion(int q) {
    m_room.setCurrentQuestion(q);
}

void QuestionsTab::goTo(const BankPlace& place) {
    if (!m_room.isOpen())
        return;
    if (place.ofQuestion()) {
        // A place past the last question is ignored; for example, question 12 in a bank of 10
        // questions.
        if (place.question > m_room.bank().questionCount())
            return;
        selectQuestion(place.question);
        m_pages->setCurrentIndex(QuestionPageIndex);
        if (QWidget* field = m_questionPage->focusField(place))
            qobject_cast<QScrollArea*>(m_pages->currentWidget())->ensureWidgetVisible(field);
        return;
    }
    // The question count has no field on any page, so the list takes focus instead.
    if (place.field == BankPlace::QuestionCount) {
        m_list->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_pages->setCurrentIndex(TestPageIndex);
    // A place the test page has no field for is shown on the check page instead.
    if (QWidget* field = m_testPage->focusField(place))
        qobject_cast<QScrollArea*>(m_pages->currentWidget())->ensureWidgetVisible(field);
    else
        m_pages->setCurrentIndex(CheckPageIndex);
}

} // namespace orvanta
