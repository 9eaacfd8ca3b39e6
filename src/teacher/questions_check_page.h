#pragma once
// The page "Проверка" of the tab "Въпроси": what the checker says of the bank, each fault or
// remark with the field it concerns, and whether a program can be made of it. Enter or a double
// click on a line leads to its field.

#include "bank/bank_place.h"

#include <QWidget>

class QLabel;
class QListWidget;

namespace orvanta {

class QuestionsRoom;

class CheckPage : public QWidget {
    Q_OBJECT
public:
    CheckPage(const QuestionsRoom& room, QString taken, QWidget* parent = nullptr);

    // The room's faults as they are now.
    void showFaults();

signals:
    void placeChosen(const BankPlace& place);

private:
    const QuestionsRoom& m_room;
    QLabel* m_summary = nullptr;
    QListWidget* m_faults = nullptr;
};

} // namespace orvanta
