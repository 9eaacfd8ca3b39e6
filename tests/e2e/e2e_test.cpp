// The real program, from its application object to its end, driven by mouse clicks and key
// presses on its windows, on a real X server. Each run's results file is compared byte for
// byte with what the run must write; the fields that depend on the clock are checked for
// form and range and then taken over.

#include "analysis/results_reader.h"
#include "main_window.h"
#include "platform/test_folder.h"
#include "program.h"
#include "text/cp1251.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

using namespace orvanta;

namespace {

const QString kBin = QStringLiteral(ORVANTA_BIN_DIR);

MainWindow* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<MainWindow*>(w); m && m->isVisible())
            return m;
    }
    return nullptr;
}

QWidget* control(const char* key) {
    MainWindow* m = mainWindow();
    return m ? m->widgetFor(QLatin1String(key)) : nullptr;
}

QString boxText(const char* key) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control(key)))
        return edit->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(control(key)))
        return line->text();
    return {};
}

QMessageBox* messageBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// A student's session as a list of steps, each done once its condition holds. Steps run from
// a timer, so they go on inside the message boxes' own event loops, as a person's clicks do.
class Session {
public:
    explicit Session(QString name) : m_name(std::move(name)) {}

    Session& when(QString what, std::function<bool()> ready, std::function<void()> act = {}) {
        m_steps.push_back({std::move(what), std::move(ready), std::move(act)});
        return *this;
    }
    Session& then(QString what, std::function<void()> act) {
        return when(
            std::move(what), [] { return true; }, std::move(act));
    }

    // Common steps.
    Session& click(const char* key) {
        return when(
            QStringLiteral("%1 usable").arg(QLatin1String(key)),
            [key] {
                return control(key) && control(key)->isEnabled() && control(key)->isVisible();
            },
            [key] {
                QWidget* w = control(key);
                QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            });
    }
    Session& type(const char* key, const QString& text) {
        return when(
            QStringLiteral("%1 ready for typing").arg(QLatin1String(key)),
            [key] { return control(key) && control(key)->isEnabled(); },
            [key, text] {
                QWidget* w = control(key);
                if (auto* combo = qobject_cast<QComboBox*>(w))
                    w = combo->lineEdit();
                w->setFocus();
                // Key presses carrying Cyrillic text, as a Bulgarian keyboard sends.
                for (QChar c : text) {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier,
                                      QString(c));
                    QApplication::sendEvent(w, &press);
                    QApplication::sendEvent(w, &release);
                }
            });
    }
    // A message box whose text contains part, answered with the button captioned button.
    Session& answer(const QString& part, const QString& button) {
        return when(
            QStringLiteral("message containing \"%1\"").arg(part),
            [part] { return messageBox() && messageBox()->text().contains(part); },
            [this, button] {
                QMessageBox* box = messageBox();
                m_messages << box->text();
                shot(QStringLiteral("message"));
                for (QAbstractButton* b : box->buttons()) {
                    if (b->text() == button) {
                        QTest::mouseClick(b, Qt::LeftButton);
                        return;
                    }
                }
                ADD_FAILURE() << "no button " << button.toStdString();
            });
    }
    // A menu of the bar, then (when item is set) one of its items, clicked with the mouse.
    Session& menu(const char* bar, const char* item = nullptr) {
        when(
            QStringLiteral("menu %1").arg(QLatin1String(bar)),
            [] { return mainWindow() != nullptr; },
            [bar] {
                MainWindow* m = mainWindow();
                QMenuBar* menuBar = m->menuBar();
                const QRect r = menuBar->actionGeometry(m->actionFor(QLatin1String(bar)));
                QTest::mouseClick(menuBar, Qt::LeftButton, {}, r.center());
            });
        if (item) {
            when(
                QStringLiteral("menu item %1").arg(QLatin1String(item)),
                [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                [item] {
                    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    QAction* a = mainWindow()->actionFor(QLatin1String(item));
                    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(a).center());
                });
        }
        return *this;
    }
    Session& screenshot(const QString& label) {
        return then(QStringLiteral("screenshot ") + label, [this, label] { shot(label); });
    }

    // Runs the program with this session driving it; the program's exit code.
    int run(const QString& testFolder, int stepTimeoutMs = 20000) {
        QTimer timer;
        QElapsedTimer sinceStep;
        sinceStep.start();
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (m_next >= m_steps.size()) {
                // The session is over; the program must end by itself soon.
                if (m_failure.isEmpty() && sinceStep.elapsed() > stepTimeoutMs)
                    abandon(QStringLiteral("the program did not end after the last step"));
                return;
            }
            Step& s = m_steps[m_next];
            if (s.ready()) {
                ++m_next;
                sinceStep.restart();
                // Acted on from a timer of its own: an act that opens a message box waits in
                // the box's loop, where this timer has to go on ticking.
                if (s.act)
                    QTimer::singleShot(0, qApp, s.act);
            } else if (sinceStep.elapsed() > stepTimeoutMs) {
                abandon(QStringLiteral("timed out waiting for: ") + s.what);
            }
        });
        timer.start(40);
        const int code = runProgram(*qApp, testFolder);
        timer.stop();
        return code;
    }

    bool finished() const { return m_next >= m_steps.size() && m_failure.isEmpty(); }
    const QString& failure() const { return m_failure; }
    const QStringList& messages() const { return m_messages; }

private:
    struct Step {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    void abandon(const QString& why) {
        m_failure = why;
        m_next = int(m_steps.size());
        if (QMessageBox* box = messageBox())
            m_failure += QStringLiteral("; a message box is open: ") + box->text();
        shot(QStringLiteral("abandoned"));
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
        }
        QApplication::exit(99);
    }

    // The whole screen where there is one (message boxes show too), else the window.
    void shot(const QString& label) {
        QPixmap picture;
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            picture = QGuiApplication::primaryScreen()->grabWindow(0);
        else if (MainWindow* m = mainWindow())
            picture = m->grab();
        if (picture.isNull())
            return;
        QDir().mkpath(kBin + "/screenshots");
        picture.save(QStringLiteral("%1/screenshots/e2e_%2_%3_%4.png")
                         .arg(kBin, m_name)
                         .arg(++m_shots, 2, 10, QLatin1Char('0'))
                         .arg(label));
    }

    QString m_name;
    QVector<Step> m_steps;
    int m_next = 0;
    int m_shots = 0;
    QString m_failure;
    QStringList m_messages;
};

struct E2E : ::testing::Test {
    QTemporaryDir home;
    QString folder;

    void SetUp() override {
#ifdef Q_OS_WIN
        // TEST is at the root of a drive, shared by every run of the machine: the runs here
        // get one of their own (the programs started as processes take the drive's).
        folder = home.filePath(QStringLiteral("TEST"));
#else
        // The program finds TEST in the home folder, as it does on a school PC.
        qputenv("HOME", home.path().toLocal8Bit());
        folder = platform::testFolder();
        ASSERT_TRUE(folder.startsWith(home.path()));
#endif
        QDir().mkpath(folder);
    }

    // A configuration made the way a teacher makes one, where the program looks for it.
    void configure(const QString& ini) {
        QFile file(home.path() + "/settings.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini.toUtf8());
        file.close();
        QProcess write;
        write.start(kBin + "/orvanta-cfg",
                    {QStringLiteral("write"), file.fileName(), folder + "/GEOM10.CFG"});
        ASSERT_TRUE(write.waitForFinished(10000));
        ASSERT_EQ(write.exitCode(), 0) << write.readAllStandardError().toStdString();
    }

    QByteArray results(const QString& name) {
        QFile f(folder + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

const QString kGrades = QStringLiteral("[grades]\n30 = Среден (3.00)\n50 = Добър (4.00)\n"
                                       "70 = Много добър (5.00)\n85 = Отличен (6.00)\n");

QString expectedTitleRow(const QString& sep) {
    QStringList titles = {"Име на теста",    "клас",
                          "№ в клас",        "Име презиме фамилия",
                          "№ въпрос",        "№ въведен отговор",
                          "валидност_верен", "тежест на въпроса",
                          "време[s]",        "брой опити"};
    return titles.join(sep) + sep;
}

QString summary(const QString& sep, const QString& percent, const QString& grade) {
    return QStringList{"% успеваемост: ", percent,     "Словесна оценка ", grade,
                       " Въпрос ",        " Отговор ", " Валидност ",      "Тежест ",
                       " Секунди ",       "Опити",     " указания"}
        .join(sep);
}

// Compares a results file with the expected lines. In expected, "{date}", "{time}" and
// "{s}" stand for the fields the clock decides; they are checked and then taken from actual.
void expectResults(const QByteArray& actualBytes, const QStringList& expectedLines) {
    ASSERT_FALSE(actualBytes.isEmpty()) << "no results file";
    ASSERT_TRUE(actualBytes.endsWith("\r\n"));
    const QString actual = cp1251::decode(actualBytes);
    const QStringList lines = actual.left(actual.size() - 2).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), expectedLines.size()) << actual.toStdString();
    const QRegularExpression date(QStringLiteral("^\\d\\d-\\d\\d-\\d{4}$"));
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    const QRegularExpression seconds(QStringLiteral("^ \\d{1,3}$"));
    QString rebuilt;
    for (int i = 0; i < lines.size(); ++i) {
        QString expected = expectedLines[i];
        if (expected.contains("{")) {
            const QChar sep = expected.contains('\t') ? QChar('\t') : QChar(',');
            QStringList e = expected.split(sep);
            const QStringList a = lines[i].split(sep);
            ASSERT_EQ(a.size(), e.size()) << lines[i].toStdString();
            for (int f = 0; f < e.size(); ++f) {
                const QRegularExpression* form = e[f] == "{date}"   ? &date
                                                 : e[f] == "{time}" ? &time
                                                 : e[f] == "{s}"    ? &seconds
                                                                    : nullptr;
                if (form) {
                    EXPECT_TRUE(form->match(a[f]).hasMatch()) << a[f].toStdString();
                    e[f] = a[f];
                }
            }
            expected = e.join(sep);
        }
        rebuilt += expected + "\r\n";
    }
    // Byte for byte, in code page 1251.
    EXPECT_EQ(actualBytes, cp1251::encode(rebuilt)) << actual.toStdString();
}

// What a run did to one question, as the teacher's reader must give it back.
struct Did {
    int question, answer, validity, correct, weight, attempts;
    const char* marks;
};

// Reads the results file back with the teacher's reader: one finished run of the student,
// question by question as the run went; the seconds as the file holds them.
void expectReadBack(const QByteArray& bytes, const QString& klass, const QString& number,
                    const QString& name, int percent, const QString& grade, bool hasStart,
                    const QList<Did>& did) {
    const analysis::FileReading r = analysis::readResultsContent(bytes, QStringLiteral("results"));
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.value(0).message.toStdString();
    ASSERT_EQ(r.runs.size(), 1);
    const analysis::RunResult& run = r.runs[0];
    EXPECT_EQ(run.test, "GEOM10");
    EXPECT_EQ(run.klass, klass);
    EXPECT_EQ(run.number, number);
    EXPECT_EQ(run.name, name);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.percent, percent);
    EXPECT_EQ(run.grade, grade);
    EXPECT_EQ(run.hasStartRecord, hasStart);
    if (hasStart) {
        // Started within the last ten minutes of this test.
        const qint64 age = QDateTime(run.date, run.time).secsTo(QDateTime::currentDateTime());
        EXPECT_GE(age, 0);
        EXPECT_LE(age, 600);
        EXPECT_EQ(run.answerOrder, "123");
    }
    ASSERT_EQ(run.questions.size(), did.size());
    const QStringList lines = cp1251::decode(bytes).split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < did.size(); ++i) {
        const analysis::QuestionResult& q = run.questions[i];
        EXPECT_EQ(q.question, did[i].question);
        EXPECT_EQ(q.answer, did[i].answer) << q.question;
        EXPECT_EQ(q.validity, did[i].validity) << q.question;
        EXPECT_EQ(q.correctAnswer, did[i].correct) << q.question;
        EXPECT_EQ(q.weight, did[i].weight) << q.question;
        EXPECT_EQ(q.attempts, did[i].attempts) << q.question;
        EXPECT_EQ(q.helpMarks, QLatin1String(did[i].marks)) << q.question;
        // The seconds field of the record's line, whichever the separator.
        const QString line = lines.value(lines.size() - 1 - did.size() + i);
        const QStringList fields = line.split(line.contains('\t') ? '\t' : ',');
        EXPECT_EQ(q.seconds, fields.value(8).trimmed().toLongLong()) << line.toStdString();
    }
}

} // namespace

TEST_F(E2E, TrainingRunWithExplanationRevealAndHelpText) {
    configure(QStringLiteral("code = GEOM10\n[settings]\nTraining_Mode = 1\nShow_Correct = 1\n"
                             "Reveal_Effects = 1\nAllow_Return = 1\nAllow_Evaluate = 1\n"
                             "Supplementary_Help = 1\nRequire_Registration = 1\n"
                             "Mandatory_Count = 5\nResults_Format = 1\n"
                             "Results_File_Number = 1\nColour_Menu = 1\nShow_Clock = 1\n"
                             "Progress_Strip = 1\n") +
              kGrades);
    Session s(QStringLiteral("training"));
    s.when("window shown", [] { return mainWindow() != nullptr; })
        .screenshot("start")
        .type("Text_Dru(0)", QStringLiteral("Иван Петров, Иванов"))
        .type("klas(1)", QStringLiteral("10а"))
        .type("klas(0)", QStringLiteral("5"))
        .click("cmdTest(0)")
        .when("first question", [] { return boxText("Text_otg(0)").contains("1."); })
        .click("Otgowor(1)")
        .click("cmdTest(2)")
        .screenshot("explained")
        .click("cmdTest(4)")
        .when("second question", [] { return boxText("Text_otg(0)").startsWith("2."); })
        .click("Otgowor(1)")
        .click("cmdTest(2)")
        .when("reveal under way", [] { return !control("cmdTest(4)")->isEnabled(); })
        .screenshot("reveal")
        .when("reveal done", [] { return control("cmdTest(4)")->isEnabled(); })
        .screenshot("revealed")
        // The window alone, for the software centre (packaging/CMakeLists.txt).
        .then("window picture",
              [] { mainWindow()->grab().save(kBin + "/screenshots/student_window.png"); })
        .menu("mnu_help", "mnu_help_Ochakw_rez")
        .when("curriculum shown", [] { return boxText("Text_otg(7)").size() > 200; })
        .screenshot("help")
        .menu("mnuKrajtest")
        .answer(QStringLiteral("Желаете ли изход от теста?"), QStringLiteral("Да"));
    EXPECT_EQ(s.run(folder), 0);
    ASSERT_TRUE(s.finished()) << s.failure().toStdString();

    const QString who = QStringLiteral("GEOM10,10а,5,Иван Петров  Иванов");
    expectResults(results("GEOM1001.CSV"),
                  {expectedTitleRow(","),
                   who + ", Дата ,{date}, Час ,{time}, Вид пермутация ,123, Допълнителни ",
                   summary(",", " 14%", "Слаб (2.00)"), who + ", 1, 1, 1_ 1, 1,{s}, 1,_00002",
                   who + ", 2, 1,-1_ 2, 1,{s}, 1,_00002"});
    expectReadBack(results("GEOM1001.CSV"), "10а", "5", "Иван Петров  Иванов", 14, "Слаб (2.00)",
                   true, {{1, 1, 1, 1, 1, 1, "00002"}, {2, 1, -1, 2, 1, 1, "00002"}});
    // The run marker was closed and removed by the orderly end.
    EXPECT_FALSE(QFile::exists(folder + "/GEOM10.0AS"));
}

TEST_F(E2E, StrictExamSkipsWithWarningAndEndsAtTheMandatoryCount) {
    configure(QStringLiteral("code = GEOM10\n[settings]\nAllow_Return = 0\nAllow_Skip = 1\n"
                             "End_At_Mandatory = 1\nMandatory_Count = 5\nRequire_Registration = 1\n"
                             "Results_Format = 3\nResults_File_Number = 2\n") +
              kGrades);
    Session s(QStringLiteral("exam"));
    s.when("window shown", [] { return mainWindow() != nullptr; })
        .type("Text_Dru(0)", QStringLiteral("Мария Георгиева Колева"))
        .type("klas(1)", QStringLiteral("9б"))
        .type("klas(0)", QStringLiteral("12"))
        .click("cmdTest(0)")
        .when("question 1", [] { return boxText("Text_otg(0)").startsWith("1."); })
        .click("Otgowor(1)") // right
        .click("cmdTest(4)")
        .when("question 2", [] { return boxText("Text_otg(0)").startsWith("2."); })
        .click("cmdTest(4)") // no answer: the warning, and Yes leaves it unanswered
        .answer(QStringLiteral("нямате възможност да се върнете"), QStringLiteral("Да"))
        .when("question 3", [] { return boxText("Text_otg(0)").startsWith("3."); })
        .click("Otgowor(3)") // right
        .click("cmdTest(4)")
        .when("question 4", [] { return boxText("Text_otg(0)").startsWith("4."); })
        .click("Otgowor(1)") // wrong
        .click("cmdTest(4)")
        .when("question 5", [] { return boxText("Text_otg(0)").startsWith("5."); })
        .click("Otgowor(1)") // right
        .screenshot("last")
        .click("cmdTest(4)"); // the mandatory count reached: the test ends by itself
    EXPECT_EQ(s.run(folder), 0);
    ASSERT_TRUE(s.finished()) << s.failure().toStdString();

    const QString t = QStringLiteral("\t");
    const QString who = QStringLiteral("GEOM10\t9б\t12\tМария Георгиева Колева");
    auto record = [&](const char* rest) { return who + t + QString::fromUtf8(rest); };
    // Without supplementary help the file is emptied at the end, start record included.
    expectResults(results("GEOM1002.TXT"), {expectedTitleRow(t), summary(t, " 57%", "Добър (4.00)"),
                                            record(" 1\t 1\t 1_ 1\t 1\t{s}\t 1\t_00000"),
                                            record(" 2\t 0\t 0_ 2\t 1\t{s}\t 0\t_00000"),
                                            record(" 3\t 3\t 1_ 3\t 2\t{s}\t 1\t_00000"),
                                            record(" 4\t 1\t-1_ 2\t 2\t{s}\t 1\t_00000"),
                                            record(" 5\t 1\t 1_ 1\t 1\t{s}\t 1\t_00000")});
    expectReadBack(results("GEOM1002.TXT"), "9б", "12", "Мария Георгиева Колева", 57,
                   "Добър (4.00)", false,
                   {{1, 1, 1, 1, 1, 1, "00000"},
                    {2, 0, 0, 2, 1, 0, "00000"},
                    {3, 3, 1, 3, 2, 1, "00000"},
                    {4, 1, -1, 2, 2, 1, "00000"},
                    {5, 1, 1, 1, 1, 1, "00000"}});
}

TEST_F(E2E, TimedTestRunsOutAndWritesTheResults) {
    configure(QStringLiteral("code = GEOM10\n[settings]\nTest_Minutes = 1\nShow_Clock = 1\n"
                             "Show_Time_Bar = 1\nCountdown_Clock = 1\nAllow_Return = 1\n"
                             "Results_Format = 1\nResults_File_Number = 3\n") +
              kGrades);
    Session s(QStringLiteral("timed"));
    s.when("window shown", [] { return mainWindow() != nullptr; })
        .type("Text_Dru(0)", QStringLiteral("Петър Стоянов Петров"))
        .type("klas(1)", QStringLiteral("11в"))
        .type("klas(0)", QStringLiteral("7"))
        .click("cmdTest(0)")
        .when("question 1", [] { return boxText("Text_otg(0)").startsWith("1."); })
        .click("Otgowor(1)")
        .when("half the time gone", [] { return false; }); // the clock ends the program
    QElapsedTimer wall;
    wall.start();
    EXPECT_EQ(s.run(folder, 90000), 0);
    EXPECT_TRUE(s.failure().isEmpty()) << s.failure().toStdString();
    // A one-minute test lasts a minute of wall time.
    EXPECT_GE(wall.elapsed(), 59000);
    EXPECT_LE(wall.elapsed(), 75000);

    const QString who = QStringLiteral("GEOM10,11в,7,Петър Стоянов Петров");
    expectResults(results("GEOM1003.CSV"),
                  {expectedTitleRow(","), summary(",", " 14%", "Слаб (2.00)"),
                   who + ", 1, 1, 1_ 1, 1,{s}, 1,_00000"});
}

TEST_F(E2E, RestartAfterAKilledRunIsRefused) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the program started as a process takes TEST at the root of its drive, "
                    "which this test cannot give it a drive of its own for: "
                    "tests/windows/session_end.py kills it there";
#endif
    configure(QStringLiteral("code = GEOM10\n[settings]\nResults_Format = 1\n"));
    // The first run in a process of its own, killed while it runs.
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(kBin + "/orvanta", {});
    ASSERT_TRUE(first.waitForStarted());
    QElapsedTimer wait;
    wait.start();
    while (!QFile::exists(folder + "/GEOM10.0AS") && wait.elapsed() < 20000)
        QTest::qWait(100);
    ASSERT_TRUE(QFile::exists(folder + "/GEOM10.0AS"));
    QTest::qWait(500);
    first.kill();
    first.waitForFinished();
    EXPECT_EQ(QFileInfo(folder + "/GEOM10.0AS").size(), 0);

    Session s(QStringLiteral("restart"));
    s.answer(QStringLiteral("Opitwate se neregllamentirano da"), QStringLiteral("OK"));
    EXPECT_EQ(s.run(folder), 0);
    ASSERT_TRUE(s.finished()) << s.failure().toStdString();
    EXPECT_EQ(s.messages().value(0),
              "Opitwate se neregllamentirano da\nstartirate powtorno syshiq test!\n"
              "Опитвате се нерегламентирано да \nстартирате повторно същия тест!!");
    EXPECT_EQ(QFileInfo(folder + "/GEOM10.0AS").size(), 0); // the guard stays
}

TEST_F(E2E, ConfigurationOfAnotherTestIsRefused) {
    configure(QStringLiteral("code = KORVEL\n[settings]\nResults_Format = 1\n"));
    Session s(QStringLiteral("other_test"));
    s.answer(QStringLiteral("възстановете оригиналния"), QStringLiteral("OK"));
    EXPECT_EQ(s.run(folder), 0);
    ASSERT_TRUE(s.finished()) << s.failure().toStdString();
    EXPECT_EQ(s.messages().value(0), "54\nМоля, възстановете оригиналния конфигурационен файл\n"
                                     "GEOM10.CFG и едва след това стартирайте теста");
    EXPECT_FALSE(QFile::exists(folder + "/GEOM10.0AS"));
}

#ifdef Q_OS_UNIX

namespace {

QString signalName(int sig) {
    return sig == SIGTERM  ? QStringLiteral("SIGTERM")
           : sig == SIGHUP ? QStringLiteral("SIGHUP")
                           : QStringLiteral("SIGINT");
}

} // namespace

// The end of the desktop session reaches a program that has not started the test: it ends as
// any orderly end does, and the next start is not refused. The program in a process of its
// own, as the session's end finds it; two signals in a row as logind sends them.
TEST_F(E2E, SessionEndBeforeTheStartEndsInOrder) {
    configure(QStringLiteral("code = GEOM10\n[settings]\nResults_Format = 1\n"));
    const QVector<QVector<int>> cases = {{SIGTERM}, {SIGHUP}, {SIGINT}, {SIGTERM, SIGHUP}};
    for (const QVector<int>& sent : cases) {
        QStringList names;
        for (int sig : sent)
            names << signalName(sig);
        SCOPED_TRACE(names.join(QLatin1Char('+')).toStdString());
        const QString marker = folder + "/GEOM10.0AS";
        QFile::remove(marker);
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(kBin + "/orvanta", {});
        ASSERT_TRUE(program.waitForStarted());
        QElapsedTimer wait;
        wait.start();
        while (!QFile::exists(marker) && wait.elapsed() < 20000)
            QTest::qWait(20);
        ASSERT_TRUE(QFile::exists(marker));
        EXPECT_EQ(QFileInfo(marker).size(), 0); // open, not yet written
        for (int sig : sent)
            ::kill(pid_t(program.processId()), sig);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(results("GEOM10.0AS"), " \r\n");
        EXPECT_TRUE(QDir(folder).entryList({"GEOM10*.CSV"}).isEmpty());
    }
}

// During the test the end of the session writes what "Изход" writes, byte for byte, and leaves
// the run marker empty, as a run cut short does; under the confirmation box as well.
TEST_F(E2E, SessionEndDuringTheTestWritesWhatExitWrites) {
    configure(QStringLiteral("code = GEOM10\n[settings]\nAllow_Return = 1\nAllow_Skip = 1\n"
                             "Supplementary_Help = 1\nMandatory_Count = 5\nResults_Format = 1\n"
                             "Results_File_Number = 4\n") +
              kGrades);
    struct Ending {
        QString name;
        int signal; // 0: none
        bool underTheBox;
    };
    const Ending endings[] = {
        {QStringLiteral("exit"), 0, false},
        {QStringLiteral("sigterm"), SIGTERM, false},
        {QStringLiteral("sighup"), SIGHUP, false},
        {QStringLiteral("sigint"), SIGINT, false},
        {QStringLiteral("sigterm_under_box"), SIGTERM, true},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name.toStdString());
        QFile::remove(folder + "/GEOM1004.CSV");
        Session s(QStringLiteral("session_end_") + e.name);
        s.when("window shown", [] { return mainWindow() != nullptr; })
            .type("Text_Dru(0)", QStringLiteral("Елена Димитрова Иванова"))
            .type("klas(1)", QStringLiteral("8а"))
            .type("klas(0)", QStringLiteral("3"))
            .click("cmdTest(0)")
            .when("question 1", [] { return boxText("Text_otg(0)").startsWith("1."); })
            .click("Otgowor(1)") // right
            .click("cmdTest(4)")
            .when("question 2", [] { return boxText("Text_otg(0)").startsWith("2."); });
        const int sig = e.signal;
        const auto sendSignal = [sig] { ::kill(::getpid(), sig); };
        if (sig == 0) {
            s.menu("mnuKrajtest").answer(QStringLiteral("Желаете ли изход"), QStringLiteral("Да"));
        } else if (e.underTheBox) {
            s.menu("mnuKrajtest")
                .when("the confirmation open",
                      [] { return messageBox() && messageBox()->text().contains("изход"); })
                .screenshot("box")
                .then("signal", sendSignal);
        } else {
            s.then("signal", sendSignal);
        }
        EXPECT_EQ(s.run(folder), 0);
        ASSERT_TRUE(s.finished()) << s.failure().toStdString();
        EXPECT_EQ(messageBox(), nullptr);

        const QString who = QStringLiteral("GEOM10,8а,3,Елена Димитрова Иванова");
        expectResults(results("GEOM1004.CSV"),
                      {expectedTitleRow(","),
                       who + ", Дата ,{date}, Час ,{time}, Вид пермутация ,123, Допълнителни ",
                       summary(",", " 14%", "Слаб (2.00)"), who + ", 1, 1, 1_ 1, 1,{s}, 1,_00000",
                       who + ", 2, 0, 0_ 2, 1,{s}, 0,_00000"});
        if (sig == 0)
            EXPECT_FALSE(QFile::exists(folder + "/GEOM10.0AS"));
        else
            EXPECT_EQ(QFileInfo(folder + "/GEOM10.0AS").size(), 0);
        QFile::remove(folder + "/GEOM10.0AS"); // as a teacher does before the next start
    }
}

#endif

#ifdef ORVANTA_SESSION_MANAGER_PROBE

namespace {

// Reads the process's lines until one starts with prefix; every line read goes to seen.
bool waitForLine(QProcess& process, const QString& prefix, QStringList& seen) {
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 20000) {
        while (process.canReadLine()) {
            seen << QString::fromUtf8(process.readLine()).trimmed();
            if (seen.last().startsWith(prefix))
                return true;
        }
        process.waitForReadyRead(100);
    }
    return false;
}

} // namespace

// A desktop logout through the session manager. The check-point every new program gets leaves
// it running and tells the session not to start it again; the save before the shutdown ends it
// in order at once, without waiting for the order to die (which, during a test, would only find
// the window asking whether to leave).
TEST_F(E2E, LogoutEndsTheProgramAtTheSaveBeforeTheShutdown) {
    configure(QStringLiteral("code = GEOM10\n[settings]\nResults_Format = 1\n"));
    QProcess manager;
    manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    manager.start(kBin + "/orvanta-session-manager-probe", {});
    ASSERT_TRUE(manager.waitForStarted());
    QStringList said;
    ASSERT_TRUE(waitForLine(manager, "SESSION_MANAGER=", said));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SESSION_MANAGER"), said.last().section(QLatin1Char('='), 1));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(kBin + "/orvanta", {});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(waitForLine(manager, "SAVED", said)) << said.join(" | ").toStdString();
    EXPECT_TRUE(said.contains("PROPERTY RestartStyleHint 3")) << said.join(" | ").toStdString();
    EXPECT_FALSE(program.waitForFinished(1000)) << "a check-point ended the program";
    EXPECT_EQ(QFileInfo(folder + "/GEOM10.0AS").size(), 0);

    manager.write("logout\n");
    ASSERT_TRUE(manager.waitForBytesWritten(5000));
    EXPECT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(results("GEOM10.0AS"), " \r\n");
    EXPECT_TRUE(waitForLine(manager, "SAVED", said));
    manager.closeWriteChannel();
    EXPECT_TRUE(manager.waitForFinished(20000));
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
}

#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
