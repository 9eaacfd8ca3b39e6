// "Резултати" as a teacher uses it after a test in the computer room: the folder of results
// files opened, the figures of the small class worked out by hand in the tables, sorting and
// narrowing to a class and a day, a question's text from the bank, the exports and print, the
// keyboard, and how it looks on a school computer's screen.

#include "../support/small_class.h"
#include "bank/bank_edit.h"
#include "bank/bank_loader.h"
#include "bank/bank_writer.h"
#include "desk_support.h"
#include "mnemonics.h"
#include "platform/executable.h"
#include "questions_tab.h"
#include "results/results_records.h"
#include "results_charts.h"
#include "results_models.h"
#include "results_tab.h"
#include "support/tool_run.h"
#include "text/cp1251.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QUrl>

using namespace orvanta;
using namespace orvanta::test;

namespace {

class ResultsDesk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("results"));
        window.addTab(new SettingsTab(dialogs, session));
        tab = new ResultsTab(dialogs, session);
        window.addTab(tab);
        window.resize(1024, 768);
        window.show();
        QApplication::processEvents();
    }

    // Opens through the window as "orvanta-teacher PATH" does, and waits for the reading.
    void openAndWait(const QString& path) {
        QSignalSpy done(tab, &ResultsTab::readingFinished);
        ASSERT_TRUE(window.openPath(path));
        ASSERT_TRUE(done.wait(20000));
        QApplication::processEvents();
    }

    // The text of a cell as the table shows it, row in the view's (sorted) order.
    static QString cell(QTableView* view, int row, int column) {
        return view->model()->index(row, column).data().toString();
    }
    static QStringList columnOf(QTableView* view, int column) {
        QStringList out;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            out << cell(view, r, column);
        return out;
    }
    static void clickRow(QTableView* view, int row) {
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }

    // Alt with a Cyrillic letter, as a Bulgarian keyboard sends it.
    void altKey(QChar letter) {
        QTest::sendKeyEvent(QTest::Click, &window, Qt::Key(letter.toUpper().unicode()),
                            QString(letter.toLower()), Qt::AltModifier);
        QApplication::processEvents();
    }

    void shoot(const QString& name) {
        const QString shots = QStringLiteral(ORVANTA_BIN_DIR "/screenshots");
        QDir().mkpath(shots);
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(shots + QStringLiteral("/teacher_results_") + name +
                                       QStringLiteral(".png")));
    }

    // The controls of the tab, by their object names.
    QComboBox* testChoice() const { return child<QComboBox>(tab, "testChoice"); }
    QComboBox* classChoice() const { return child<QComboBox>(tab, "classChoice"); }
    QComboBox* dateChoice() const { return child<QComboBox>(tab, "dateChoice"); }
    QTableView* runsView() const { return child<QTableView>(tab, "runs"); }
    QTableView* questionsView() const { return child<QTableView>(tab, "questions"); }
    QTextBrowser* questionText() const { return child<QTextBrowser>(tab, "questionText"); }
    QLabel* figures() const { return child<QLabel>(tab, "figures"); }
    QLabel* note() const { return child<QLabel>(tab, "note"); }
    ResultsChart* chart(const char* name) const { return child<ResultsChart>(tab, name); }

    QTemporaryDir dir;
    QString folder;
    ScriptedDialogs dialogs;
    DeskSession session;
    TeacherWindow window{dialogs};
    ResultsTab* tab = nullptr;
};

// A bank of test T whose first three questions are those of the small class.
TestBank bankOfT() {
    TestBank b;
    b.List_awtori[0] = QStringList{"Математика", "Малък тест", "Автор", "T", "5", "4"};
    b.Text_wyp = {{}};
    b.Distrak = {{}};
    b.Otgowori[0] = QStringList{""};
    const QStringList texts = {"Колко е 2 + 3?", "Кое число е просто?", "Колко е 10 : 2?",
                               "Четвърти", "Пети"};
    const QList<QStringList> answers = {{"4", "5", "6", "7"},
                                        {"7", "8", "9", "10"},
                                        {"2", "3", "5", "8"},
                                        {"а", "б", "в", "г"},
                                        {"а", "б", "в", "г"}};
    const QStringList correct = {"2", "1", "3", "1", "1"};
    for (int q = 0; q < 5; ++q) {
        b.Text_wyp << QStringList{QString(), texts[q]};
        b.Distrak << (QStringList{QString()} + answers[q]);
        b.Otgowori[0] << correct[q];
    }
    return b;
}

// One more run of test T by a student of 7б on the next day, 80 %.
void addOtherClass(const QString& folder) {
    const StudentFields who{"T", "7б", "3", "Живка Иванова"};
    QuestionOutcome right;
    right.question = 1;
    right.answer = right.correct = 2;
    right.validity = 1;
    right.weight = 1;
    right.seconds = 30;
    right.attempts = 1;
    right.helpMarks = "00000";
    const QStringList lines = {
        startRecord(who, QDateTime(QDate(2026, 3, 10), QTime(11, 0)), "1234", ","),
        summaryLine(percentText(80), "Много добър (5.00)", ","), questionRecord(who, right, ",")};
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += cp1251::encode(l) + "\r\n";
    QDir().mkpath(folder + "/7b");
    writeFile(folder + "/7b/T05.CSV", bytes);
}

} // namespace

TEST_F(ResultsDesk, AFolderOfTheRoomShowsTheFiguresWorkedByHand) {
    writeSmallClass(folder, true);
    openAndWait(folder);
    EXPECT_EQ(window.currentTab(), tab);
    EXPECT_TRUE(window.windowTitle().startsWith(QDir::toNativeSeparators(folder)));
    EXPECT_FALSE(window.action(DeskAction::Save)->isEnabled());
    EXPECT_EQ(window.action(DeskAction::Export)->text(), QStringLiteral("&Експорт в Excel…"));

    // Two tests in the folder: T first, U to choose.
    ASSERT_EQ(testChoice()->count(), 2);
    EXPECT_TRUE(testChoice()->isEnabled());
    EXPECT_EQ(testChoice()->currentText(), "T");

    const QString shown = figures()->text();
    for (const char* part : {"Прочетени файлове: 4 (повторени изпълнения, броени веднъж: 3)",
                             "Завършени изпълнения: 5", "незавършени: 1", "среден процент 45,0 %",
                             "медиана 50,0 %", "стандартно отклонение 33,2", "KR-20 0,46"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(part))) << part << shown.toStdString();

    // The class table in the reader's order; the run that never finished shown as such.
    QTableView* runs = runsView();
    ASSERT_EQ(runs->model()->rowCount(), 6);
    EXPECT_EQ(columnOf(runs, RunsModel::Name),
              QStringList({smallClassName(1), smallClassName(2), smallClassName(3),
                           smallClassName(4), smallClassName(5), smallClassName(6)}));
    EXPECT_EQ(columnOf(runs, RunsModel::Percent), QStringList({"100", "50", "50", "25", "0", "—"}));
    EXPECT_EQ(cell(runs, 5, RunsModel::Grade), "незавършен");
    EXPECT_EQ(cell(runs, 0, RunsModel::Date), "09.03.2026");
    EXPECT_EQ(cell(runs, 0, RunsModel::Seconds), "0:15"); // 10 + 5 + 0 seconds
    EXPECT_EQ(cell(runs, 0, RunsModel::Grade), "Отличен (6.00)");

    // The question table: facility, discrimination, the flagged questions marked.
    QTableView* questions = questionsView();
    ASSERT_EQ(questions->model()->rowCount(), 3);
    EXPECT_EQ(columnOf(questions, QuestionsModel::Facility), QStringList({"40,0", "40,0", "60,0"}));
    EXPECT_EQ(columnOf(questions, QuestionsModel::Discrimination),
              QStringList({"0,48", "0,00", "0,14"}));
    EXPECT_EQ(columnOf(questions, QuestionsModel::Note),
              QStringList({"", "слабо различава", "слабо различава"}));
    EXPECT_FALSE(questions->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(questions->model()->index(1, 0).data(Qt::BackgroundRole).isValid());

    // The charts say what they draw.
    EXPECT_EQ(chart("histogram")->accessibleDescription(),
              "0–4 %: 1; 25–29 %: 1; 50–54 %: 2; 95–100 %: 1");
    EXPECT_EQ(chart("grades")->accessibleDescription(),
              "Слаб (2.00): 2; Добър (4.00): 2; Отличен (6.00): 1");
    EXPECT_EQ(chart("answers")->accessibleDescription(),
              "отговор 1: 2; отговор 2: 2 (верен); отговор 3: 1; отговор 4: 0; без отговор: 0");

    // The line that is not a record, with its file and line.
    QTableWidget* problems = child<QTableWidget>(tab, "problems");
    ASSERT_TRUE(problems->isVisible());
    ASSERT_EQ(problems->rowCount(), 1);
    EXPECT_EQ(problems->item(0, 0)->text(), "T02.TXT"); // within the folder opened
    EXPECT_EQ(problems->item(0, 1)->text(), "6");
    EXPECT_TRUE(problems->item(0, 2)->text().contains("не е запис"));
    shoot("class");

    // The other test of the folder.
    testChoice()->setCurrentIndex(1);
    EXPECT_EQ(runsView()->model()->rowCount(), 2);
    EXPECT_EQ(tab->room().statistics().test, "U");
    EXPECT_TRUE(figures()->text().contains("среден процент 75,0 %"));
}

TEST_F(ResultsDesk, SortingAndNarrowingToAClassAndADay) {
    writeSmallClass(folder, false);
    addOtherClass(folder);
    openAndWait(folder);
    QTableView* runs = runsView();
    ASSERT_EQ(runs->model()->rowCount(), 7);
    EXPECT_FALSE(testChoice()->isEnabled()); // one test only

    // A click on "%" sorts by the percentage: the unfinished run below every finished one.
    auto* header = runs->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(RunsModel::Percent) + 5, 5));
    EXPECT_EQ(columnOf(runs, RunsModel::Percent),
              QStringList({"—", "0", "25", "50", "50", "80", "100"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(RunsModel::Percent) + 5, 5));
    EXPECT_EQ(columnOf(runs, RunsModel::Percent),
              QStringList({"100", "80", "50", "50", "25", "0", "—"}));
    // Numbers in class sort as numbers.
    runs->sortByColumn(RunsModel::Number, Qt::DescendingOrder);
    EXPECT_EQ(columnOf(runs, RunsModel::Number), QStringList({"6", "5", "4", "3", "3", "2", "1"}));
    questionsView()->sortByColumn(QuestionsModel::Facility, Qt::DescendingOrder);
    // Question 3 60 %, question 1 3 of 6 with the run of 7б, question 2 40 %.
    EXPECT_EQ(columnOf(questionsView(), QuestionsModel::Question), QStringList({"3", "1", "2"}));

    // Both classes and both days to choose from; 7а alone is the class worked by hand.
    QComboBox* klass = classChoice();
    ASSERT_EQ(klass->count(), 3);
    EXPECT_EQ(klass->itemText(1), "7а");
    EXPECT_EQ(klass->itemText(2), "7б");
    klass->setCurrentIndex(1);
    EXPECT_EQ(runs->model()->rowCount(), 6);
    EXPECT_TRUE(figures()->text().contains("среден процент 45,0 %"));
    EXPECT_EQ(cell(questionsView(), 0, QuestionsModel::Facility), "60,0"); // still sorted

    klass->setCurrentIndex(0);
    QComboBox* day = dateChoice();
    ASSERT_EQ(day->count(), 3);
    EXPECT_EQ(day->itemText(2), "10.03.2026");
    day->setCurrentIndex(2);
    ASSERT_EQ(runs->model()->rowCount(), 1);
    EXPECT_EQ(cell(runs, 0, RunsModel::Name), "Живка Иванова");
    EXPECT_EQ(tab->room().statistics().finishedRuns, 1);
    EXPECT_EQ(questionsView()->model()->rowCount(), 1);
    shoot("narrowed");
}

TEST_F(ResultsDesk, AQuestionShowsItsTextFromTheBankTheDeskKnows) {
    writeSmallClass(folder, false);
    openAndWait(folder);
    // The first question is chosen; the desk knows no bank of test T yet.
    EXPECT_TRUE(questionText()->toPlainText().contains("Текстът на въпроса не е известен"));

    session.addBank(bankOfT());
    QString text = questionText()->toPlainText();
    EXPECT_TRUE(text.contains("Колко е 2 + 3?")) << text.toStdString();
    EXPECT_TRUE(text.contains("5 – верен (избран 2 пъти)")) << text.toStdString();

    clickRow(questionsView(), 2);
    text = questionText()->toPlainText();
    EXPECT_TRUE(text.contains("Въпрос 3: 60,0 % верни, дискриминация 0,14 – слабо различава"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Колко е 10 : 2?"));
    EXPECT_TRUE(text.contains("5 – верен (избран 3 пъти)")) << text.toStdString();
    EXPECT_EQ(chart("answers")->title(), "Избрани отговори на въпрос 3");

    // The keys move through the questions as the mouse does.
    questionsView()->setFocus();
    QTest::keyClick(questionsView(), Qt::Key_Up);
    EXPECT_TRUE(questionText()->toPlainText().contains("Кое число е просто?"));
    shoot("question");
}

// The bank open in "Въпроси" gives "Резултати" its questions' texts. Both folders come as a
// file manager drops them on the window, each to its own room.
TEST_F(ResultsDesk, TheBankOpenInQuestionsGivesTheQuestionsTheirText) {
    auto* questions = new QuestionsTab(dialogs, session);
    window.addTab(questions);
    const QString bank = dir.filePath("bank");
    ASSERT_EQ(writeBank(bankOfT(), bank), QStringList());
    writeSmallClass(folder, false);
    auto drop = [this](const QString& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &enter);
        EXPECT_TRUE(enter.isAccepted()) << path.toStdString();
        QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &dropped);
    };
    drop(bank);
    QApplication::processEvents();
    EXPECT_EQ(window.currentTab(), questions);

    QSignalSpy done(tab, &ResultsTab::readingFinished);
    drop(folder);
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(window.currentTab(), tab);
    QString text = questionText()->toPlainText();
    EXPECT_TRUE(text.contains("Колко е 2 + 3?")) << text.toStdString();
    EXPECT_EQ(cell(questionsView(), 0, QuestionsModel::Text), "Колко е 2 + 3?");
    EXPECT_EQ(cell(questionsView(), 2, QuestionsModel::Text), "Колко е 10 : 2?");

    // The text as it is edited in "Въпроси", not as it was opened.
    questions->selectQuestion(1);
    auto* edit = child<QPlainTextEdit>(questions, "questionText");
    edit->setPlainText(QStringLiteral("Колко е 3 + 2?"));
    text = questionText()->toPlainText();
    EXPECT_TRUE(text.contains("Колко е 3 + 2?")) << text.toStdString();
    EXPECT_EQ(cell(questionsView(), 0, QuestionsModel::Text), "Колко е 3 + 2?");

    // Not a file the desk opens: the drop is refused.
    QMimeData picture;
    picture.setUrls({QUrl::fromLocalFile(dir.filePath("picture.png"))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &picture, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// The test's program copied beside the results gives its questions their texts, in the table,
// the chosen question and the report; a bank of another test chosen by hand is said to be one.
TEST_F(ResultsDesk, TheTestsProgramBesideTheResultsGivesTheTexts) {
    TestBank sample = loadBank(QStringLiteral(ORVANTA_SAMPLE_BANK_DIR)).bank;
    setMetadata(sample, CodeNameRow, QStringLiteral("T"));
    const QString bank = dir.filePath("bank");
    ASSERT_EQ(writeBank(sample, bank), QStringList());
    writeSmallClass(folder, false);
    const QString program = folder + QLatin1Char('/') + platform::executableName("t");
    const ToolRun packed =
        runTool(QStringLiteral(ORVANTA_BIN_DIR "/orvanta-bank"), {"pack", bank, program});
    ASSERT_EQ(packed.exitCode, 0) << packed.err.toStdString();

    openAndWait(folder);
    const QString first = sample.questionText(1).simplified();
    EXPECT_EQ(cell(questionsView(), 0, QuestionsModel::Text), first);
    QString text = questionText()->toPlainText();
    EXPECT_TRUE(text.contains(first)) << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Текстът е от „%1“")
                          .arg(QDir::toNativeSeparators(QFileInfo(program).absoluteFilePath()))))
        << text.toStdString();

    // In the report too, with the answers.
    dialogs.saveNames << dir.filePath("report.pdf");
    tab->exportAction(ResultsExport::Pdf)->trigger();
#ifndef Q_OS_WIN
    const ToolRun pdf = runTool(QStandardPaths::findExecutable("pdftotext"),
                                {"-layout", dir.filePath("report.pdf"), "-"});
    EXPECT_TRUE(pdf.out.contains("Въпросите и отговорите им")) << pdf.out.toStdString();
    EXPECT_TRUE(pdf.out.contains(sample.answerText(1, 1).simplified())) << pdf.out.toStdString();
#endif

    dialogs.openNames << QStringLiteral(ORVANTA_SAMPLE_BANK_DIR "/bank.json");
    child<QPushButton>(tab, "openBank")->click();
    ASSERT_FALSE(dialogs.told.isEmpty());
    EXPECT_TRUE(dialogs.told.last().contains("е на тест GEOM10, а показаните резултати са на "
                                             "тест T"))
        << dialogs.told.last().toStdString();
}

TEST_F(ResultsDesk, TheThresholdsOfTheTestsConfigurationAreDrawnExactly) {
    writeSmallClass(folder, true);
    openAndWait(folder);
    // From the runs: 25 % was "Слаб", 50 % "Добър", so "Добър" begins at 26..50.
    QList<analysis::GradeThreshold> t = tab->room().thresholds();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].grade, "Добър (4.00)");
    EXPECT_EQ(t[0].atLeast, 26);
    EXPECT_EQ(t[0].atMost, 50);

    // The configuration of test T opened in "Настройки".
    session.setConfiguredGrades(analysis::ConfiguredGrades{
        "T", analysis::thresholdsFromGrades({{50, "Добър (4.00)"}, {85, "Отличен (6.00)"}}),
        "/x/T.CFG"});
    QString source;
    t = tab->room().thresholds(&source);
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[0].exact());
    EXPECT_EQ(t[0].atLeast, 50);
    EXPECT_EQ(t[1].atLeast, 85);
    EXPECT_EQ(source, "/x/T.CFG");
    // Not for another test.
    testChoice()->setCurrentIndex(1);
    EXPECT_FALSE(tab->room().thresholds(&source).value(0).exact());
    EXPECT_TRUE(source.isEmpty());
}

TEST_F(ResultsDesk, ExportsAndPrintWriteTheFiles) {
    writeSmallClass(folder, true);
    openAndWait(folder);

    // The workbook through the window's menu.
    const QString book = dir.filePath("class.xlsx");
    dialogs.saveNames << dir.filePath("class");
    window.action(DeskAction::Export)->trigger();
    ASSERT_TRUE(readAll(book).startsWith("PK")) << dialogs.told.join('\n').toStdString();
    EXPECT_TRUE(note()->text().contains("class.xlsx"));

    // The two CSV files of the test shown, into a folder.
    const QString out = dir.filePath("out");
    QDir().mkpath(out);
    dialogs.folderNames << out;
    tab->exportAction(ResultsExport::Csv)->trigger();
    const QString runsCsv = QString::fromUtf8(readAll(out + "/T-ученици.csv"));
    const QString itemsCsv = QString::fromUtf8(readAll(out + "/T-въпроси.csv"));
    EXPECT_TRUE(readAll(out + "/T-ученици.csv").startsWith("\xEF\xBB\xBFtest,file,class,"));
    EXPECT_EQ(runsCsv.count("\r\n"), 7); // the header and six runs of T, none of U
    EXPECT_TRUE(itemsCsv.contains("\r\nT,1,5,5,2,40.0,0.480,30.0,2,2,2,1,0,0,0\r\n"));
    // Again: asked before replacing, and left alone on "No".
    writeFile(out + "/T-ученици.csv", "kept");
    dialogs.folderNames << out;
    dialogs.confirmations << false;
    EXPECT_FALSE(tab->exportCsv());
    EXPECT_TRUE(dialogs.confirmed.last().contains("„T-ученици.csv“ и „T-въпроси.csv“"));
    EXPECT_EQ(readAll(out + "/T-ученици.csv"), "kept");

    // The report as a PDF file, and printed.
    dialogs.saveNames << dir.filePath("report.pdf");
    tab->exportAction(ResultsExport::Pdf)->trigger();
    EXPECT_TRUE(readAll(dir.filePath("report.pdf")).startsWith("%PDF"));
    dialogs.printFiles << dir.filePath("printed.pdf");
    child<QPushButton>(tab, "print")->click();
    EXPECT_TRUE(readAll(dir.filePath("printed.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(note()->text().startsWith("Изпратен")) << note()->text().toStdString();

    // A workbook that cannot be written is said so.
    const int told = int(dialogs.told.size());
    dialogs.saveNames << dir.filePath("no such folder/class.xlsx");
    EXPECT_FALSE(tab->exportWorkbook());
    ASSERT_EQ(dialogs.told.size(), told + 1);
    EXPECT_TRUE(dialogs.told.last().contains("не е записан"));
}

TEST_F(ResultsDesk, NothingToReadIsSaidAndTheViewStays) {
    writeSmallClass(folder, false);
    openAndWait(folder);
    const QString empty = dir.filePath("empty");
    QDir().mkpath(empty);
    openAndWait(empty);
    ASSERT_EQ(dialogs.told.size(), 1);
    EXPECT_TRUE(dialogs.told[0].contains("няма файлове с резултати"));
    EXPECT_EQ(runsView()->model()->rowCount(), 6);

    // A folder that is not there is called missing.
    const QString gone = dir.filePath("gone");
    EXPECT_FALSE(window.openPath(gone));
    EXPECT_EQ(dialogs.told.last(), QStringLiteral("„%1“ липсва: няма такава папка или файл.")
                                       .arg(QDir::toNativeSeparators(gone)));

    // Not results at all: a picture is for no tab.
    writeFile(dir.filePath("picture.png"), "not read");
    EXPECT_FALSE(window.openPath(dir.filePath("picture.png")));
    EXPECT_TRUE(dialogs.told.last().contains("Файлове с резултати (*.CSV"));
}

TEST_F(ResultsDesk, EveryControlIsNamedAndReachedFromTheKeyboard) {
    writeSmallClass(folder, true);
    openAndWait(folder);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // The parts of a table or a combo box speak for their owner.
    auto part = [this](QWidget* w) {
        for (QWidget* p = w->parentWidget(); p && p != tab; p = p->parentWidget()) {
            if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) ||
                p->inherits("QComboBoxPrivateContainer"))
                return true;
        }
        return false;
    };
    QString letters;
    for (QWidget* w : tab->findChildren<QWidget*>()) {
        if (part(w) || w->inherits("QComboBoxPrivateContainer"))
            continue;
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractItemView*>(w) || qobject_cast<ResultsChart*>(w);
        if (control) {
            const QString name = w->accessibleName();
            EXPECT_TRUE(std::any_of(name.begin(), name.end(),
                                    [](QChar c) { return c.script() == QChar::Script_Cyrillic; }))
                << w->metaObject()->className() << " " << w->objectName().toStdString();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                EXPECT_EQ(withoutMnemonic(b->text()), name);
            }
        }
        // Each label's buddy is named as the label reads.
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) {
            text = label->text();
            QString name = withoutMnemonic(text);
            if (name.endsWith(u':'))
                name.chop(1);
            EXPECT_EQ(label->buddy()->accessibleName(), name);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            text = b->text();
        }
        const qsizetype amp = text.indexOf(u'&');
        if (amp < 0 || amp + 1 >= text.size())
            continue;
        const QChar m = text[amp + 1].toLower();
        EXPECT_FALSE(letters.contains(m)) << text.toStdString();
        EXPECT_FALSE(kWindowMnemonics.contains(m)) << text.toStdString();
        letters += m;
    }
    EXPECT_GE(letters.size(), 10);

    // Alt and a letter reach the choices and the tables; Ctrl+P prints.
    altKey(u'Т');
    EXPECT_EQ(QApplication::focusWidget(), testChoice());
    QTest::keyClick(testChoice(), Qt::Key_Down);
    EXPECT_EQ(tab->room().statistics().test, "U");
    altKey(u'С');
    EXPECT_EQ(QApplication::focusWidget(), questionsView());
    dialogs.printFiles << dir.filePath("keys.pdf");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(readAll(dir.filePath("keys.pdf")).startsWith("%PDF"));
}

// At 1024 × 768 nothing is cut off and the tables need no sideways scrolling.
TEST_F(ResultsDesk, FitsTheScreenOfASchoolComputer) {
    writeSmallClass(folder, true);
    addOtherClass(folder);
    session.addBank(bankOfT());
    openAndWait(folder);
    clickRow(questionsView(), 1);
    for (QWidget* w : tab->findChildren<QWidget*>()) {
        if (!w->isVisible() || qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        auto* label = qobject_cast<QLabel*>(w);
        if ((label && !label->wordWrap()) || qobject_cast<QAbstractButton*>(w) ||
            qobject_cast<QComboBox*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        }
    }
    EXPECT_FALSE(runsView()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(questionsView()->horizontalScrollBar()->isVisible());
    EXPECT_GE(chart("histogram")->height(), 150);
    EXPECT_GE(chart("answers")->height(), 120);
    shoot("overview");
}
