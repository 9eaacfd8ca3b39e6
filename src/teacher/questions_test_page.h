#pragma once
// The page "Тест" of the tab "Въпроси": what belongs to the test as a whole — its metadata, the
// number of answers of every question, the title picture, the start instructions and the three
// reference texts. Each edit goes to the questions room as the field it changes.

#include "bank/bank_place.h"

#include <QVector>
#include <QWidget>

class QSpinBox;

namespace orvanta {

class DeskDialogs;
class PictureField;
class QuestionsRoom;

class TestPage : public QWidget {
    Q_OBJECT
public:
    TestPage(QuestionsRoom& room, DeskDialogs& dialogs, QString taken, QWidget* parent = nullptr);

    // The fields from the room's bank, or empty and disabled without one; a field that already
    // shows its text is left alone.
    void showBank();
    // Focuses the field of a place of the test and returns it; nothing for a place the page has
    // no field for.
    QWidget* focusField(const BankPlace& place);

signals:
    void titlePictureRequested();

private:
    void answerCountEdited(int answers);

    QuestionsRoom& m_room;
    DeskDialogs& m_dialogs;
    QVector<std::pair<BankPlace::Field, QWidget*>> m_texts;
    QSpinBox* m_answerCount = nullptr;
    PictureField* m_titlePicture = nullptr;
};

} // namespace orvanta
