#pragma once
// The page "Преглед" of the tab "Въпроси": the question chosen in the student's own window,
// numbered in the answer marker style of the configuration in "Настройки" (or one chosen here
// while there is none), showing the question or what the student opens on it.

#include <QWidget>

class QComboBox;
class QLabel;

namespace orvanta {

class QuestionPreview;
class QuestionsRoom;

class PreviewPage : public QWidget {
    Q_OBJECT
public:
    PreviewPage(QuestionsRoom& room, QString taken, QWidget* parent = nullptr);

    // What is shown is out of date: it is shown again now when the page is in view, else when
    // it comes into view.
    void outdate();
    // Shows the room's question chosen again, if out of date.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showMarkerStyle();

    QuestionsRoom& m_room;
    QComboBox* m_markerStyle = nullptr;
    QLabel* m_markerNote = nullptr;
    QComboBox* m_view = nullptr;
    QuestionPreview* m_preview = nullptr;
    bool m_stale = true;
};

} // namespace orvanta
