/*
 * Builds the question form and keeps it in step with the room. Every text field is registered in
 * m_texts with its bank field and row. Each edit goes straight to the room as setText on the
 * current question m_q, where a value below 1 means no question is current. showQuestion reads the
 * room's current question back into the fields with their signals blocked, so showing text does
 * not count as editing, and fillCorrectBox rebuilds the right-answer chooser. focusField takes a
 * BankPlace from the check page and moves the focus to its control.
 */
#include "questions_question_page.h"

#include "desk/questions_room.h"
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
#include <QTextBlock>
#include <QVBoxLayout>

namespace orvanta {

using Field = BankPlace::Field;

namespace {

// Longer answers end in "…" in the list of the right answer; the item's tooltip has them whole.
constexpr int kLongestAnswerShown = 60;

} // namespace

// Every registered edit is either a QLineEdit or a QPlainTextEdit; anything that is not a line
// edit is cast to a plain text edit.
QString textOf(const QWidget* edit) {
    if (const auto* line = qobject_cast<const QLineEdit*>(edit))
        return line->text();
    return static_cast<const QPlainTextEdit*>(edit)->toPlainText();
}

void showText(QWidget* edit, const QString& text) {
    // Equal text is left alone, so a field's cursor and selection are not reset by showing what it
    // already holds.
    if (textOf(edit) == text)
        return;
    // Signals are blocked so that filling the field does not send its text back to the room as an
    // edit.
    const QSignalBlocker block(edit);
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        line->setText(text);
        // A long text is read from its beginning.
        line->setCursorPosition(0);
    } else {
        static_cast<QPlainTextEdit*>(edit)->setPlainText(text);
    }
}

namespace {

// A field with its label above it.
void addStacked(QVBoxLayout* column, const QString& text, QString& taken, QWidget* field) {
    column->addWidget(buddyLabel(text, taken, field));
    column->addWidget(field);
}

QLineEdit* lineEdit(const QString& name, const QString& objectName) {
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setAccessibleName(name);
    return edit;
}

} // namespace

QuestionPage::QuestionPage(QuestionsRoom& room, QString taken, QWidget* parent)
    : QWidget(parent), m_room(room) {
    setObjectName(QStringLiteral("questionPage"));
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    QPlainTextEdit* question = deskTextEdit(QStringLiteral("Текст на въпроса"), 4);
    question->setObjectName(QStringLiteral("questionText"));
    question->setToolTip(QStringLiteral("Ученикът го вижда с номера на въпроса пред него. "
                                        "Нов ред с Enter."));
    addStacked(left, QStringLiteral("Текст на въпроса"), taken, question);
    addText(Field::QuestionText, 0, question);

    auto* answers = new QFormLayout;
    // All six answer rows are always built; showQuestion hides those above the bank's answer
    // count.
    for (int k = 1; k <= 6; ++k) {
        const QString name = QStringLiteral("Отговор %1").arg(k);
        QLineEdit* edit = lineEdit(name, QStringLiteral("answer%1").arg(k));
        // The labels are kept so that hiding an answer row hides its label too.
        m_answerLabels[k - 1] = buddyLabel(name, taken, edit);
        answers->addRow(m_answerLabels[k - 1], edit);
        addText(Field::Answer, k, edit);
    }
    m_correct = new QComboBox;
    m_correct->setObjectName(QStringLiteral("correctAnswer"));
    m_correct->setAccessibleName(QStringLiteral("Верен отговор"));
    // Long answers must not widen the page beyond a school computer's screen.
    m_correct->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_correct->setMinimumContentsLength(16);
    m_correct->setToolTip(QStringLiteral("Кой от отговорите е верният. Програмата може да "
                                         "показва отговорите разбъркани; верният остава този."));
    answers->addRow(buddyLabel(QStringLiteral("Верен отговор"), taken, m_correct), m_correct);
    // Item data 0 marks the entry for a stored value that is no answer, so choosing that entry
    // changes nothing in the room.
    connect(m_correct, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (const int k = m_correct->itemData(index).toInt(); k >= 1)
            m_room.setCorrectAnswer(m_q, k);
    });
    QLineEdit* weight = lineEdit(QStringLiteral("Тежест"), QStringLiteral("weight"));
    weight->setToolTip(QStringLiteral("С колко точки въпросът участва в оценката: число, "
                                      "обикновено от 1 до 3."));
    weight->setMaximumWidth(80);
    answers->addRow(buddyLabel(QStringLiteral("Тежест"), taken, weight), weight);
    addText(Field::Weight, 0, weight);
    left->addLayout(answers);

    m_questionPicture = new PictureField(QStringLiteral("Картина към въпроса"), taken);
    m_questionPicture->setObjectName(QStringLiteral("questionPicture"));
    left->addWidget(m_questionPicture);
    left->addStretch();

    QPlainTextEdit* explanation = deskTextEdit(QStringLiteral("Обяснение"), 9);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setToolTip(QStringLiteral("Показва се след „Обясни“; всеки ред е отделен "
                                           "абзац."));
    addStacked(right, QStringLiteral("Обяснение"), taken, explanation);
    addText(Field::Explanation, 0, explanation);
    const std::tuple<Field, Supplement, const char*> supplements[] = {
        {Field::QuestionSupplement, Supplement::Question, "Помощен материал за въпроса"},
        {Field::AnswerSupplement, Supplement::Answers, "Помощен материал за отговорите"},
        {Field::HelpSupplement, Supplement::Help, "Помощен материал"},
    };
    for (const auto& [field, which, text] : supplements) {
        const QString name = QString::fromUtf8(text);
        QPlainTextEdit* edit = deskTextEdit(name, 2);
        edit->setObjectName(QStringLiteral("supplement%1").arg(int(which)));
        edit->setToolTip(QStringLiteral("Ученикът го отваря от менюто „Помощ“ или с бутона "
                                        "„Помощ“; празно: няма такъв материал."));
        addStacked(right, name, taken, edit);
        addText(field, 0, edit);
    }
    m_explanationPicture = new PictureField(QStringLiteral("Картина към обяснението"), taken);
    m_explanationPicture->setObjectName(QStringLiteral("explanationPicture"));
    right->addWidget(m_explanationPicture);
    right->addStretch();

    for (PictureKind kind : {PictureKind::Question, PictureKind::Explanation}) {
        PictureField* field = pictureField(kind);
        // No picture can be chosen while no question is current.
        connect(field, &PictureField::chooseRequested, this, [this, kind] {
            if (m_q >= 1)
                emit pictureRequested(kind);
        });
        connect(field, &PictureField::removeRequested, this,
                [this, kind] { m_room.removePicture(kind, m_q); });
    }
    showQuestion();
}

void QuestionPage::addText(Field field, int row, QWidget* edit) {
    // row is 0 for single fields and the answer number, 1 to 6, for answers. The edit lambda reads
    // m_q when it fires, so it writes to whichever question is shown at that moment.
    m_texts.append({field, row, edit});
    auto edited = [this, field, row, edit] { m_room.setText({field, m_q, row}, textOf(edit)); };
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        connect(line, &QLineEdit::textChanged, this, edited);
    } else {
        auto* text = static_cast<QPlainTextEdit*>(edit);
        // The desk's undo takes back every edit; the box keeps no history of its own.
        text->setUndoRedoEnabled(false);
        connect(text, &QPlainTextEdit::textChanged, this, edited);
    }
}

PictureField* QuestionPage::pictureField(PictureKind kind) const {
    return kind == PictureKind::Question ? m_questionPicture : m_explanationPicture;
}

void QuestionPage::fillCorrectBox() {
    const TestBank& b = m_room.bank();
    const int a = b.answerCount();
    const QSignalBlocker block(m_correct);
    m_correct->clear();
    // The stored text is compared below with the number correctAnswer gives, so an entry such as
    // "b" can still be shown exactly as the bank holds it.
    const QString row = b.Otgowori[0].value(m_q);
    // Example with 4 answers: when correctAnswer gives a number outside 1 to 4, the extra entry
    // with data 0 is added first and is the one selected.
    const int right = b.correctAnswer(m_q);
    // What the bank holds stays visible even when it is no answer: the faults list points
    // here, and choosing an answer puts it right.
    if (m_q >= 1 && !(right >= 1 && right <= a && strictNumber(row) == double(right)))
        m_correct->addItem(QStringLiteral("„%1“ — не е отговор от 1 до %2").arg(row).arg(a), 0);
    // Each answer by its text, as the teacher wrote it: "2. 10 см".
    for (int k = 1; k <= a; ++k) {
        // simplified folds line breaks and runs of spaces, so each answer fits on one line of the
        // list; the unfolded text goes to the tooltip.
        const QString text = b.answerText(m_q, k).simplified();
        // Example: a 75-character answer shows its first 59 characters followed by "…", 60 in all.
        const QString shown = text.isEmpty() ? QStringLiteral("(празен)")
                              : text.size() > kLongestAnswerShown
                                  ? text.left(kLongestAnswerShown - 1) + QStringLiteral("…")
                                  : text;
        m_correct->addItem(QStringLiteral("%1. %2").arg(k).arg(shown), k);
        m_correct->setItemData(m_correct->count() - 1, text, Qt::ToolTipRole);
    }
    const int index = m_correct->findData(right >= 1 && right <= a ? right : 0);
    // When no item carries the data sought, as when no question is current, the first item is
    // selected; the signals are still blocked, so the room is not changed.
    m_correct->setCurrentIndex(std::max(index, 0));
}

void QuestionPage::showQuestion() {
    m_q = m_room.currentQuestion();
    const TestBank& b = m_room.bank();
    const int a = b.answerCount();
    // Every child control, the picture buttons included, is disabled while no question is current.
    for (QWidget* w : findChildren<QWidget*>())
        w->setEnabled(m_q >= 1);
    for (const TextField& t : m_texts) {
        // Answer fields above the bank's answer count are hidden and emptied. For example, with 4
        // answers, rows 5 and 6 show nothing.
        const bool shown = t.field != Field::Answer || t.row <= a;
        t.edit->setVisible(shown);
        if (t.field == Field::Answer)
            m_answerLabels[t.row - 1]->setVisible(shown);
        showText(t.edit, m_q >= 1 && shown ? fieldText(b, {t.field, m_q, t.row}) : QString());
    }
    fillCorrectBox();
    for (PictureKind kind : {PictureKind::Question, PictureKind::Explanation}) {
        const BankPicture* p = m_q ? picture(b, kind, m_q) : nullptr;
        pictureField(kind)->showPicture(p, p ? m_room.pictureNote(p->path) : QString());
        // showPicture sets Remove from the picture alone; this line keeps it off whenever no
        // question is current.
        if (m_q < 1)
            pictureField(kind)->removeButton()->setEnabled(false);
    }
}

QWidget* QuestionPage::focusField(const BankPlace& place) {
    QWidget* target = nullptr;
    if (place.field == Field::CorrectAnswer)
        target = m_correct;
    else if (place.field == Field::QuestionPicture || place.field == Field::ExplanationPicture)
        target = pictureField(place.field == Field::QuestionPicture ? PictureKind::Question
                                                                    : PictureKind::Explanation)
                     ->chooseButton();
    // Answer rows are clamped to 1 through 6, so a place naming answer row 0 goes to Answer 1 and
    // row 9 goes to Answer 6.
    for (const TextField& t : m_texts) {
        if (t.field == place.field &&
            (t.field != Field::Answer || t.row == std::clamp(place.row, 1, 6)))
            target = t.edit;
    }
    // A field that is hidden by the answer count or disabled for lack of a question gets no focus.
    // The nullptr return tells the caller that nothing took the focus.
    if (!target || !target->isVisibleTo(this) || !target->isEnabled())
        return nullptr;
    target->setFocus(Qt::OtherFocusReason);
    // A row of an explanation: the cursor at its beginning.
    if (auto* text = qobject_cast<QPlainTextEdit*>(target); text && place.row >= 1) {
        // Rows count from 1 and text blocks from 0, so row 3 puts the cursor at the start of the
        // third line. A row past the last line leaves the cursor where the focus put it.
        if (const QTextBlock row = text->document()->findBlockByNumber(place.row - 1);
            row.isValid())
            text->setTextCursor(QTextCursor(row));
    }
    return target;
}

} // namespace orvanta
