#pragma once
// The main window on screen: one widget per control of the core's window model.

#include "form/main_form.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QVector>
#include <array>

class QMenu;
class QAction;

namespace orvanta {

class PicturePanelWidget;
class RevealClock;
class SecondClock;
class SpotLayer;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Test_Nach& core, QWidget* parent = nullptr);
    // Children are deleted after this window has stopped being a MainWindow; none of their
    // last signals may reach it then.
    ~MainWindow() override;

    // Applies the whole model to the widgets. Never calls back into the core.
    void render();

    // The widget that shows a control, by its role or by its key ("Text_otg(3)", "Frame1"),
    // which is also the widget's object name.
    QWidget* widget(Role role) const { return m_widgets[std::size_t(role)]; }
    QWidget* widgetFor(const QString& key) const;
    QAction* actionFor(const QString& menuName) const { return m_actions.value(menuName); }
    // The drivers of the one-second clock and the reveal clock, and the layer of the window's own
    // drawing.
    SecondClock* secondClock() const { return m_secondClock; }
    SpotLayer* spotLayer() const { return m_spotLayer; }
    RevealClock* revealClock() const { return m_revealClock; }

    // Twips to the screen's logical pixels: 15 twips a pixel at 96 dpi; Qt scales further
    // on high-dpi screens.
    static int px(float twips);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Arrow keys on an answer option move to the next one and choose it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The inner area in twips to the core, which lays the controls out anew.
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void applyControl(const Control& c, QWidget* w);
    // The keyboard starts at the first usable control of the design's keyboard order.
    void focusFirstControl();
    // The command buttons, answer options, registration fields and menu items into the core.
    void connectRun();
    // What the run changes beyond the common state: the combo boxes' lists, the pointer.
    void renderRun();
    // From option i (1..6) to the next usable one in direction step, chosen on arrival.
    void moveAmongAnswers(int from, int step);
    // The menu item "Цвят/шрифт" into the core.
    void connectAppearance();
    // The picture panel's click and scroll bars, and the reveal clock, into the core.
    void connectPictures();
    // The panel's drawing and the reveal clock's period from the model.
    void renderPictures();
    // The one-second clock into the core, and the layer the core draws spots on.
    void connectClock();
    // The clock's state, the drawing on the surface and the clock label from the model.
    void renderClock();
    // Runs an event handler of the core, then draws its outcome.
    template <class F> void forward(F&& handler) {
        if (m_core.ended())
            return;
        handler();
        if (!m_core.ended())
            render();
    }

    Test_Nach& m_core;
    QWidget* m_surface = nullptr;
    std::array<QWidget*, kRoleCount> m_widgets{};
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QVector<Role> m_keyboardOrder; // the controls, as the Tab key walks them
    bool m_rendering = false;
    PicturePanelWidget* m_picturePanel = nullptr;
    RevealClock* m_revealClock = nullptr;
    SecondClock* m_secondClock = nullptr;
    SpotLayer* m_spotLayer = nullptr;
};

} // namespace orvanta
