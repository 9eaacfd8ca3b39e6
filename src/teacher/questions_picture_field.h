#pragma once
// A picture of the bank on the desk's form: a small copy of it with its size, a button to
// choose a file for it and one to take it away.

#include <QGroupBox>
#include <optional>

class QLabel;
class QPushButton;

namespace orvanta {

struct BankPicture;

class PictureField : public QGroupBox {
    Q_OBJECT
public:
    // title: "Картина към въпроса"; taken: the letters other controls of the page use.
    PictureField(const QString& title, QString& taken, QWidget* parent = nullptr);

    // The picture shown, or none; note: what was done to it when it was taken in. The same
    // picture again is not decoded again.
    void showPicture(const BankPicture* picture, const QString& note = {});

    QPushButton* chooseButton() const { return m_choose; }
    QPushButton* removeButton() const { return m_remove; }
    QString description() const;

signals:
    void chooseRequested();
    void removeRequested();

private:
    QLabel* m_thumbnail = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_choose = nullptr;
    QPushButton* m_remove = nullptr;
    // What is shown: a path of the picture store always names the same picture.
    std::optional<QString> m_shown;
};

} // namespace orvanta
