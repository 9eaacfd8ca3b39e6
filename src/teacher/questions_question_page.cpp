#include "questions_question_page.h"

#include "bank/bank_document.h"
#include "desk_layout.h"
#include "questions_picture_field.h"
#include "text/numbers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orvanta {

namespace {

// A field with its label above it.
void addStacked(QVBoxLayout* column, const QString& text, QString& taken, QWidget* field) {
    column->addWidget(buddyLabel(text, taken, field));
    column->addWidget(field);
}

} // namespace

QuestionPage::QuestionPage(BankDocument& document, const QHash<QString, QString>& notes,
                           QString taken, QWidget* parent)
    : QWidget(parent), m_document(document), m_notes(notes) {
    setObjectName(QStringLiteral("questionPage"));
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    m_question = deskTextEdit(QStringLiteral("Текст на въпроса"), 4);
    m_question->setObjectName(QStringLiteral("questionText"));
    m_question->setToolTip(QStringLiteral("Ученикът го вижда с номера на въпроса пред него. "
                                          "Нов ред с Enter."));
    addStacked(left, QStringLiteral("Текст на въпроса"), taken, m_question);

    auto* answers = new QFormLayout;
    for (int k = 1; k <= 6; ++k) {
        const QString name = QStringLiteral("Отговор %1").arg(k);
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("answer%1").arg(k));
        edit->setAccessibleName(name);
        m_answers[k - 1] = edit;
        m_answerLabels[k - 1] = buddyLabel(name, taken, edit);
        answers->addRow(m_answerLabels[k - 1], edit);
        connect(edit, &QLineEdit::textChanged, this, [this, k](const QString& text) {
            change([&](TestBank& b) { setAnswerText(b, m_q, k, text); });
        });
    }
    m_correct = new QComboBox;
    m_correct->setObjectName(QStringLiteral("correctAnswer"));
    m_correct->setAccessibleName(QStringLiteral("Верен отговор"));
    m_correct->setToolTip(QStringLiteral("Кой от отговорите е верният. Програмата може да "
                                         "показва отговорите разбъркани; верният остава този."));
    answers->addRow(buddyLabel(QStringLiteral("Верен отговор"), taken, m_correct), m_correct);
    m_weight = new QLineEdit;
    m_weight->setObjectName(QStringLiteral("weight"));
    m_weight->setAccessibleName(QStringLiteral("Тежест"));
    m_weight->setToolTip(QStringLiteral("С колко точки въпросът участва в оценката: число, "
                                        "обикновено от 1 до 3."));
    m_weight->setMaximumWidth(80);
    answers->addRow(buddyLabel(QStringLiteral("Тежест"), taken, m_weight), m_weight);
    left->addLayout(answers);

    m_questionPicture = new PictureField(QStringLiteral("Картина към въпроса"), taken);
    m_questionPicture->setObjectName(QStringLiteral("questionPicture"));
    left->addWidget(m_questionPicture);
    left->addStretch();

    m_explanation = deskTextEdit(QStringLiteral("Обяснение"), 9);
    m_explanation->setObjectName(QStringLiteral("explanation"));
    m_explanation->setToolTip(QStringLiteral("Показва се след „Обясни“; всеки ред е отделен "
                                             "абзац."));
    addStacked(right, QStringLiteral("Обяснение"), taken, m_explanation);
    const std::pair<Supplement, const char*> supplements[] = {
        {Supplement::Question, "Помощен материал за въпроса"},
        {Supplement::Answers, "Помощен материал за отговорите"},
        {Supplement::Help, "Помощен материал"},
    };
    for (const auto& [which, text] : supplements) {
        const QString name = QString::fromUtf8(text);
        QPlainTextEdit* edit = deskTextEdit(name, 2);
        edit->setObjectName(QStringLiteral("supplement%1").arg(int(which)));
        edit->setToolTip(QStringLiteral("Ученикът го отваря от менюто „Помощ“ или с бутона "
                                        "„Помощ“; празно: няма такъв материал."));
        m_supplements[int(which)] = edit;
        addStacked(right, name, taken, edit);
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, which = which] {
            change([&](TestBank& b) { setSupplement(b, m_q, which, edit->toPlainText()); });
        });
    }
    m_explanationPicture = new PictureField(QStringLiteral("Картина към обяснението"), taken);
    m_explanationPicture->setObjectName(QStringLiteral("explanationPicture"));
    right->addWidget(m_explanationPicture);
    right->addStretch();

    connect(m_question, &QPlainTextEdit::textChanged, this, [this] {
        change([&](TestBank& b) { setQuestionText(b, m_q, m_question->toPlainText()); }, true);
    });
    connect(m_correct, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int k = m_correct->itemData(index).toInt();
        if (k >= 1)
            change([&](TestBank& b) { setCorrectAnswer(b, m_q, k); });
    });
    connect(m_weight, &QLineEdit::textChanged, this,
            [this](const QString& text) { change([&](TestBank& b) { setWeight(b, m_q, text); }); });
    connect(m_explanation, &QPlainTextEdit::textChanged, this, [this] {
        change([&](TestBank& b) {
            setExplanation(b, m_q, rowsOfLines(m_explanation->toPlainText(), false));
        });
    });
    for (PictureKind kind : {PictureKind::Question, PictureKind::Explanation}) {
        PictureField* field = pictureField(kind);
        connect(field, &PictureField::chooseRequested, this, [this, kind] {
            if (m_q >= 1)
                emit pictureRequested(kind);
        });
        connect(field, &PictureField::removeRequested, this, [this, kind] {
            change([&](TestBank& b) { setPicture(b, kind, m_q, std::nullopt); });
            showPictures();
        });
    }
    showQuestion(0);
}

template <class F> void QuestionPage::change(F&& apply, bool text) {
    if (m_loading || m_q < 1)
        return;
    apply(m_document.edit());
    emit edited(text);
}

void QuestionPage::fillCorrectBox() {
    const TestBank& b = m_document.bank();
    const int a = b.answerCount();
    m_correct->clear();
    const QString row = b.Otgowori[0].value(m_q);
    const int right = b.correctAnswer(m_q);
    // What the bank holds stays visible even when it is no answer: the faults list points
    // here, and choosing an answer puts it right.
    if (m_q >= 1 && !(right >= 1 && right <= a && strictNumber(row) == double(right)))
        m_correct->addItem(QStringLiteral("„%1“ — не е отговор от 1 до %2").arg(row).arg(a), 0);
    for (int k = 1; k <= a; ++k)
        m_correct->addItem(QStringLiteral("Отговор %1").arg(k), k);
    const int index = m_correct->findData(right >= 1 && right <= a ? right : 0);
    m_correct->setCurrentIndex(std::max(index, 0));
}

void QuestionPage::showQuestion(int q) {
    const TestBank& b = m_document.bank();
    m_q = m_document.isOpen() && q >= 1 && q <= b.questionCount() ? q : 0;
    m_loading = true;
    const int a = b.answerCount();
    const QList<QWidget*> fields = findChildren<QWidget*>();
    for (QWidget* w : fields)
        w->setEnabled(m_q >= 1);
    {
        const QSignalBlocker block(m_question);
        m_question->setPlainText(m_q ? b.questionText(m_q) : QString());
    }
    for (int k = 1; k <= 6; ++k) {
        const bool shown = k <= a;
        m_answers[k - 1]->setVisible(shown);
        m_answerLabels[k - 1]->setVisible(shown);
        const QSignalBlocker block(m_answers[k - 1]);
        m_answers[k - 1]->setText(m_q && shown ? b.answerText(m_q, k) : QString());
        m_answers[k - 1]->setCursorPosition(0);
    }
    {
        const QSignalBlocker block(m_correct);
        fillCorrectBox();
    }
    {
        const QSignalBlocker block(m_weight);
        m_weight->setText(m_q ? b.weightRow(m_q) : QString());
    }
    {
        const QSignalBlocker block(m_explanation);
        m_explanation->setPlainText(m_q ? linesOfRows(b.explanationRows(m_q)) : QString());
    }
    for (Supplement which : {Supplement::Question, Supplement::Answers, Supplement::Help}) {
        QPlainTextEdit* edit = m_supplements[int(which)];
        const QSignalBlocker block(edit);
        edit->setPlainText(m_q ? supplement(b, m_q, which) : QString());
    }
    showPictures();
    m_loading = false;
}

void QuestionPage::showPictures() {
    for (PictureKind kind : {PictureKind::Question, PictureKind::Explanation}) {
        const BankPicture* p = m_q ? picture(m_document.bank(), kind, m_q) : nullptr;
        pictureField(kind)->showPicture(p, p ? m_notes.value(p->path) : QString());
        if (m_q < 1)
            pictureField(kind)->removeButton()->setEnabled(false);
    }
}

QWidget* QuestionPage::focusField(const BankPlace& place) {
    using F = BankPlace::Field;
    QWidget* target = nullptr;
    switch (place.field) {
    case F::QuestionText:
        target = m_question;
        break;
    case F::Answer:
        target = m_answers.at(std::clamp(place.row, 1, 6) - 1);
        break;
    case F::CorrectAnswer:
        target = m_correct;
        break;
    case F::Weight:
        target = m_weight;
        break;
    case F::Explanation:
        target = m_explanation;
        break;
    case F::QuestionSupplement:
        target = supplementEdit(Supplement::Question);
        break;
    case F::AnswerSupplement:
        target = supplementEdit(Supplement::Answers);
        break;
    case F::HelpSupplement:
        target = supplementEdit(Supplement::Help);
        break;
    case F::QuestionPicture:
        target = m_questionPicture->chooseButton();
        break;
    case F::ExplanationPicture:
        target = m_explanationPicture->chooseButton();
        break;
    default:
        return nullptr;
    }
    if (!target->isVisibleTo(this) || !target->isEnabled())
        return nullptr;
    target->setFocus(Qt::OtherFocusReason);
    return target;
}

} // namespace orvanta
