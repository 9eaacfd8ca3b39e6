// The tab "Въпроси": the sample bank opened and shown in the student's own window, edited by
// keyboard, saved and read back equal, faults leading to their fields, and each page at the
// size of a school computer's screen.

#include "config/config_writer.h"
#include "form/main_form.h"
#include "main_window.h"
#include "mnemonics.h"
#include "picture_panel.h"
#include "questions_picture_field.h"
#include "questions_preview.h"
#include "questions_support.h"
#include "questions_test_page.h"
#include "setting_field.h"
#include "support/fake_host.h"
#include "ui/question_display.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// What the student's program shows for the first question of bank, with the configuration
// holding these settings: its core run from start-up through "Въведи".
QStringList studentBoxes(TestBank bank, const ConfigSource& config) {
    QTemporaryDir folder;
    FakeHost host;
    Test_Nach core(bank, host, folder.path());
    writeFile(core.configPath(), writeConfigFile(config).value());
    core.Form_Load();
    EXPECT_FALSE(core.ended());
    core.cmdTest_Click(0);
    EXPECT_EQ(core.run().currentQuestion, 1);
    QStringList boxes;
    for (int i = 0; i <= bank.answerCount(); ++i)
        boxes << core.model().Text_otg(i).text;
    boxes << core.model().Text_Dru(1).text << core.model().Text_otg(0).toolTip;
    return boxes;
}

QStringList previewBoxes(QuestionsTab* questions) {
    MainWindow* w = child<QuestionPreview>(questions, "preview")->window();
    EXPECT_NE(w, nullptr);
    if (!w)
        return {};
    QStringList boxes;
    for (int i = 0; i <= questions->room().bank().answerCount(); ++i)
        boxes << shownText(w->widgetFor(QStringLiteral("Text_otg(%1)").arg(i)));
    boxes << shownText(w->widgetFor(QStringLiteral("Text_Dru(1)")))
          << w->widgetFor(QStringLiteral("Text_otg(0)"))->toolTip();
    return boxes;
}

ConfigSource studentConfig(const TestBank& bank, qint16 style) {
    // The settings the preview shows the student's window with, in a configuration file.
    ConfigSource s;
    s.codeName = bank.codeName();
    const Settings preview = previewSettings(style);
    for (int k = 0; k < ConfigSource::kSettingCount; ++k)
        s.settings[k] = preview[k];
    return s;
}

} // namespace

using QuestionsTabTest = QuestionsFixture;

TEST_F(QuestionsTabTest, TheSampleBankIsShownInTheStudentsOwnWindow) {
    ASSERT_TRUE(window.openPath(kSampleBank));
    EXPECT_EQ(window.currentTab(), questions);
    EXPECT_EQ(list()->model()->rowCount(), 23);
    EXPECT_EQ(questions->room().currentQuestion(), 1);
    EXPECT_FALSE(window.isWindowModified());
    // "Настройки" now checks configurations against this bank.
    EXPECT_EQ(tab->form().knownBank().codeName, QStringLiteral("GEOM10"));
    EXPECT_TRUE(questions->room().faults().isEmpty());

    showPage(QuestionsTab::PreviewPageIndex);
    const TestBank& bank = questions->room().bank();
    // Without a configuration in "Настройки", the tab's own choice of marker style.
    ASSERT_FALSE(questions->room().markerStyleFromConfiguration());
    const qint16 style = questions->room().markerStyle();
    QStringList shown = previewBoxes(questions);
    QStringList expected = studentBoxes(bank, studentConfig(bank, style));
    // The window's text boxes show the core's line breaks as plain ones.
    for (QString& e : expected)
        e.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(shown[1].startsWith(Answer_Marker(style, 1)));

    // The picture panel of the student's size, its scroll bars as the core set them.
    MainWindow* w = child<QuestionPreview>(questions, "preview")->window();
    auto* panel = qobject_cast<PicturePanelWidget*>(w->widgetFor(QStringLiteral("Picture_T")));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->size(), QSize(MainWindow::px(3400), MainWindow::px(3350)));
    EXPECT_FALSE(panel->buffer().isNull());
    const Control& h = preview()->core()->model().control(Role::PictureHScroll);
    auto* bar = qobject_cast<QScrollBar*>(w->widgetFor(QStringLiteral("HScroll_T")));
    EXPECT_EQ(bar->maximum(), h.scrollMax);
    // The whole window is in view at 1024 × 768.
    EXPECT_FALSE(preview()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(preview()->verticalScrollBar()->isVisible());

    // A configuration in "Настройки" decides the style, as it will for the student.
    auto* styleBox = qobject_cast<QComboBox*>(tab->field(Answer_Label_Style)->control());
    ASSERT_NE(styleBox, nullptr);
    styleBox->setCurrentIndex(styleBox->findData(3));
    QApplication::processEvents();
    ASSERT_TRUE(questions->room().markerStyleFromConfiguration());
    EXPECT_EQ(questions->room().markerStyle(), 3);
    EXPECT_FALSE(child<QComboBox>(questions, "markerStyle")->isEnabled());
    expected = studentBoxes(bank, studentConfig(bank, 3));
    for (QString& e : expected)
        e.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(previewBoxes(questions), expected);
    EXPECT_TRUE(previewBoxes(questions)[2].startsWith(QStringLiteral(" 2.  ")));

    // Another question, after "Обясни": its explanation in the information box.
    questions->selectQuestion(3);
    auto* view = child<QComboBox>(questions, "previewView");
    view->setCurrentIndex(view->findData(int(PreviewView::Explanation)));
    QApplication::processEvents();
    const QString explanation =
        shownText(preview()->window()->widgetFor(QStringLiteral("Text_otg(7)")));
    EXPECT_EQ(explanation, QStringLiteral("\n") + bank.explanationRows(3).join(u'\n'));
}

TEST_F(QuestionsTabTest, EditedByKeyboardSavedAndReadBackEqual) {
    const QString folder = sampleCopy();
    ASSERT_TRUE(window.openPath(folder));

    questions->selectQuestion(2);
    questionEdit()->setFocus();
    questionEdit()->selectAll();
    typeText(questionEdit(), QStringLiteral("Колко е лицето на квадрат със страна 3 см?"));
    replaceText(answerEdit(1), QStringLiteral("9 кв. см"));
    replaceText(answerEdit(2), QStringLiteral("6 кв. см"));
    // The right answer is chosen among the answers as they read.
    auto* correct = child<QComboBox>(questions, "correctAnswer");
    EXPECT_EQ(correct->itemText(correct->findData(1)), QStringLiteral("1. 9 кв. см"));
    EXPECT_EQ(correct->itemText(correct->findData(2)), QStringLiteral("2. 6 кв. см"));
    child<QComboBox>(questions, "correctAnswer")->setFocus();
    child<QComboBox>(questions, "correctAnswer")
        ->setCurrentIndex(child<QComboBox>(questions, "correctAnswer")->findData(1));
    replaceText(child<QLineEdit>(questions, "weight"), QStringLiteral("2"));
    child<QPlainTextEdit>(questions, "explanation")->setFocus();
    child<QPlainTextEdit>(questions, "explanation")->selectAll();
    typeText(child<QPlainTextEdit>(questions, "explanation"),
             QStringLiteral("Лицето е страна по страна."));
    QTest::keyClick(child<QPlainTextEdit>(questions, "explanation"), Qt::Key_Return);
    typeText(child<QPlainTextEdit>(questions, "explanation"), QStringLiteral("3 по 3 е 9."));
    child<QPlainTextEdit>(questions, "supplement0")->setFocus();
    typeText(child<QPlainTextEdit>(questions, "supplement0"),
             QStringLiteral("Квадратът има 4 равни страни."));
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_EQ(list()->model()->index(1, 0).data().toString(),
              QStringLiteral("2. Колко е лицето на квадрат със страна 3 см?"));

    // A new question after the fifth, with a picture from a PNG file, moved up one place.
    questions->selectQuestion(5);
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Insert);
    EXPECT_EQ(questions->room().currentQuestion(), 6);
    EXPECT_EQ(list()->model()->rowCount(), 24);
    typeText(questionEdit(), QStringLiteral("Нов въпрос"));
    for (int k = 1; k <= 3; ++k)
        replaceText(answerEdit(k), QStringLiteral("Отговор %1").arg(k));
    QImage drawing(300, 200, QImage::Format_ARGB32);
    drawing.fill(Qt::transparent);
    const QString png = path(QStringLiteral("drawing.png"));
    ASSERT_TRUE(drawing.save(png));
    dialogs.openNames << png;
    child<PictureField>(questions, "questionPicture")->chooseButton()->click();
    const BankPicture* chosen = questions->room().bank().questionPicture(6);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->box.innerWidth, 300 * 15);
    EXPECT_EQ(pictureSuffix(readAll(chosen->path)), QStringLiteral("gif"));
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(questions->room().currentQuestion(), 5);
    EXPECT_EQ(questions->room().bank().questionText(5), QStringLiteral("Нов въпрос"));
    EXPECT_NE(questions->room().bank().questionPicture(5), nullptr);

    // The last question removed, after the teacher says yes.
    questions->selectQuestion(24);
    dialogs.confirmations << true;
    questions->button(QuestionsButton::Remove)->click();
    EXPECT_EQ(list()->model()->rowCount(), 23);

    // The test as a whole.
    showPage(QuestionsTab::TestPageIndex);
    replaceText(child<QLineEdit>(questions, "metadata1"), QStringLiteral("Лица на фигури"));
    EXPECT_EQ(tab->form().knownBank().title,
              QStringLiteral("Тест по геометрия: триъгълник, четириъгълник, окръжност"))
        << "told of the bank as opened";

    const TestBank edited = questions->room().bank();
    window.action(DeskAction::Save)->trigger();
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_TRUE(dialogs.told.isEmpty()) << dialogs.told.join(u'\n').toStdString();
    EXPECT_EQ(tab->form().knownBank().title, QStringLiteral("Лица на фигури"));

    const BankLoadResult again = loadBank(folder);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(faultTexts(checkBank(again.bank)), QStringList());
    EXPECT_EQ(bankJson(again.bank, {}), bankJson(edited, {}));
    for (int q : edited.Grafika_W.keys())
        EXPECT_EQ(readAll(again.bank.questionPicture(q)->path),
                  readAll(edited.questionPicture(q)->path))
            << q;
    EXPECT_EQ(again.bank.questionText(2),
              QStringLiteral("Колко е лицето на квадрат със страна 3 см?"));
    EXPECT_EQ(again.bank.explanationRows(2),
              (QStringList{"Лицето е страна по страна.", "3 по 3 е 9."}));
    EXPECT_EQ(again.bank.correctAnswer(2), 1);
    EXPECT_EQ(again.bank.weightRow(2), QStringLiteral("2"));
}

// Every edit is taken back with Ctrl+Z and made again with Ctrl+Y, typed in a box or chosen
// from "Редактиране", and the window knows when the bank is as it was saved.
TEST_F(QuestionsTabTest, EditsAreUndoneAndRedoneFromTheKeyboardAndTheMenu) {
    ASSERT_TRUE(window.openPath(sampleCopy()));
    const QuestionsRoom& room = questions->room();
    auto bytes = [&] { return bankJson(room.bank(), {}); };
    const QByteArray saved = bytes();
    QAction* undo = window.action(DeskAction::Undo);
    EXPECT_FALSE(undo->isEnabled());

    // A word typed into the question's text is one step, taken back in the box itself.
    questions->selectQuestion(2);
    questionEdit()->setFocus();
    typeText(questionEdit(), QStringLiteral("Нов "));
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_EQ(undo->text(), QStringLiteral("&Отмени въпрос 2, текст на въпроса"));
    const QByteArray typed = bytes();
    QTest::keyClick(questionEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bytes(), saved);
    EXPECT_EQ(questionEdit()->toPlainText(), room.bank().questionText(2));
    EXPECT_FALSE(window.isWindowModified());
    QTest::keyClick(questionEdit(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(bytes(), typed);
    EXPECT_TRUE(questionEdit()->toPlainText().startsWith(QStringLiteral("Нов ")));
    EXPECT_EQ(list()->model()->index(1, 0).data().toString().left(7), QStringLiteral("2. Нов "));

    // A question removed is back in the list, and chosen, from the menu.
    questions->selectQuestion(5);
    dialogs.confirmations << true;
    questions->button(QuestionsButton::Remove)->click();
    EXPECT_EQ(list()->model()->rowCount(), 22);
    undo->trigger();
    EXPECT_EQ(list()->model()->rowCount(), 23);
    EXPECT_EQ(room.currentQuestion(), 5);
    EXPECT_EQ(list()->currentIndex().row(), 4);
    EXPECT_EQ(bytes(), typed);

    // An edit of another question taken back: that question, its field in front.
    auto* weight = child<QLineEdit>(questions, "weight");
    questions->selectQuestion(7);
    const QString before = weight->text();
    replaceText(weight, QStringLiteral("3"));
    questions->selectQuestion(1);
    undo->trigger();
    EXPECT_EQ(room.currentQuestion(), 7);
    EXPECT_EQ(weight->text(), before);
    EXPECT_EQ(QApplication::focusWidget(), weight);

    // Saved, the bank is unchanged; one step back from there, changed again.
    window.action(DeskAction::Save)->trigger();
    EXPECT_FALSE(window.isWindowModified());
    undo->trigger();
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_EQ(bytes(), saved);
    // "Настройки" has nothing to take back.
    window.tabWidget()->setCurrentWidget(tab);
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(QuestionsTabTest, EachFaultLeadsToItsField) {
    ASSERT_TRUE(window.openPath(sampleCopy()));
    // Enter (or a double click) on a fault: its page, its question and its field.
    auto follow = [&](int row) {
        showPage(QuestionsTab::CheckPageIndex);
        QListWidget* faults = child<QListWidget>(questions, "faults");
        faults->setFocus();
        faults->setCurrentRow(row);
        QTest::keyClick(faults, Qt::Key_Return);
        return QApplication::focusWidget();
    };

    questions->selectQuestion(4);
    replaceText(child<QLineEdit>(questions, "weight"), QStringLiteral("тежък"));
    questions->selectQuestion(9);
    replaceText(answerEdit(2), QStringLiteral(" "));
    questions->selectQuestion(1);
    ASSERT_EQ(questions->room().faults().size(), 2);
    EXPECT_TRUE(pages()->tabText(QuestionsTab::CheckPageIndex).endsWith("(2)"));
    // The checker's fault, then the empty answer, which blocks too, in the teacher's words.
    EXPECT_TRUE(questions->room().faults()[0].blocking);
    EXPECT_TRUE(questions->room().faults()[1].blocking);
    EXPECT_EQ(child<QListWidget>(questions, "faults")->item(1)->text(),
              QStringLiteral("Въпрос 9, отговор 2: празен"));
    EXPECT_TRUE(
        child<QListWidget>(questions, "faults")->item(0)->text().startsWith("Въпрос 4, тежест — "));

    EXPECT_EQ(follow(0), child<QLineEdit>(questions, "weight"));
    EXPECT_EQ(questions->room().currentQuestion(), 4);
    EXPECT_EQ(pages()->currentIndex(), QuestionsTab::QuestionPageIndex);
    EXPECT_EQ(follow(1), answerEdit(2));
    EXPECT_EQ(questions->room().currentQuestion(), 9);
    // The list marks the questions that have faults.
    EXPECT_TRUE(list()->model()->index(3, 0).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(list()->model()->index(4, 0).data(Qt::DecorationRole).isValid());

    // A fault of the test as a whole leads to the page "Тест".
    replaceText(child<QLineEdit>(questions, "metadata3"), QStringLiteral("LPT1"));
    ASSERT_FALSE(questions->room().faults().isEmpty());
    EXPECT_EQ(questions->room().faults()[0].place.field, BankPlace::CodeName);
    EXPECT_EQ(follow(0), child<QLineEdit>(questions, "metadata3"));
    EXPECT_EQ(pages()->currentIndex(), QuestionsTab::TestPageIndex);

    // No program is made of a bank with faults: saved first when the teacher agrees, then
    // refused, with the faults in view.
    const QString program = path(QStringLiteral("program"));
    dialogs.confirmations << true << true; // save now; save although faulty
    dialogs.saveNames << program;
    questions->button(QuestionsButton::Pack)->click();
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_FALSE(QFile::exists(program));
    EXPECT_EQ(dialogs.saveNames.size(), 1);
    EXPECT_TRUE(dialogs.told.last().contains(QStringLiteral("не може да се направи")));
    EXPECT_EQ(pages()->currentIndex(), QuestionsTab::CheckPageIndex);
}

TEST_F(QuestionsTabTest, APictureThatDoesNotDecodeIsAFaultOfItsQuestion) {
    const QString folder = sampleCopy();
    writeFile(folder + QStringLiteral("/pictures/q04.jpg"), QByteArray("\xFF\xD8\xFF not a JPEG"));
    ASSERT_TRUE(window.openPath(folder));
    ASSERT_EQ(questions->room().faults().size(), 1);
    EXPECT_EQ(questions->room().faults()[0].place, (BankPlace{BankPlace::QuestionPicture, 4}));
    EXPECT_TRUE(questions->room().faults()[0].blocking);
    questions->goTo(questions->room().faults()[0].place);
    EXPECT_EQ(QApplication::focusWidget(),
              child<PictureField>(questions, "questionPicture")->chooseButton());
    EXPECT_EQ(child<PictureField>(questions, "questionPicture")->description(),
              QStringLiteral("Картината не се разчита."));
}

TEST_F(QuestionsTabTest, UnsavedChangesAreAskedAboutAndOtherFilesRefused) {
    ASSERT_TRUE(window.openPath(sampleCopy()));
    replaceText(child<QLineEdit>(questions, "weight"), QStringLiteral("3"));
    ASSERT_TRUE(window.isWindowModified());

    dialogs.saveAnswers << DeskDialogs::Answer::Cancel;
    EXPECT_FALSE(window.openPath(kSampleBank));
    EXPECT_EQ(dialogs.askedToSave, 1);
    EXPECT_EQ(questions->room().bank().weightRow(1), QStringLiteral("3"));

    // A folder without a bank is no bank; a broken bank.json says why.
    dialogs.saveAnswers << DeskDialogs::Answer::No;
    EXPECT_FALSE(window.openPath(path(QStringLiteral("nothing"))));
    QDir().mkpath(path(QStringLiteral("broken")));
    writeFile(path(QStringLiteral("broken/bank.json")), "{ \"List_awtori\": [");
    dialogs.saveAnswers << DeskDialogs::Answer::No;
    EXPECT_FALSE(window.openPath(path(QStringLiteral("broken"))));
    EXPECT_TRUE(dialogs.told.last().contains(QStringLiteral("грешка в JSON")))
        << dialogs.told.last().toStdString();
    EXPECT_EQ(questions->room().bank().weightRow(1), QStringLiteral("3"));
}

// A big question file is read in a worker: the window answers, shows how far the reading is,
// and "Спри вноса" leaves the bank open as it was; read to its end, the report is short.
TEST_F(QuestionsTabTest, ABigQuestionFileIsImportedWhileTheWindowAnswers) {
    ASSERT_TRUE(window.openPath(kSampleBank));
    const QString big = path(QStringLiteral("big.gift"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 1; f.size() < 8'000'000; ++i)
            f.write(QStringLiteral("::Въпрос %1::Колко е %1 + %1? {=%2 ~%3 ~%4}\n\n"
                                   "::Вярно %1::Земята е кръгла. {T}\n\n")
                        .arg(i)
                        .arg(2 * i)
                        .arg(2 * i + 1)
                        .arg(i)
                        .toUtf8());
    }
    dialogs.saveAnswers << DeskDialogs::Answer::No;
    QSignalSpy done(questions, &QuestionsTab::importFinished);
    ASSERT_TRUE(window.openPath(big));
    // Back at once, the reading under way beside the window.
    EXPECT_TRUE(questions->isImporting());
    auto* progress = child<QProgressBar>(questions, "importProgress");
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(questions->button(QuestionsButton::SaveBank)->isEnabled());
    const QString folder = QStringLiteral(ORVANTA_BIN_DIR "/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/teacher_questions_importing.png")));
    child<QPushButton>(questions, "stopImport")->click();
    ASSERT_TRUE(done.wait(60000));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(dialogs.told.last().contains(QStringLiteral("е спрян: нищо не е внесено")));
    EXPECT_EQ(questions->room().bank().codeName(), QStringLiteral("GEOM10"));

    ASSERT_TRUE(importAndWait(big));
    EXPECT_EQ(questions->room().bank().questionCount(), 70);
    const QString report = child<QPlainTextEdit>(questions, "importReport")->toPlainText();
    EXPECT_LT(report.count(u'\n'), 120) << report.left(2000).toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("въпроси от вид, който банката не държи: ")));
}

// Each page at 1024 × 768 into build/screenshots, with nothing cut off and every control
// named as it is labelled.
TEST_F(QuestionsTabTest, EveryPageFitsTheScreenOfASchoolComputer) {
    const QString folder = QStringLiteral(ORVANTA_BIN_DIR "/screenshots");
    QDir().mkpath(folder);
    // What the tab shows before any bank.
    window.tabWidget()->setCurrentWidget(questions);
    showPage(QuestionsTab::PreviewPageIndex);
    EXPECT_FALSE(questions->button(QuestionsButton::SaveBank)->isEnabled());
    EXPECT_FALSE(questions->button(QuestionsButton::Pack)->isEnabled());
    EXPECT_FALSE(pages()->isTabVisible(QuestionsTab::ReportIndex));
    EXPECT_TRUE(window.grab().save(QStringLiteral("%1/teacher_questions_empty.png").arg(folder)));

    ASSERT_TRUE(window.openPath(kSampleBank));
    questions->selectQuestion(2);
    const char* names[] = {"question", "preview", "test", "check", "report"};
    for (int page = 0; page < pages()->count(); ++page) {
        if (!pages()->isTabVisible(page))
            continue;
        SCOPED_TRACE(names[page]);
        showPage(QuestionsTab::Page(page));
        QWidget* current = pages()->currentWidget();
        QStringList buttonNames;
        if (auto* scroll = qobject_cast<QScrollArea*>(current)) {
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
        }
        for (QWidget* w : current->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != &window ||
                (preview()->window() && preview()->window()->isAncestorOf(w)))
                continue;
            const auto* label = qobject_cast<QLabel*>(w);
            if (label && label->buddy()) {
                EXPECT_EQ(label->buddy()->accessibleName(), withoutMnemonic(label->text()));
                EXPECT_GE(w->width(), w->sizeHint().width()) << label->text().toStdString();
            }
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
                // Named as it reads, and for a caption the page repeats, for what it acts on.
                EXPECT_TRUE(b->accessibleName().startsWith(
                    withoutMnemonic(b->text()).remove(QStringLiteral("…"))))
                    << b->accessibleName().toStdString();
                EXPECT_FALSE(buttonNames.contains(b->accessibleName()))
                    << b->accessibleName().toStdString();
                buttonNames << b->accessibleName();
                EXPECT_GE(w->width(), w->sizeHint().width()) << b->text().toStdString();
            }
        }
        EXPECT_TRUE(window.grab().save(
            QStringLiteral("%1/teacher_questions_%2.png").arg(folder, names[page])));
    }

    // The preview after "Обясни": the explanation and its picture, the right answer in bold.
    questions->selectQuestion(3);
    showPage(QuestionsTab::PreviewPageIndex);
    QComboBox* view = child<QComboBox>(questions, "previewView");
    view->setCurrentIndex(view->findData(int(PreviewView::Explanation)));
    QApplication::processEvents();
    EXPECT_TRUE(
        window.grab().save(QStringLiteral("%1/teacher_questions_explanation.png").arg(folder)));

    // The report of an import.
    dialogs.confirmations << false;
    dialogs.saveAnswers << DeskDialogs::Answer::No;
    ASSERT_TRUE(importAndWait(QStringLiteral(ORVANTA_FIXTURES_DIR "/import/sabirane.xml")));
    ASSERT_EQ(pages()->currentIndex(), QuestionsTab::ReportIndex);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QStringLiteral("%1/teacher_questions_report.png").arg(folder)));
}
