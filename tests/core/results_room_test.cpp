// The room "Резултати" without its widgets, on the small class worked out by hand: what a
// reading leaves, the narrowing, the words of the charts, the chosen question with the text of
// a bank the desk knows, the thresholds of the configuration open in "Настройки", the problems
// and the exports' names and files.

#include "config/config_writer.h"
#include "desk/desk_session.h"
#include "desk/results_room.h"
#include "support/small_class.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// A bank of test T whose first three questions are those of the small class; the second's
// right answer differs from the results.
TestBank bankOfT() {
    TestBank b;
    b.List_awtori[0] = QStringList{"Математика", "Малък тест", "Автор", "t", "5", "4"};
    b.Text_wyp = {{}};
    b.Distrak = {{}};
    b.Otgowori[0] = QStringList{""};
    for (int q = 1; q <= 5; ++q) {
        b.Text_wyp << QStringList{QString(), QStringLiteral("Въпрос <%1>").arg(q)};
        b.Distrak << QStringList{QString(), "а", "б", "в", "г"};
        b.Otgowori[0] << QStringLiteral("%1").arg(q == 2 ? 4 : q == 3 ? 3 : 2);
    }
    return b;
}

struct ResultsRoomTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath("results");
        test::writeSmallClass(folder, true);
    }
    QString read(const QStringList& paths) {
        return room.takeReading(analysis::readResults(paths), paths);
    }
    // How often the room sends signal from now on.
    const int& count(void (ResultsRoom::*signal)()) {
        int& n = counts.emplace_back(0);
        QObject::connect(&room, signal, &room, [&n] { ++n; });
        return n;
    }
    static QStringList labels(const QList<ResultsRoom::Choice>& choices) {
        QStringList out;
        for (const ResultsRoom::Choice& c : choices)
            out << c.label;
        return out;
    }

    QTemporaryDir dir;
    QString folder;
    std::deque<int> counts;
    DeskSession session;
    ResultsRoom room{session};
};

} // namespace

TEST_F(ResultsRoomTest, AReadingShowsItsFirstTestAndKeepsTheTestChosenAcrossReadings) {
    EXPECT_TRUE(room.figuresText().startsWith("Отворете папката"));
    const int& choices = count(&ResultsRoom::choicesChanged);
    ASSERT_EQ(read({folder}), "");
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(labels(room.testChoices()), QStringList({"T", "U"}));
    EXPECT_EQ(room.test(), "T");
    EXPECT_EQ(room.statistics().runs.size(), 6);
    EXPECT_TRUE(room.figuresText().startsWith(
        "Прочетени файлове: 4 (повторени изпълнения, броени веднъж: 3). Завършени изпълнения: 5"));
    EXPECT_EQ(room.readName(), QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()));
    // The line that is not a record, named from the folder opened.
    ASSERT_EQ(room.problems().size(), 1);
    EXPECT_EQ(room.problems()[0].file, "T02.TXT");
    EXPECT_EQ(room.problems()[0].line, "6");

    room.chooseTest("U");
    ASSERT_EQ(read({folder}), "");
    EXPECT_EQ(room.test(), "U");

    // A folder with nothing to read: said so, and the view stays.
    const QString empty = dir.filePath("empty");
    QDir().mkpath(empty);
    const QString told = read({empty});
    EXPECT_TRUE(told.contains("няма файлове с резултати")) << told.toStdString();
    EXPECT_EQ(room.test(), "U");
    EXPECT_EQ(room.statistics().runs.size(), 2);

    // Stopped before the first file: nothing to tell, a note instead.
    analysis::ResultsCollection stopped;
    stopped.stopped = true;
    EXPECT_EQ(room.takeReading(stopped, {folder}), "");
    EXPECT_EQ(room.readingNote(), "Четенето е спряно, преди да е прочетен файл.");
    EXPECT_EQ(room.statistics().runs.size(), 2);
}

TEST_F(ResultsRoomTest, NarrowingToAClassAndADayAndTheWordsOfTheCharts) {
    read({folder});
    EXPECT_EQ(room.histogramWords(), "0–4 %: 1; 25–29 %: 1; 50–54 %: 2; 95–100 %: 1");
    EXPECT_EQ(room.gradeWords(), "Слаб (2.00): 2; Добър (4.00): 2; Отличен (6.00): 1");
    EXPECT_EQ(labels(room.classChoices()), QStringList({"всички", "7а"}));
    EXPECT_EQ(labels(room.dateChoices()), QStringList({"всички", "09.03.2026"}));

    // A class of another test is dropped when the test changes; a day of it is kept.
    room.chooseClass("7а");
    room.chooseDate(QDate(2026, 3, 9));
    EXPECT_EQ(room.exportName(".pdf"), "T-7а-2026-03-09.pdf");
    room.chooseTest("U");
    EXPECT_EQ(room.schoolClass(), "");
    EXPECT_FALSE(room.date().isValid());
    EXPECT_EQ(room.exportName(".pdf"), "U.pdf");
    room.chooseClass("7б");
    EXPECT_EQ(room.statistics().runs.size(), 2);
    room.chooseClass("никой");
    EXPECT_EQ(room.statistics().runs.size(), 0);
    EXPECT_EQ(room.histogramWords(), "Няма завършени изпълнения.");
    EXPECT_EQ(room.question(), 0);
    EXPECT_EQ(room.answerWords(), "Изберете въпрос от таблицата „Въпроси“.");
    EXPECT_EQ(room.questionHtml(), "");
}

TEST_F(ResultsRoomTest, TheChosenQuestionHasTheTextOfTheBankTheDeskKnows) {
    read({folder});
    // The first question at first, and its answers in words.
    EXPECT_EQ(room.question(), 1);
    EXPECT_EQ(room.answerChartTitle(), "Избрани отговори на въпрос 1");
    EXPECT_EQ(room.answerWords(),
              "отговор 1: 2; отговор 2: 2 (верен); отговор 3: 1; отговор 4: 0; без отговор: 0");
    EXPECT_TRUE(room.questionHtml().contains("бюрото познава никоя банка"));

    // A bank of test T told to the session: the text, escaped, and the answers chosen.
    const int& question = count(&ResultsRoom::questionChanged);
    session.addBank(bankOfT());
    EXPECT_EQ(question, 1);
    QString html = room.questionHtml();
    EXPECT_TRUE(html.contains("<p>Въпрос &lt;1&gt;</p>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<li><b>б</b> – верен <i>(избран 2 пъти)</i></li>"));
    EXPECT_FALSE(html.contains("Внимание"));

    // The bank's right answer of question 2 is not the one of the results.
    room.chooseQuestion(2);
    html = room.questionHtml();
    EXPECT_TRUE(html.contains("<b>Внимание:</b> в банката верният отговор е 4, а според "
                              "резултатите – 1."))
        << html.toStdString();
    EXPECT_TRUE(html.contains("– <b>слабо различава</b>"));

    // Narrowed to a day without question 2, the first question is chosen again.
    room.chooseDate(QDate(2030, 1, 1));
    EXPECT_EQ(room.question(), 0);
}

// A bank found beside the results gives the texts and says so; the bank "Настройки" checks
// against stays the one of "Въпроси". The bank being edited there goes before it, as it stands.
TEST_F(ResultsRoomTest, ABankBesideTheResultsGivesTheTextsAndTheEditedOneGoesFirst) {
    const QString before = session.latestBank().codeName;
    room.takeReading(analysis::readResults({folder}), {folder},
                     {SourcedBank{bankOfT(), QStringLiteral("/usb/T")}});
    EXPECT_EQ(session.latestBank().codeName, before);
    QString html = room.questionHtml();
    EXPECT_TRUE(html.contains("<p>Въпрос &lt;1&gt;</p>")) << html.toStdString();
    EXPECT_TRUE(
        html.contains(QStringLiteral("Текстът е от „%1“").arg(QDir::toNativeSeparators("/usb/T"))))
        << html.toStdString();
    EXPECT_EQ(room.questionTexts().value(2).text, "Въпрос <2>");

    TestBank edited = bankOfT();
    edited.Text_wyp[1][1] = QStringLiteral("Поправен въпрос");
    const int& question = count(&ResultsRoom::questionChanged);
    session.setOpenBank(edited);
    EXPECT_EQ(question, 1);
    html = room.questionHtml();
    EXPECT_TRUE(html.contains("<p>Поправен въпрос</p>")) << html.toStdString();
    EXPECT_FALSE(html.contains("Текстът е от")) << html.toStdString();
}

TEST_F(ResultsRoomTest, TheOpenConfigurationsThresholdsAreDrawnForItsTestOnly) {
    read({folder});
    QString source = "x";
    QList<analysis::GradeThreshold> t = room.thresholds(&source);
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].atLeast, 26);
    EXPECT_EQ(t[0].atMost, 50);
    EXPECT_TRUE(source.isEmpty());

    const int& view = count(&ResultsRoom::viewChanged);
    const analysis::ConfiguredGrades grades{
        "T", analysis::thresholdsFromGrades({{50, "Добър (4.00)"}, {85, "Отличен (6.00)"}}),
        "/x/T.CFG"};
    session.setConfiguredGrades(grades);
    session.setConfiguredGrades(grades); // told again as the teacher types: nothing new
    EXPECT_EQ(view, 1);
    t = room.thresholds(&source);
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[1].exact());
    EXPECT_EQ(t[1].atLeast, 85);
    EXPECT_EQ(source, "/x/T.CFG");

    room.chooseTest("U");
    EXPECT_FALSE(room.thresholds(&source).value(0).exact());
    EXPECT_TRUE(source.isEmpty());
}

// The configuration the program read lies beside its results: its grades are known exactly,
// and the room says from which file, until one of the test is opened in "Настройки".
TEST_F(ResultsRoomTest, TheConfigurationBesideTheResultsGivesTheThresholds) {
    read({folder});
    EXPECT_TRUE(room.figuresText().contains("Праговете на оценките не са известни"))
        << room.figuresText().toStdString();
    ConfigSource s;
    s.codeName = "t";
    s.grades = {{40, "Добър (4.00)"}, {80, "Отличен (6.00)"}};
    const QString beside =
        QFileInfo(room.statistics().runs[0].file).absolutePath() + QStringLiteral("/t.CFG");
    QFile f(beside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(writeConfigFile(s).value());
    f.close();

    read({folder});
    QString source;
    const QList<analysis::GradeThreshold> t = room.thresholds(&source);
    EXPECT_EQ(source, beside);
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[0].exact());
    EXPECT_EQ(t[0].atLeast, 40);
    EXPECT_TRUE(room.figuresText().endsWith(
        QStringLiteral("Праговете на оценките са от „%1“.").arg(QDir::toNativeSeparators(beside))))
        << room.figuresText().toStdString();

    // The other test has no configuration beside its results.
    room.chooseTest("U");
    EXPECT_FALSE(room.thresholds(&source).value(0).exact());
    EXPECT_TRUE(source.isEmpty());
}

TEST_F(ResultsRoomTest, TheCsvFilesOfTheRunsShown) {
    read({folder});
    const QString out = dir.filePath("out");
    QDir().mkpath(out);
    EXPECT_EQ(room.existingCsvFiles(out), QStringList());
    ASSERT_EQ(room.writeCsv(out), "");
    const QStringList files = room.csvFiles(out);
    EXPECT_EQ(QFileInfo(files[0]).fileName(), "T-ученици.csv");
    EXPECT_EQ(room.existingCsvFiles(out), QStringList({"T-ученици.csv", "T-въпроси.csv"}));
    QFile runs(files[0]);
    ASSERT_TRUE(runs.open(QIODevice::ReadOnly));
    EXPECT_EQ(runs.readAll().count("\r\n"), 7); // the header and the six runs of T

    const QString why = room.writeCsv(dir.filePath("no/such/folder"));
    EXPECT_TRUE(why.startsWith("CSV файловете не са записани")) << why.toStdString();
}
