#pragma once
// The page "Въпрос" of the tab "Въпроси": every text of one question, its right answer, its
// weight and its two pictures, each written into the bank as it is edited.

#include "bank/bank_edit.h"
#include "bank/bank_faults.h"

#include <QHash>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace orvanta {

class BankDocument;
class PictureField;

class QuestionPage : public QWidget {
    Q_OBJECT
public:
    // notes: what was done to a picture when it was taken in, by its path.
    QuestionPage(BankDocument& document, const QHash<QString, QString>& notes, QString taken,
                 QWidget* parent = nullptr);

    // The fields of question q of the document's bank; 0 empties and disables them.
    void showQuestion(int q);
    int question() const { return m_q; }
    // Shows the pictures again (after one was chosen).
    void showPictures();
    // Focuses the field of a place of this question and returns it; nothing for a place the
    // page has no field for.
    QWidget* focusField(const BankPlace& place);

    QPlainTextEdit* questionEdit() const { return m_question; }
    QLineEdit* answerEdit(int k) const { return m_answers.at(k - 1); }
    QComboBox* correctBox() const { return m_correct; }
    QLineEdit* weightEdit() const { return m_weight; }
    QPlainTextEdit* explanationEdit() const { return m_explanation; }
    QPlainTextEdit* supplementEdit(Supplement which) const { return m_supplements.at(int(which)); }
    PictureField* pictureField(PictureKind kind) const {
        return kind == PictureKind::Question ? m_questionPicture : m_explanationPicture;
    }

signals:
    // The bank changed; textChanged: the question's text, which the list shows.
    void edited(bool textChanged);
    void pictureRequested(PictureKind kind);

private:
    // Runs a change on the bank of the question shown, then tells of it.
    template <class F> void change(F&& apply, bool text = false);
    void fillCorrectBox();

    BankDocument& m_document;
    const QHash<QString, QString>& m_notes;
    int m_q = 0;
    bool m_loading = false;

    QPlainTextEdit* m_question = nullptr;
    std::array<QLabel*, 6> m_answerLabels{};
    std::array<QLineEdit*, 6> m_answers{};
    QComboBox* m_correct = nullptr;
    QLineEdit* m_weight = nullptr;
    QPlainTextEdit* m_explanation = nullptr;
    std::array<QPlainTextEdit*, 3> m_supplements{};
    PictureField* m_questionPicture = nullptr;
    PictureField* m_explanationPicture = nullptr;
};

} // namespace orvanta
