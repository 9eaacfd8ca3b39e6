// The window as assistive technology meets it: through Qt's accessibility interfaces, as a
// screen reader or a switch-access tool does, every way in has the effect the mouse has, and
// every control is announced by what it shows.

#include "main_window.h"
#include "support/run_harness.h"
#include "text/cp1251.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace orvanta;

// Texts in failures as text.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

const QString kName = QStringLiteral("Иван Петров");

// The window of a core, as a tool reaches it.
struct OnScreen {
    std::unique_ptr<MainWindow> window;

    explicit OnScreen(Test_Nach& core) {
        QAccessible::setActive(true);
        window = std::make_unique<MainWindow>(core);
    }
    bool open() {
        window->show();
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }
    template <class W = QWidget> W* w(const QString& key) const {
        return qobject_cast<W*>(window->widgetFor(key));
    }
    QRadioButton* option(int i) const {
        return w<QRadioButton>(QStringLiteral("Otgowor(%1)").arg(i));
    }
    static QAccessibleInterface* a11y(QObject* o) {
        return QAccessible::queryAccessibleInterface(o);
    }
    QAccessibleInterface* a11y(const QString& key) const { return a11y(window->widgetFor(key)); }
    QString name(const QString& key) const { return a11y(key)->text(QAccessible::Name); }
    QString value(const QString& key) const { return a11y(key)->text(QAccessible::Value); }

    // An action as a tool calls it; a button's Press is an animated click that lands a moment
    // later, which is waited for.
    void act(const QString& key, const QString& action) {
        QAccessibleActionInterface* actions = a11y(key)->actionInterface();
        ASSERT_NE(actions, nullptr) << key.toStdString();
        actions->doAction(action);
        auto* button = w<QAbstractButton>(key);
        for (int i = 0; i < 100 && button && button->isDown(); ++i)
            QTest::qWait(10);
    }
    void press(const QString& key) { act(key, QAccessibleActionInterface::pressAction()); }
};

// One student at one window, on the settings given; the tests that try several ways in take
// a fresh one for each.
struct Harness {
    explicit Harness(const test::SettingList& settings) : h(settings) {}
    test::RunHarness h;
};
struct Session : Harness, OnScreen {
    explicit Session(const test::SettingList& settings = {})
        : Harness(settings), OnScreen(h.core()) {}

    QString resultsText() {
        QFile f(h.core().resultsPath());
        return f.open(QIODevice::ReadOnly) ? cp1251::decode(f.readAll()) : QString();
    }
};

// Typing, one key at a time; the Cyrillic letters have no key code of their own here.
void type(QWidget* target, const QString& text) {
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The darkest and the lightest grey of a control as drawn.
struct Ink {
    int darkest = 255;
    int lightest = 0;
};
Ink inkOf(QWidget* w) {
    const QImage image = w->grab().toImage();
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            ink.darkest = std::min(ink.darkest, grey);
            ink.lightest = std::max(ink.lightest, grey);
        }
    }
    return ink;
}

QString screenshot(const QString& name) {
    const QString folder = QStringLiteral(ORVANTA_BIN_DIR "/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

} // namespace

TEST(AccessibleWindow, ANamePutInByAnyMeansIsTheNameRegisteredAndWritten) {
    using Put = std::function<void(QLineEdit*, QAccessibleInterface*)>;
    const std::pair<const char*, Put> ways[] = {
        {"typed", [](QLineEdit* e, QAccessibleInterface*) { type(e, kName); }},
        {"value set",
         [](QLineEdit*, QAccessibleInterface* a) { a->setText(QAccessible::Value, kName); }},
        {"text inserted",
         [](QLineEdit*, QAccessibleInterface* a) {
             a->editableTextInterface()->insertText(0, kName);
         }},
        {"text replaced",
         [](QLineEdit* e, QAccessibleInterface* a) {
             type(e, QStringLiteral("Х"));
             a->editableTextInterface()->replaceText(0, 1, kName);
         }},
        {"pasted",
         [](QLineEdit* e, QAccessibleInterface*) {
             QGuiApplication::clipboard()->setText(kName);
             QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
         }},
        {"committed by an input method",
         [](QLineEdit* e, QAccessibleInterface*) {
             QInputMethodEvent event(QString(), {});
             event.setCommitString(kName);
             QApplication::sendEvent(e, &event);
         }},
    };
    for (const auto& [how, put] : ways) {
        SCOPED_TRACE(how);
        Session s({{Results_Format, 1}});
        ASSERT_TRUE(s.open());
        auto* box = s.w<QLineEdit>("Text_Dru(0)");
        put(box, s.a11y(box));
        ASSERT_EQ(box->text(), kName);
        s.press("cmdTest(0)");
        ASSERT_EQ(s.h.question(), 1);
        EXPECT_EQ(s.h.model().Text_Dru(0).text, kName);
        EXPECT_EQ(box->text(), kName);
        EXPECT_TRUE(s.resultsText().contains(kName));
        EXPECT_FALSE(s.resultsText().contains(QStringLiteral("Анонимен")));
    }
}

TEST(AccessibleWindow, AClassAndNumberPutInByAnyMeansAreRegistered) {
    using Put = std::function<void(QComboBox*, const QString&)>;
    auto editOf = [](QComboBox* c) { return OnScreen::a11y(c->lineEdit()); };
    auto fromList = [](QComboBox* c, const QString& row) {
        // The list opened, walked down with the arrow key and the row taken with Enter.
        c->showPopup();
        QAbstractItemView* list = c->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        const int target = c->findText(row);
        ASSERT_GE(target, 0);
        list->setCurrentIndex(c->model()->index(0, 0));
        for (int i = 0; i < target; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    };
    const std::pair<const char*, Put> ways[] = {
        {"typed", [](QComboBox* c, const QString& v) { type(c->lineEdit(), v); }},
        {"value set on the box",
         [](QComboBox* c, const QString& v) { OnScreen::a11y(c)->setText(QAccessible::Value, v); }},
        {"value set on the text inside",
         [&](QComboBox* c, const QString& v) { editOf(c)->setText(QAccessible::Value, v); }},
        {"text inserted",
         [&](QComboBox* c, const QString& v) {
             editOf(c)->editableTextInterface()->insertText(0, v);
         }},
        {"chosen from the list", fromList},
    };
    for (const auto& [how, put] : ways) {
        SCOPED_TRACE(how);
        Session s({{Require_Registration, 1}, {Results_Format, 1}});
        ASSERT_TRUE(s.open());
        type(s.w("Text_Dru(0)"), kName);
        put(s.w<QComboBox>("klas(0)"), QStringLiteral(" 7"));
        put(s.w<QComboBox>("klas(1)"), QStringLiteral("10б"));
        s.press("cmdTest(0)");
        ASSERT_EQ(s.h.question(), 1) << "registration refused";
        EXPECT_TRUE(s.h.messages().isEmpty());
        EXPECT_EQ(s.h.model().klas(0).text, " 7");
        EXPECT_EQ(s.h.model().klas(1).text, "10б");
        EXPECT_TRUE(s.resultsText().contains(QStringLiteral("10б, 7,") + kName))
            << s.resultsText().toStdString();
    }
}

TEST(AccessibleWindow, AClassAndNumberTypedAreRecordedExactlyAsTyped) {
    // Real key presses, with Tab between the fields as a student goes: a digit by its key, a
    // Cyrillic letter by the text its key gives. The lists hold " 2", "20".."29", " 9б",
    // "10а".., so a box that completed by itself would record another number or class.
    auto press = [](QWidget* target, const QString& text) {
        for (QChar ch : text) {
            const int key = ch.isDigit() ? Qt::Key_0 + ch.digitValue() : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), QString(ch), Qt::NoModifier);
        }
    };
    auto throughTextInterface = [](QWidget* target, const QString& text) {
        // A combo box's text is edited through the text box inside it, as a reader finds it.
        if (auto* combo = qobject_cast<QComboBox*>(target))
            target = combo->lineEdit();
        QAccessibleEditableTextInterface* edit = OnScreen::a11y(target)->editableTextInterface();
        for (int i = 0; i < text.size(); ++i)
            edit->insertText(i, text.mid(i, 1));
    };
    const struct Case {
        QString number, klass;
    } cases[] = {{"2", "1"}, {"1", "9б"}, {"10", "10"}, {"3", "10А"}, {"31", "13ж"}};
    using Put = std::function<void(QWidget*, const QString&)>;
    const std::pair<const char*, Put> ways[] = {{"keys", press},
                                                {"text interface", throughTextInterface}};
    for (const auto& [how, put] : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(how + (" " + c.number + " " + c.klass).toStdString());
            Session s({{Require_Registration, 1}, {Results_Format, 1}});
            ASSERT_TRUE(s.open());
            put(QApplication::focusWidget(), kName);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), s.w("klas(0)"));
            put(QApplication::focusWidget(), c.number);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), s.w("klas(1)"));
            put(QApplication::focusWidget(), c.klass);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), s.w("cmdTest(0)"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            ASSERT_EQ(s.h.question(), 1) << "registration refused";
            EXPECT_EQ(s.w<QComboBox>("klas(0)")->currentText(), c.number);
            EXPECT_EQ(s.w<QComboBox>("klas(1)")->currentText(), c.klass);
            EXPECT_TRUE(s.resultsText().contains(c.klass + ',' + c.number + ',' + kName))
                << s.resultsText().toStdString();
        }
    }
}

TEST(AccessibleWindow, TheArrowKeysChooseARowOfTheList) {
    Session s({{Require_Registration, 1}, {Results_Format, 1}});
    ASSERT_TRUE(s.open());
    type(s.w("Text_Dru(0)"), kName);
    QLineEdit* number = s.w<QComboBox>("klas(0)")->lineEdit();
    QTest::keyClick(number, Qt::Key_Down);
    QTest::keyClick(number, Qt::Key_Down);
    QLineEdit* klass = s.w<QComboBox>("klas(1)")->lineEdit();
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(klass, Qt::Key_Down);
    EXPECT_EQ(number->text(), " 2");
    EXPECT_EQ(klass->text(), "10а");
    s.press("cmdTest(0)");
    ASSERT_EQ(s.h.question(), 1);
    EXPECT_TRUE(s.resultsText().contains(QStringLiteral("10а, 2,") + kName))
        << s.resultsText().toStdString();
}

TEST(AccessibleWindow, FrozenRegistrationFieldsKeepTheirTextWhateverIsPutIn) {
    Session s;
    ASSERT_TRUE(s.open());
    s.a11y("Text_Dru(0)")->setText(QAccessible::Value, kName);
    s.press("cmdTest(0)");
    ASSERT_EQ(s.h.question(), 1);
    s.a11y("Text_Dru(0)")->setText(QAccessible::Value, QStringLiteral("Друг"));
    OnScreen::a11y(s.w<QComboBox>("klas(1)")->lineEdit())->setText(QAccessible::Value, "12а");
    EXPECT_EQ(s.h.model().Text_Dru(0).text, kName);
    EXPECT_EQ(s.w<QLineEdit>("Text_Dru(0)")->text(), kName);
    EXPECT_EQ(s.w<QComboBox>("klas(1)")->currentText(), "");
}

TEST(AccessibleWindow, EveryWayOfChoosingAnOptionIsOneChoiceAndShowsWhatIsStored) {
    using Choose = std::function<void(Session&, int)>;
    auto key = [](int i) { return QStringLiteral("Otgowor(%1)").arg(i); };
    const struct Way {
        const char* how;
        Choose choose;
        int clicks; // counted for the question
    } ways[] = {
        {"mouse", [](Session& s, int i) { QTest::mouseClick(s.option(i), Qt::LeftButton); }, 1},
        {"space key", [](Session& s, int i) { QTest::keyClick(s.option(i), Qt::Key_Space); }, 1},
        {"toggle action",
         [&](Session& s, int i) { s.act(key(i), QAccessibleActionInterface::toggleAction()); }, 1},
        {"press action", [&](Session& s, int i) { s.press(key(i)); }, 1},
        {"toggle action on the chosen option",
         [&](Session& s, int i) {
             QTest::mouseClick(s.option(i), Qt::LeftButton);
             s.act(key(i), QAccessibleActionInterface::toggleAction());
         },
         2},
        {"toggle action after another option",
         [&](Session& s, int i) {
             s.act(key(1), QAccessibleActionInterface::toggleAction());
             s.act(key(i), QAccessibleActionInterface::toggleAction());
         },
         2},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.how);
        Session s;
        ASSERT_TRUE(s.open());
        s.press("cmdTest(0)");
        ASSERT_EQ(s.h.question(), 1);
        way.choose(s, 2);
        EXPECT_EQ(s.h.given(), 2);
        EXPECT_EQ(s.h.run().clickCount[1], way.clicks);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(s.option(i)->isChecked(), s.h.model().Otgowor(i).value) << i;
            EXPECT_EQ(bool(s.a11y(key(i))->state().checked), i == 2) << i;
        }
        // Without a way back, an unanswered question would be asked about (message 18).
        s.press("cmdTest(4)");
        EXPECT_TRUE(s.h.messages().isEmpty());
        EXPECT_EQ(s.h.position(), 2);
    }
}

TEST(AccessibleWindow, ControlsAreAnnouncedByWhatTheyShow) {
    // The time limit is fixed at the start-up, so these settings come with the configuration.
    test::RunHarness t(test::kTimedRun);
    for (Setting k :
         {Supplementary_Help, Show_Time_Bar, Question_Minutes, Progress_Strip, Hint_Button})
        t.set(k, 1);
    OnScreen s(t.load());
    ASSERT_TRUE(s.open());

    // Captions name their buttons and labels; what shows no caption keeps its design name.
    EXPECT_EQ(s.name("cmdTest(0)"), "Въведи");
    EXPECT_EQ(s.name("cmdTest(4)"), "Следващ въпрос"); // an arrow picture
    EXPECT_EQ(s.name("Label1(1)"), "Избор на шрифт");
    EXPECT_EQ(s.name("Label1(0)"), "Час"); // no clock text yet
    EXPECT_EQ(s.name("Text_Dru(0)"), "Име");
    EXPECT_EQ(s.name("Otgowor(1)"), "Избор на отговор 1");
    EXPECT_EQ(s.name("Text_otg(0)"), "Въпрос");
    // The combo boxes by their names, with what they hold as the value; so is the box inside.
    type(s.w("Text_Dru(0)"), kName);
    type(s.w<QComboBox>("klas(1)")->lineEdit(), "10б");
    type(s.w<QComboBox>("klas(0)")->lineEdit(), " 7");
    for (const auto& [key, name, value] :
         {std::tuple{"klas(1)", "Клас", "10б"}, std::tuple{"klas(0)", "№ в клас", " 7"}}) {
        EXPECT_EQ(s.name(key), name);
        EXPECT_EQ(s.value(key), value);
        QAccessibleInterface* edit = OnScreen::a11y(s.w<QComboBox>(key)->lineEdit());
        EXPECT_EQ(edit->text(QAccessible::Name), name);
        EXPECT_EQ(edit->text(QAccessible::Value), value);
    }

    s.press("cmdTest(0)");
    ASSERT_EQ(t.run().currentQuestion, 1);
    EXPECT_EQ(s.name("cmdTest(0)"), "Помощ");
    // A symbol is no name: the hint button is announced by its job, its tooltip read as the
    // description, as are the arrows'.
    EXPECT_EQ(s.w<QPushButton>("cmdTest(5)")->text(), "?");
    EXPECT_EQ(s.name("cmdTest(5)"), "Махни грешен отговор");
    EXPECT_EQ(s.a11y("cmdTest(5)")->text(QAccessible::Description),
              "Маха грешен отговор, но намалява оценката");
    EXPECT_EQ(s.name("cmdTest(3)"), "Предходен въпрос");
    EXPECT_EQ(s.a11y("cmdTest(4)")->text(QAccessible::Description),
              "Позволява преминаване към следващ въпрос");

    // The clock's text, and the time the bar shows, are read out.
    t.tick();
    s.window->render();
    EXPECT_EQ(s.name("Label1(0)"), " t: 1/60 s ");
    EXPECT_EQ(s.value("Label1(0)"), " t: 1/60 s ");
    EXPECT_EQ(s.name("Label1(3)"), "Оставащо време");
    EXPECT_EQ(s.value("Label1(3)"), "остават 59 s от 60 s");
    EXPECT_EQ(s.value("Label1(2)"), ""); // the strip is not shown yet

    // The strip appears at the fifth question: one wrong step, three right ones.
    for (int k = 1; k <= 4; ++k) {
        t.answerQuestion(k != 1);
        t.next();
    }
    s.window->render();
    ASSERT_EQ(t.run().position, 5);
    EXPECT_EQ(s.name("Label1(2)"), "Напредък");
    EXPECT_EQ(s.value("Label1(2)"), "верни: 3, неверни: 1, оставащи: 1");
}

TEST(AccessibleWindow, TheKeyboardStartsInTheNameBox) {
    Session s;
    ASSERT_TRUE(s.open());
    EXPECT_EQ(QApplication::focusWidget(), s.w("Text_Dru(0)"));
    type(QApplication::focusWidget(), kName);
    EXPECT_EQ(s.h.model().Text_Dru(0).text, kName);
}

TEST(AccessibleWindow, LockedControlsLookLocked) {
    // Showing the correct answer makes an answer final once given: "Обясни" locks the options.
    Session s({{Allow_Evaluate, 1}, {Show_Correct, 1}});
    ASSERT_TRUE(s.open());
    s.window->resize(800, 580);
    type(s.w("Text_Dru(0)"), kName);
    const Ink buttonBefore = inkOf(s.w("cmdTest(1)"));
    const Ink nameBefore = inkOf(s.w("Text_Dru(0)"));
    const Ink optionBefore = inkOf(s.option(1));
    EXPECT_TRUE(s.window->grab().save(screenshot("locked_before_start.png")));

    s.press("cmdTest(0)");
    ASSERT_EQ(s.h.question(), 1);
    const Ink buttonOpen = inkOf(s.w("cmdTest(1)"));
    const Ink nameFrozen = inkOf(s.w("Text_Dru(0)"));
    const Ink optionOpen = inkOf(s.option(1));
    const QPixmap open = s.w("Frame1")->grab();
    s.press("Otgowor(2)");
    s.press("cmdTest(2)");
    const Ink optionLocked = inkOf(s.option(1));
    EXPECT_TRUE(s.window->grab().save(screenshot("locked_answers.png")));
    // The options open and locked side by side, three times their size.
    const QPixmap locked = s.w("Frame1")->grab();
    QPixmap both(open.width() * 2 + 4, open.height());
    both.fill(Qt::white);
    QPainter(&both).drawPixmap(0, 0, open);
    QPainter(&both).drawPixmap(open.width() + 4, 0, locked);
    EXPECT_TRUE(both.scaled(both.size() * 3).save(screenshot("answer_options_open_locked.png")));

    // Black captions and names turn grey; an option's white circle goes the grey of its frame.
    EXPECT_LT(buttonOpen.darkest, 40);
    EXPECT_GT(buttonBefore.darkest, 80);
    EXPECT_LT(nameBefore.darkest, 40);
    EXPECT_GT(nameFrozen.darkest, 80);
    EXPECT_GT(optionOpen.lightest, 230);
    EXPECT_LT(optionLocked.lightest, 180);
    EXPECT_LT(optionBefore.lightest, 180);
}

TEST(AccessibleWindow, MenusAndThePictureWorkWithoutAMouse) {
    Session s;
    ASSERT_TRUE(s.open());
    // Menu items through their actions, as the mouse chooses them.
    QAccessibleInterface* items = OnScreen::a11y(s.window->findChild<QMenu*>("mnu_help"));
    ASSERT_NE(items, nullptr);
    QAccessibleInterface* books = nullptr;
    for (int i = 0; i < items->childCount(); ++i) {
        if (items->child(i)->text(QAccessible::Name) == "Одобрени учебници")
            books = items->child(i);
    }
    ASSERT_NE(books, nullptr);
    books->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(s.w<QPlainTextEdit>("Text_otg(7)")->toPlainText(), " Учебник 1\n");

    // The picture panel: a click opens the viewer for a picture larger than the panel; the
    // Press action and the keyboard do the same, and the arrow keys move the picture.
    s.press("cmdTest(0)"); // question 1, with a picture larger than the panel
    ASSERT_EQ(s.h.question(), 1);
    s.press("Picture_T");
    EXPECT_EQ(s.h.host.viewers.size(), 1);
    QWidget* panel = s.w("Picture_T");
    panel->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(panel->hasFocus());
    QTest::keyClick(panel, Qt::Key_Space);
    QTest::keyClick(panel, Qt::Key_Return);
    EXPECT_EQ(s.h.host.viewers.size(), 3);
    auto* across = s.w<QScrollBar>("HScroll_T");
    auto* down = s.w<QScrollBar>("VScroll_T");
    QTest::keyClick(panel, Qt::Key_Right);
    QTest::keyClick(panel, Qt::Key_Down);
    QTest::keyClick(panel, Qt::Key_Down);
    EXPECT_EQ(s.h.model().control(Role::PictureHScroll).scrollValue, across->singleStep());
    EXPECT_EQ(s.h.model().control(Role::PictureVScroll).scrollValue, 2 * down->singleStep());
    QTest::keyClick(panel, Qt::Key_Left);
    EXPECT_EQ(s.h.model().control(Role::PictureHScroll).scrollValue, 0);
    // The bars themselves take a value from a tool, as from a drag.
    OnScreen::a11y(across)->valueInterface()->setCurrentValue(300);
    EXPECT_EQ(s.h.model().control(Role::PictureHScroll).scrollValue, 300);
}
