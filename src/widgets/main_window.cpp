#include "main_window.h"

#include "accessible.h"
#include "colours.h"
#include "picture_panel.h"
#include "reveal_clock.h"
#include "second_clock.h"
#include "spot_layer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <cmath>

namespace orvanta {

namespace {

QIcon arrowIcon(bool right) {
    // Small arrows for the two navigation buttons: violet back, green forward.
    QPixmap pm(24, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = right ? QColor(0, 160, 0) : QColor(128, 0, 160);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    QPolygonF shape;
    if (right)
        shape << QPointF(2, 5) << QPointF(13, 5) << QPointF(13, 1) << QPointF(22, 8)
              << QPointF(13, 15) << QPointF(13, 11) << QPointF(2, 11);
    else
        shape << QPointF(22, 5) << QPointF(11, 5) << QPointF(11, 1) << QPointF(2, 8)
              << QPointF(11, 15) << QPointF(11, 11) << QPointF(22, 11);
    p.drawPolygon(shape);
    return QIcon(pm);
}

// An answer option that leaves its state to the core: a click asks for the choice, and the
// core's answer comes back through render(). Left to itself, an option that does not exclude
// the others would turn itself off when clicked again.
class AnswerOption : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override {}
};

} // namespace

MainWindow::~MainWindow() {
    const auto children = findChildren<QObject*>();
    for (QObject* child : children)
        QObject::disconnect(child, nullptr, this, nullptr);
}

QWidget* MainWindow::widgetFor(const QString& key) const {
    const std::optional<Role> role = roleForKey(key);
    return role ? widget(*role) : nullptr;
}

int MainWindow::px(float twips) {
    return int(std::lround(twips / 15.0f));
}

MainWindow::MainWindow(Test_Nach& core, QWidget* parent) : QMainWindow(parent), m_core(core) {
    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("Test_Nach"));
    m_surface->setAccessibleName(QStringLiteral("Тест"));
    setCentralWidget(m_surface);
    // The controls are born with the window's font rather than told of it one by one.
    m_surface->setFont(toQFont(m_core.model().font));
    buildMenus();
    buildControls();
    connectRun();
    connectAppearance();
    connectPictures();
    connectClock();
    render();
    focusFirstControl();
}

void MainWindow::buildMenus() {
    for (const MenuItem& item : m_core.model().menus) {
        if (item.parent.isEmpty()) {
            // A menu of the bar: a submenu when items hang below it, else a plain action.
            const bool hasItems =
                std::any_of(m_core.model().menus.begin(), m_core.model().menus.end(),
                            [&](const MenuItem& it) { return it.parent == item.name; });
            if (hasItems) {
                QMenu* menu = menuBar()->addMenu(item.caption);
                menu->setObjectName(item.name);
                m_menus.insert(item.name, menu);
                m_actions.insert(item.name, menu->menuAction());
            } else {
                QAction* a = menuBar()->addAction(item.caption);
                a->setObjectName(item.name);
                m_actions.insert(item.name, a);
            }
        } else if (QMenu* menu = m_menus.value(item.parent)) {
            QAction* a = menu->addAction(item.caption);
            a->setObjectName(item.name);
            m_actions.insert(item.name, a);
        }
    }
}

void MainWindow::buildControls() {
    const WindowModel& m = m_core.model();
    // Containers first, so that their children find them.
    for (const Control& c : m.controls) {
        QWidget* parent = c.container.isEmpty() ? m_surface : widgetFor(c.container);
        QWidget* w = nullptr;
        switch (c.kind) {
        case ControlKind::TextBox:
            if (c.multiLine) {
                auto* edit = new QPlainTextEdit(parent);
                edit->setReadOnly(c.locked);
                w = edit;
            } else {
                auto* line = new QLineEdit(parent);
                line->setReadOnly(c.locked);
                w = line;
            }
            break;
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignCenter);
            w = label;
            break;
        }
        case ControlKind::Frame:
            w = new QGroupBox(parent);
            break;
        case ControlKind::OptionButton: {
            auto* radio = new AnswerOption(parent);
            // Which option is selected is the core's decision, not the widget's.
            radio->setAutoExclusive(false);
            w = radio;
            break;
        }
        case ControlKind::PictureBox:
            m_picturePanel = new PicturePanelWidget(parent);
            w = m_picturePanel;
            break;
        case ControlKind::HScrollBar:
            w = new QScrollBar(Qt::Horizontal, parent);
            break;
        case ControlKind::VScrollBar:
            w = new QScrollBar(Qt::Vertical, parent);
            break;
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            useWindowAccessibility(combo); // before its first events make Qt's interface
            combo->addItems(c.items);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            // What the student types stays what was typed: Qt's completer would fill "2" out
            // to the row "20" (the one-digit rows begin with a blank) and take "10А" for
            // "10а". A row is given only when it is chosen.
            combo->setCompleter(nullptr);
            combo->setCurrentIndex(-1);
            // The text box and the list inside stand for the whole box.
            combo->lineEdit()->setAccessibleName(c.accessibleName);
            combo->view()->setAccessibleName(c.accessibleName);
            w = combo;
            break;
        }
        case ControlKind::CommandButton: {
            auto* button = new QPushButton(parent);
            if (!c.pictureName.isEmpty())
                button->setIcon(arrowIcon(c.pictureName == QLatin1String("arrow-right")));
            w = button;
            break;
        }
        case ControlKind::Shape: {
            auto* frame = new QFrame(parent);
            frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            w = frame;
            break;
        }
        }
        w->setObjectName(c.key());
        useWindowAccessibility(w);
        m_widgets[int(c.role)] = w;
    }
    // Rectangles lie above the labels that frame them.
    for (const Control& c : m.controls) {
        if (c.kind == ControlKind::Shape)
            widget(c.role)->raise();
    }
    // Keyboard order.
    QVector<const Control*> chain;
    for (const Control& c : m.controls) {
        if (c.tabIndex >= 0)
            chain << &c;
    }
    std::sort(chain.begin(), chain.end(),
              [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(widget(chain[i - 1]->role), widget(chain[i]->role));
    m_keyboardOrder.clear();
    for (const Control* c : chain)
        m_keyboardOrder << c->role;
}

void MainWindow::focusFirstControl() {
    // Where the keyboard order begins, so that the student can type the name at once. The
    // window is not shown yet: the focus goes there when it is.
    for (Role role : std::as_const(m_keyboardOrder)) {
        QWidget* w = widget(role);
        if (w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void MainWindow::applyControl(const Control& c, QWidget* w) {
    // The scroll bars of the picture panel stand in its inner area, inside its frame.
    QPoint origin;
    if (auto* panel = qobject_cast<PicturePanelWidget*>(w->parentWidget()))
        origin = panel->innerOrigin();
    w->setGeometry(origin.x() + px(c.left), origin.y() + px(c.top), px(c.width), px(c.height));
    w->setVisible(c.visible);
    w->setEnabled(c.enabled);
    w->setToolTip(c.toolTip);
    w->setFont(toQFont(c.font));
    // Named as shown: a caption the run changes is heard as it is seen.
    if (const QString name = c.shownName(); w->accessibleName() != name)
        w->setAccessibleName(name);
    switch (c.kind) {
    case ControlKind::TextBox:
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
            // CR LF from the engine shows as one line break.
            QString shown = c.text;
            shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (edit->toPlainText() != shown)
                edit->setPlainText(shown);
        } else if (auto* line = qobject_cast<QLineEdit*>(w); line && line->text() != c.text) {
            line->setText(c.text);
        }
        paintControl(w, c);
        break;
    case ControlKind::Label:
        static_cast<QLabel*>(w)->setText(c.text);
        setAccessibleValue(w, c.shownValue());
        paintControl(w, c);
        break;
    case ControlKind::Frame:
    case ControlKind::PictureBox:
    case ControlKind::Shape:
    case ControlKind::OptionButton:
        paintControl(w, c);
        if (auto* radio = qobject_cast<QRadioButton*>(w))
            radio->setChecked(c.value);
        break;
    case ControlKind::HScrollBar:
    case ControlKind::VScrollBar: {
        auto* bar = static_cast<QScrollBar*>(w);
        bar->setRange(c.scrollMin, c.scrollMax);
        bar->setSingleStep(c.smallChange);
        bar->setPageStep(c.largeChange);
        bar->setValue(c.scrollValue);
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(w);
        if (combo->currentText() != c.text)
            combo->setEditText(c.text);
        break;
    }
    case ControlKind::CommandButton:
        static_cast<QPushButton*>(w)->setText(c.text);
        paintControl(w, c);
        break;
    }
}

void MainWindow::render() {
    if (m_rendering)
        return;
    m_rendering = true;
    const WindowModel& m = m_core.model();
    setWindowTitle(m.caption);
    QPalette pal = m_surface->palette();
    pal.setColor(QPalette::Window, toQColor(m.backColour));
    m_surface->setPalette(pal);
    m_surface->setAutoFillBackground(true);
    m_surface->setFont(toQFont(m.font));
    m_surface->setMinimumSize(0, 0);
    for (const Control& c : m.controls) {
        QWidget* w = widget(c.role);
        const QSignalBlocker block(w);
        applyControl(c, w);
    }
    for (const MenuItem& item : m.menus) {
        if (QAction* a = m_actions.value(item.name)) {
            const QSignalBlocker block(a);
            a->setText(item.caption);
            a->setVisible(item.visible);
            a->setEnabled(item.enabled);
        }
    }
    renderRun();
    renderPictures();
    renderClock();
    m_rendering = false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The core decides whether the window may close; it ends the program when it agrees.
    if (!m_core.ended())
        forward([=, this] { m_core.Form_QueryUnload(); });
    if (m_core.ended())
        event->accept();
    else
        event->ignore();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The surface below the menu bar is the window's inner area; its layout has already
    // taken the new size when the window hears of it. 15 twips a pixel, as in px().
    const QSize inner = m_surface->size();
    forward(
        [&] { m_core.Form_Resize(float(inner.width()) * 15.0f, float(inner.height()) * 15.0f); });
}

void MainWindow::connectAppearance() {
    connect(m_actions.value(QStringLiteral("mnu_cwiat_fint")), &QAction::triggered, this,
            [this] { forward([this] { m_core.mnu_cwiat_fint_Click(); }); });
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // Only the window's own surface offers the help menu; the controls on it are not the
    // surface. From the keyboard the menu key stands for the right button.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QPoint at = m_surface->mapFromGlobal(event->globalPos());
        const QWidget* under = m_surface->childAt(at);
        if (!m_surface->rect().contains(at) ||
            (under && !under->testAttribute(Qt::WA_TransparentForMouseEvents)))
            return;
    }
    forward([this] { m_core.Form_MouseDown(Qt::RightButton); });
}

void MainWindow::connectRun() {
    for (int i = 0; i <= 5; ++i) {
        auto* button = qobject_cast<QPushButton*>(widget(m_core.model().cmdTest(i).role));
        // Enter presses the button that has the focus, as Space does.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this,
                [this, i] { forward([=, this] { m_core.cmdTest_Click(i); }); });
    }
    for (int i = 1; i <= 6; ++i) {
        auto* option = qobject_cast<QRadioButton*>(widget(m_core.model().Otgowor(i).role));
        // A click (mouse, Space, the Press action) asks for the choice without changing the
        // option; anything that sets its state directly (the Toggle action of assistive
        // technology) is heard as toggled. Either is one choice, and render() then shows what
        // the core holds. A selection the core makes itself reaches the widget through
        // render(), with signals blocked, and never comes back as a second choice.
        connect(option, &QRadioButton::clicked, this,
                [this, i] { forward([=, this] { m_core.Otgowor_Click(i); }); });
        connect(option, &QRadioButton::toggled, this,
                [this, i] { forward([=, this] { m_core.Otgowor_Click(i); }); });
        option->installEventFilter(this);
    }
    // Every change of the text, not only typed ones: a name pasted, committed by an input
    // method or put in by assistive technology is the name. render() applies the core's text
    // with signals blocked, so nothing comes back; a change the core refuses is drawn away.
    auto* name = qobject_cast<QLineEdit*>(widget(Role::NameBox));
    connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
        forward([=, this] { m_core.Text_Dru_Change(0, text); });
    });
    for (int i : {0, 1}) {
        auto* combo = qobject_cast<QComboBox*>(widget(m_core.model().klas(i).role));
        connect(combo, &QComboBox::editTextChanged, this, [this, i](const QString& text) {
            forward([=, this] { m_core.klas_Change(i, text); });
        });
    }
    // Plain functions rather than member pointers: calls through member pointers in slots
    // trip the sanitizers of the compiler we build with.
    using Handler = void (*)(Test_Nach&);
    const std::pair<const char*, Handler> items[] = {
        {"mnuKrajtest", [](Test_Nach& c) { c.mnuKrajtest_Click(); }},
        {"mnu_help_Za_Test", [](Test_Nach& c) { c.mnu_help_Za_Test_Click(); }},
        {"mnu_Test_Dis_Otgowori0", [](Test_Nach& c) { c.mnu_Test_Dis_Otgowori0_Click(); }},
        {"mnu_help_Ochakw_rez", [](Test_Nach& c) { c.mnu_help_Ochakw_rez_Click(); }},
        {"mnu_help_dopuln_pomosh", [](Test_Nach& c) { c.mnu_help_dopuln_pomosh_Click(); }},
        {"mnu_help_dopuln_wypros", [](Test_Nach& c) { c.mnu_help_dopuln_wypros_Click(); }},
        {"mnu_Test_Dis_OtgoworiN", [](Test_Nach& c) { c.mnu_Test_Dis_OtgoworiN_Click(); }},
        {"mnu_help_dopuln_pomoshN", [](Test_Nach& c) { c.mnu_help_dopuln_pomoshN_Click(); }},
    };
    for (const auto& [item, handler] : items) {
        connect(m_actions.value(QLatin1String(item)), &QAction::triggered, this,
                [this, handler] { forward([=, this] { handler(m_core); }); });
    }
    // F10 takes the keyboard to the menu bar, so that "Изход" and the help texts need no mouse.
    auto* toMenuBar = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(toMenuBar, &QShortcut::activated, this, [this] {
        const QList<QAction*> bar = menuBar()->actions();
        if (bar.isEmpty())
            return;
        menuBar()->setFocus(Qt::ShortcutFocusReason);
        menuBar()->setActiveAction(bar.first());
    });
}

void MainWindow::renderRun() {
    for (const Control& c : m_core.model().controls) {
        QWidget* w = widget(c.role);
        if (c.mousePointer == kPointerNoDrop)
            w->setCursor(Qt::ForbiddenCursor);
        auto* combo = qobject_cast<QComboBox*>(w);
        if (!combo)
            continue;
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        if (shown == c.items)
            continue;
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(c.items);
        combo->setEditText(c.text);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
        const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
        if (auto* option = qobject_cast<QRadioButton*>(watched); option && (forward || back)) {
            for (int from = 1; from <= controlBound(Array_Otgowor); ++from) {
                if (widget(m_core.model().Otgowor(from).role) == option) {
                    moveAmongAnswers(from, forward ? 1 : -1);
                    break;
                }
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::moveAmongAnswers(int from, int step) {
    // Round the options as the platform's option groups do, passing over hidden ones and the
    // one a help has taken away.
    for (int n = 1; n < 6; ++n) {
        const int i = (from - 1 + step * n + 6 * 6) % 6 + 1;
        QWidget* option = widget(m_core.model().Otgowor(i).role);
        if (!option->isVisibleTo(this) || !option->isEnabled())
            continue;
        option->setFocus(Qt::TabFocusReason);
        forward([=, this] { m_core.Otgowor_Click(i); });
        return;
    }
}

void MainWindow::connectPictures() {
    connect(m_picturePanel, &PicturePanelWidget::clicked, this,
            [this] { forward([this] { m_core.Picture_T_Click(); }); });
    // A bar reports its thumb being dragged as Scroll, every other new value as Change, and
    // the end of a drag as Change.
    using BarHandler = void (*)(Test_Nach&, int);
    auto connectBar = [this](Role role, BarHandler change, BarHandler scroll) {
        auto* bar = qobject_cast<QScrollBar*>(widget(role));
        connect(bar, &QScrollBar::valueChanged, this, [this, bar, change, scroll](int value) {
            forward([=, this] { (bar->isSliderDown() ? scroll : change)(m_core, value); });
        });
        connect(bar, &QScrollBar::sliderReleased, this,
                [this, bar, change] { forward([=, this] { change(m_core, bar->value()); }); });
    };
    connectBar(
        Role::PictureHScroll, [](Test_Nach& c, int v) { c.HScroll_T_Change(v); },
        [](Test_Nach& c, int v) { c.HScroll_T_Scroll(v); });
    connectBar(
        Role::PictureVScroll, [](Test_Nach& c, int v) { c.VScroll_T_Change(v); },
        [](Test_Nach& c, int v) { c.VScroll_T_Scroll(v); });

    // On a busy machine several cells may come due at one wake-up; they are drawn with one
    // render after the last of them, so that catching up costs little more than one tick.
    m_revealClock = new RevealClock(
        [this] {
            if (m_core.ended())
                return;
            m_core.Timer2_Timer();
            m_revealClock->follow(m_core.model().Timer2);
        },
        this);
    m_revealClock->setCaughtUp([this] {
        if (!m_core.ended())
            render();
    });
}

void MainWindow::renderPictures() {
    const WindowModel& m = m_core.model();
    m_picturePanel->sync(m.panel, toQColor(m.control(Role::PicturePanel).backColour));
    // The reveal clock changes its period on every tick; a period of 0 never ticks.
    m_revealClock->follow(m.Timer2);
}

void MainWindow::connectClock() {
    m_secondClock = new SecondClock([this] { forward([this] { m_core.Timer1_Timer(); }); }, this);
    m_spotLayer = new SpotLayer(m_surface);
    m_spotLayer->lower(); // above the background, below every control
}

void MainWindow::renderClock() {
    const WindowModel& m = m_core.model();
    m_spotLayer->setGeometry(m_surface->rect());
    m_spotLayer->sync(m.spots, m.drawWidth);
    for (const Control& c : m.controls) {
        if (c.kind != ControlKind::Label)
            continue;
        auto* label = static_cast<QLabel*>(widget(c.role));
        label->setFrameStyle(c.borderSingle ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
        if (c.autoSize)
            label->resize(label->sizeHint());
    }
    // Last, so that a tick it may deliver at once finds the window drawn.
    m_secondClock->follow(m.Timer1);
}

} // namespace orvanta
