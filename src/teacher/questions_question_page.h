#pragma once
// The page "Въпрос" of the tab "Въпроси": every text of the question chosen in the questions
// room, its right answer, its weight and its two pictures. Each edit goes to the room as the
// field it changes; the page shows what the bank holds after every change, made or undone.

#include "bank/bank_edit.h"
#include "bank/bank_place.h"

#include <QVector>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace orvanta {

class PictureField;
class QuestionsRoom;

class QuestionPage : public QWidget {
    Q_OBJECT
public:
    QuestionPage(QuestionsRoom& room, QString taken, QWidget* parent = nullptr);

    // The fields of the room's question chosen, as the bank holds them; disabled without one.
    // A field that already shows its text is left alone, so typing in it goes on undisturbed.
    void showQuestion();
    // Focuses the field of a place of the question shown (at its row, for a text of several)
    // and returns it; nothing for a place the page has no field for.
    QWidget* focusField(const BankPlace& place);

signals:
    void pictureRequested(PictureKind kind);

private:
    // A text box and the field of the question it edits.
    struct TextField {
        BankPlace::Field field;
        int row; // the answer of an answer's box
        QWidget* edit;
    };
    void addText(BankPlace::Field field, int row, QWidget* edit);
    void fillCorrectBox();
    PictureField* pictureField(PictureKind kind) const;

    QuestionsRoom& m_room;
    int m_q = 0;
    QVector<TextField> m_texts;
    std::array<QLabel*, 6> m_answerLabels{};
    QComboBox* m_correct = nullptr;
    PictureField* m_questionPicture = nullptr;
    PictureField* m_explanationPicture = nullptr;
};

// The text a box of the desk's forms shows, and the text put in it without a signal when it
// shows another.
QString textOf(const QWidget* edit);
void showText(QWidget* edit, const QString& text);

} // namespace orvanta
