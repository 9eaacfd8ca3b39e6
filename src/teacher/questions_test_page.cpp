/*
 * Builds the page's two columns of editors for the test-wide fields and keeps them in step with
 * the questions room. Each text editor is recorded with its bank field in m_texts and sends every
 * change straight to the room with setText. The answer count spin box goes through
 * answerCountEdited instead, which may ask for confirmation first. showBank reads the room's bank
 * back into every widget and enables or disables them all by whether a bank is open; the
 * constructor calls it once at the end. focusField uses the same m_texts list to find the widget
 * for a bank place.
 */
#include "questions_test_page.h"

#include "desk/questions_room.h"
#include "desk_dialogs.h"
#include "desk_layout.h"
#include "questions_picture_field.h"
#include "questions_question_page.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvanta {

using Field = BankPlace::Field;

// taken is handed to every buddyLabel together with the label's name. The left column gets the
// metadata form, the answer count, the title picture and the start instructions; the right column
// gets the other three texts.
TestPage::TestPage(QuestionsRoom& room, DeskDialogs& dialogs, QString taken, QWidget* parent)
    : QWidget(parent), m_room(room), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("testPage"));
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // Both columns have stretch factor 1, so they split the width evenly.
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto* form = new QFormLayout;
    // Each row ties a bank field to a MetadataRow, whose number only goes into the editor's object
    // name, and gives its label and tooltip.
    const std::tuple<Field, MetadataRow, const char*, const char*> metadata[] = {
        {Field::SubjectLine, SubjectRow, "Предмет",
         "Заглавието на прозореца на ученика преди началото, последвано от версията."},
        {Field::TestTitle, TitleRow, "Заглавие на теста",
         "Заглавието на прозореца на ученика по време на теста."},
        {Field::AuthorLine, AuthorRow, "Автори",
         "Текстът на менюто „Автори“ в прозореца на ученика."},
        {Field::CodeName, CodeNameRow, "Кодово име",
         "Името на конфигурационния файл и на файловете с резултати (латински букви и "
         "цифри, до 8 знака)."},
    };
    for (const auto& [field, row, text, tip] : metadata) {
        const QString name = QString::fromUtf8(text);
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("metadata%1").arg(int(row)));
        edit->setAccessibleName(name);
        edit->setToolTip(QString::fromUtf8(tip));
        form->addRow(buddyLabel(name, taken, edit), edit);
        m_texts.append({field, edit});
        // field is copied by an init-capture, so each lambda holds its own field rather than the
        // loop's structured binding.
        connect(edit, &QLineEdit::textChanged, this,
                [this, field = field](const QString& value) { m_room.setText({field}, value); });
    }
    m_answerCount = new QSpinBox;
    m_answerCount->setObjectName(QStringLiteral("answerCount"));
    m_answerCount->setRange(kFewestAnswers, kMostAnswers);
    // Fewer answers delete texts: the number counts once it is entered, not at each key.
    m_answerCount->setKeyboardTracking(false);
    m_answerCount->setAccessibleName(QStringLiteral("Отговори на въпрос"));
    m_answerCount->setToolTip(QStringLiteral("Всички въпроси на теста имат толкова отговори."));
    form->addRow(buddyLabel(QStringLiteral("Отговори на въпрос"), taken, m_answerCount),
                 m_answerCount);
    left->addLayout(form);
    // With keyboard tracking off, valueChanged fires only once a number is committed. showBank
    // blocks it, so loading a bank never reaches answerCountEdited.
    connect(m_answerCount, &QSpinBox::valueChanged, this, &TestPage::answerCountEdited);

    m_titlePicture = new PictureField(QStringLiteral("Заглавна картина"), taken);
    m_titlePicture->setObjectName(QStringLiteral("titlePicture"));
    m_titlePicture->setToolTip(QStringLiteral("Показва се в полето за картина преди началото "
                                              "на теста."));
    left->addWidget(m_titlePicture);
    connect(m_titlePicture, &PictureField::chooseRequested, this, &TestPage::titlePictureRequested);
    // Removing the title picture is sent as the picture of question 0. showBank reads the picture
    // from that same place, and focusField maps it to the choose button.
    connect(m_titlePicture, &PictureField::removeRequested, this,
            [this] { m_room.removePicture(PictureKind::Question, 0); });

    // The last two members put each box in a column and give deskTextEdit its height in lines: 9
    // for the start instructions and 5 for each of the others.
    const std::tuple<Field, WholeText, const char*, const char*, QVBoxLayout*, int> wholes[] = {
        {Field::StartInstructions, WholeText::StartInstructions, "Указания в началото",
         "Показват се при стартиране и от „Помощ“ → „За теста“.", left, 9},
        {Field::Curriculum, WholeText::Curriculum, "Очаквани резултати",
         "„Помощ“ → „Очаквани резултати“.", right, 5},
        {Field::Textbooks, WholeText::Textbooks, "Одобрени учебници",
         "„Помощ“ → „Одобрени учебници“.", right, 5},
        {Field::Reference, WholeText::Reference, "Информация за материала на теста",
         "„Помощ“ → „Информация за материала на теста“.", right, 5},
    };
    for (const auto& [field, which, text, tip, column, lines] : wholes) {
        const QString name = QString::fromUtf8(text);
        QPlainTextEdit* edit = deskTextEdit(name, lines);
        edit->setObjectName(QStringLiteral("whole%1").arg(int(which)));
        edit->setToolTip(QString::fromUtf8(tip) + QStringLiteral(" Всеки ред е отделен ред."));
        // The desk's undo takes back every edit; the box keeps no history of its own.
        edit->setUndoRedoEnabled(false);
        column->addWidget(buddyLabel(name, taken, edit));
        column->addWidget(edit);
        m_texts.append({field, edit});
        // textChanged carries no text, so edit is captured and its whole plain text is sent on
        // every change.
        connect(edit, &QPlainTextEdit::textChanged, this,
                [this, edit, field = field] { m_room.setText({field}, edit->toPlainText()); });
    }
    left->addStretch();
    right->addStretch();
    // Fills every field from the room's current bank, or empties and disables them all when none
    // is open.
    showBank();
}

// Receives the committed spin box value. answerCountQuestion gives an empty string when no
// confirmation is needed. If the user refuses, the bank's own count is put back with signals
// blocked, so the reset does not run this method again and nothing reaches the room.
void TestPage::answerCountEdited(int answers) {
    // Fewer answers take the last ones away from every question: say so when any has text.
    if (const QString question = m_room.answerCountQuestion(answers);
        !question.isEmpty() && !m_dialogs.confirm(this, question)) {
        const QSignalBlocker block(m_answerCount);
        m_answerCount->setValue(m_room.bank().answerCount());
        return;
    }
    m_room.setAnswerCount(answers);
}

void TestPage::showBank() {
    const bool open = m_room.isOpen();
    const TestBank& b = m_room.bank();
    // Every child widget is switched, labels included, so a closed room leaves the whole page
    // inert.
    for (QWidget* w : findChildren<QWidget*>())
        w->setEnabled(open);
    // A closed room gives every field an empty string instead of a bank text.
    for (const auto& [field, edit] : m_texts)
        showText(edit, open ? fieldText(b, {field}) : QString());
    {
        // The signals are blocked so that loading the count does not ask for confirmation. Without
        // a bank, the box shows kFewestAnswers.
        const QSignalBlocker block(m_answerCount);
        m_answerCount->setValue(open ? b.answerCount() : kFewestAnswers);
    }
    // The title picture is the question picture at index 0. Its note is asked for only when such a
    // picture exists.
    const BankPicture* p = open ? picture(b, PictureKind::Question, 0) : nullptr;
    m_titlePicture->showPicture(p, p ? m_room.pictureNote(p->path) : QString());
}

// The answer count and question 0's picture are matched first, and a matching text field then
// overrides them. The method returns nullptr when nothing matches or when the widget is disabled,
// as it is with no bank open.
QWidget* TestPage::focusField(const BankPlace& place) {
    QWidget* target = nullptr;
    if (place.field == Field::AnswerCount)
        target = m_answerCount;
    else if (place.field == Field::QuestionPicture && place.question == 0)
        target = m_titlePicture->chooseButton();
    for (const auto& [field, edit] : m_texts) {
        if (field == place.field)
            target = edit;
    }
    if (!target || !target->isEnabled())
        return nullptr;
    target->setFocus(Qt::OtherFocusReason);
    return target;
}

} // namespace orvanta
