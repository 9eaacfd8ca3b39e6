#include "questions_test_page.h"

#include "bank/bank_document.h"
#include "desk_dialogs.h"
#include "desk_layout.h"
#include "questions_picture_field.h"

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

namespace {} // namespace

TestPage::TestPage(BankDocument& document, DeskDialogs& dialogs,
                   const QHash<QString, QString>& notes, QString taken, QWidget* parent)
    : QWidget(parent), m_document(document), m_dialogs(dialogs), m_notes(notes) {
    setObjectName(QStringLiteral("testPage"));
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto* form = new QFormLayout;
    const std::tuple<MetadataRow, const char*, const char*> metadata[] = {
        {SubjectRow, "Предмет",
         "Заглавието на прозореца на ученика преди началото, последвано от версията."},
        {TitleRow, "Заглавие на теста", "Заглавието на прозореца на ученика по време на теста."},
        {AuthorRow, "Автори", "Текстът на менюто „Автори“ в прозореца на ученика."},
        {CodeNameRow, "Кодово име",
         "Името на конфигурационния файл и на файловете с резултати (латински букви и "
         "цифри, до 8 знака)."},
    };
    for (const auto& [row, text, tip] : metadata) {
        const QString name = QString::fromUtf8(text);
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("metadata%1").arg(int(row)));
        edit->setAccessibleName(name);
        edit->setToolTip(QString::fromUtf8(tip));
        m_metadata[row] = edit;
        form->addRow(buddyLabel(name, taken, edit), edit);
        connect(edit, &QLineEdit::textChanged, this, [this, row = row](const QString& value) {
            change([&](TestBank& b) { setMetadata(b, row, value); });
        });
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
    connect(m_answerCount, &QSpinBox::valueChanged, this, &TestPage::answerCountEdited);

    m_titlePicture = new PictureField(QStringLiteral("Заглавна картина"), taken);
    m_titlePicture->setObjectName(QStringLiteral("titlePicture"));
    m_titlePicture->setToolTip(QStringLiteral("Показва се в полето за картина преди началото "
                                              "на теста."));
    left->addWidget(m_titlePicture);
    connect(m_titlePicture, &PictureField::chooseRequested, this, &TestPage::titlePictureRequested);
    connect(m_titlePicture, &PictureField::removeRequested, this, [this] {
        change([&](TestBank& b) { setPicture(b, PictureKind::Question, 0, std::nullopt); });
        showPictures();
    });

    const std::tuple<WholeText, const char*, const char*, QVBoxLayout*, int> wholes[] = {
        {WholeText::StartInstructions, "Указания в началото",
         "Показват се при стартиране и от „Помощ“ → „За теста“.", left, 9},
        {WholeText::Curriculum, "Очаквани резултати", "„Помощ“ → „Очаквани резултати“.", right, 5},
        {WholeText::Textbooks, "Одобрени учебници", "„Помощ“ → „Одобрени учебници“.", right, 5},
        {WholeText::Reference, "Информация за материала на теста",
         "„Помощ“ → „Информация за материала на теста“.", right, 5},
    };
    for (const auto& [which, text, tip, column, lines] : wholes) {
        const QString name = QString::fromUtf8(text);
        QPlainTextEdit* edit = deskTextEdit(name, lines);
        edit->setObjectName(QStringLiteral("whole%1").arg(int(which)));
        edit->setToolTip(QString::fromUtf8(tip) + QStringLiteral(" Всеки ред е отделен ред."));
        m_whole[int(which)] = edit;
        column->addWidget(buddyLabel(name, taken, edit));
        column->addWidget(edit);
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, which = which] {
            change([&](TestBank& b) {
                setWholeText(b, which, rowsOfLines(edit->toPlainText(), true));
            });
        });
    }
    left->addStretch();
    right->addStretch();
    showBank();
}

template <class F> void TestPage::change(F&& apply, bool structure) {
    if (m_loading || !m_document.isOpen())
        return;
    apply(m_document.edit());
    emit edited(structure);
}

void TestPage::answerCountEdited(int answers) {
    if (m_loading || !m_document.isOpen())
        return;
    const TestBank& b = m_document.bank();
    const int before = b.answerCount();
    if (answers == before)
        return;
    // Fewer answers take the last ones away from every question: say so when any has text.
    int lost = 0;
    for (int q = 1; q <= b.questionCount(); ++q) {
        for (int k = answers + 1; k <= before; ++k)
            lost += b.answerText(q, k).isEmpty() ? 0 : 1;
    }
    if (lost > 0 &&
        !m_dialogs.confirm(this, QStringLiteral("С %1 отговора на въпрос ще се изтрият %2 "
                                                "отговора с текст. Да се изтрият ли?")
                                     .arg(answers)
                                     .arg(lost))) {
        const QSignalBlocker block(m_answerCount);
        m_answerCount->setValue(before);
        return;
    }
    change([&](TestBank& bank) { setAnswerCount(bank, answers); }, true);
}

void TestPage::showBank() {
    const bool open = m_document.isOpen();
    const TestBank& b = m_document.bank();
    m_loading = true;
    for (QWidget* w : findChildren<QWidget*>())
        w->setEnabled(open);
    for (MetadataRow row : {SubjectRow, TitleRow, AuthorRow, CodeNameRow}) {
        const QSignalBlocker block(m_metadata[row]);
        m_metadata[row]->setText(open ? b.List_awtori[0].value(row) : QString());
        // A long title is read from its beginning.
        m_metadata[row]->setCursorPosition(0);
    }
    {
        const QSignalBlocker block(m_answerCount);
        m_answerCount->setValue(open ? b.answerCount() : kFewestAnswers);
    }
    for (WholeText which : {WholeText::StartInstructions, WholeText::Curriculum,
                            WholeText::Textbooks, WholeText::Reference}) {
        QPlainTextEdit* edit = m_whole[int(which)];
        const QSignalBlocker block(edit);
        edit->setPlainText(open ? linesOfRows(wholeText(b, which)) : QString());
    }
    showPictures();
    m_loading = false;
}

void TestPage::showPictures() {
    const BankPicture* p =
        m_document.isOpen() ? picture(m_document.bank(), PictureKind::Question, 0) : nullptr;
    m_titlePicture->showPicture(p, p ? m_notes.value(p->path) : QString());
}

QWidget* TestPage::focusField(const BankPlace& place) {
    using F = BankPlace::Field;
    QWidget* target = nullptr;
    switch (place.field) {
    case F::SubjectLine:
        target = m_metadata[SubjectRow];
        break;
    case F::TestTitle:
        target = m_metadata[TitleRow];
        break;
    case F::AuthorLine:
        target = m_metadata[AuthorRow];
        break;
    case F::CodeName:
        target = m_metadata[CodeNameRow];
        break;
    case F::AnswerCount:
        target = m_answerCount;
        break;
    case F::StartInstructions:
        target = m_whole[int(WholeText::StartInstructions)];
        break;
    case F::Curriculum:
        target = m_whole[int(WholeText::Curriculum)];
        break;
    case F::Textbooks:
        target = m_whole[int(WholeText::Textbooks)];
        break;
    case F::Reference:
        target = m_whole[int(WholeText::Reference)];
        break;
    case F::QuestionPicture:
        target = place.question == 0 ? m_titlePicture->chooseButton() : nullptr;
        break;
    default:
        break;
    }
    if (!target || !target->isEnabled())
        return nullptr;
    target->setFocus(Qt::OtherFocusReason);
    return target;
}

} // namespace orvanta
