// Results files of whole runs: the start record, the summary with its question records, the
// file kept or renewed between runs, and what happens when the file cannot be written.

#include "support/run_harness.h"

#include "results/results_writer.h"
#include "text/cp1251.h"
#include "ui/message_catalogue.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace orvanta;
using orvanta::test::RunHarness;

namespace {

QByteArray lines(std::initializer_list<QString> texts) {
    QByteArray out;
    for (const QString& t : texts)
        out += cp1251::encode(t) + "\r\n";
    return out;
}

// "Изход", confirmed.
void exitRun(RunHarness& s) {
    s.host.answers.push_front(true);
    s.core().mnuKrajtest_Click();
}

const QString kTitleComma =
    QStringLiteral("Име на теста,клас,№ в клас,Име презиме фамилия,№ въпрос,№ въведен отговор,"
                   "валидност_верен,тежест на въпроса,време[s],брой опити,");

} // namespace

TEST(ResultsRun, StartRecordOfTheRegisteredStudent) {
    RunHarness s(test::kTimedRun);
    s.set(Results_Format, 3);
    s.set(Results_File_Number, 7);
    s.set(Supplementary_Help, 1);
    s.host.clock = QDateTime(QDate(2026, 12, 1), QTime(14, 5, 9));
    s.load();
    s.startAs(QStringLiteral("Петров, Иван"), QStringLiteral(" 7"), QStringLiteral("10б"));

    const QString file = QDir(s.testFolder()).filePath("SMALL07.TXT");
    EXPECT_EQ(s.core().resultsPath(), file);
    EXPECT_EQ(s.bytesOf(file),
              QByteArray("\xC8\xEC\xE5 \xED\xE0 \xF2\xE5\xF1\xF2\xE0\t\xEA\xEB\xE0\xF1\t\xB9 \xE2 "
                         "\xEA\xEB\xE0\xF1\t\xC8\xEC\xE5 \xEF\xF0\xE5\xE7\xE8\xEC\xE5 \xF4\xE0\xEC"
                         "\xE8\xEB\xE8\xFF\t\xB9 \xE2\xFA\xEF\xF0\xEE\xF1\t\xB9 \xE2\xFA\xE2\xE5"
                         "\xE4\xE5\xED \xEE\xF2\xE3\xEE\xE2\xEE\xF0\t\xE2\xE0\xEB\xE8\xE4\xED\xEE"
                         "\xF1\xF2_\xE2\xE5\xF0\xE5\xED\t\xF2\xE5\xE6\xE5\xF1\xF2 \xED\xE0 \xE2\xFA"
                         "\xEF\xF0\xEE\xF1\xE0\t\xE2\xF0\xE5\xEC\xE5[s]\t\xE1\xF0\xEE\xE9 \xEE\xEF"
                         "\xE8\xF2\xE8\t\r\n"
                         "SMALL\t10\xE1\t 7\t\xCF\xE5\xF2\xF0\xEE\xE2  \xC8\xE2\xE0\xED\t"
                         " \xC4\xE0\xF2\xE0 \t12-01-2026\t \xD7\xE0\xF1 \t14:05:09\t"
                         " \xC2\xE8\xE4 \xEF\xE5\xF0\xEC\xF3\xF2\xE0\xF6\xE8\xFF \t123\t"
                         " \xC4\xEE\xEF\xFA\xEB\xED\xE8\xF2\xE5\xEB\xED\xE8 \r\n"));
    // The window shows the cleaned name from now on.
    EXPECT_EQ(s.model().Text_Dru(0).text, "Петров  Иван");
}

TEST(ResultsRun, SummaryAndARecordForEveryQuestionShown) {
    RunHarness s(test::kTimedRun);
    s.set(Results_Format, 1);
    s.set(Results_File_Number, 0);
    s.set(Supplementary_Help, 1);
    s.set(Allow_Evaluate, 0); // no grades on demand: the boxes stay hidden
    s.load();
    s.startAs();
    s.tick(5);
    s.answerQuestion(true); // question 1
    s.next();
    s.tick(3); // question 2 shown, never answered
    s.next();
    s.tick(2);
    s.answerQuestion(false); // question 3
    const QString marks3 = s.run().helpMarks[3];
    exitRun(s);
    ASSERT_TRUE(s.core().ended());

    const QString file = QDir(s.testFolder()).filePath("SMALL00.CSV");
    const QByteArray bytes = s.bytesOf(file);
    const qsizetype summary = bytes.indexOf("% ");
    ASSERT_GT(summary, 0);
    // 1 of the 8 weights of the five mandatory questions; no grades configured.
    const QString wrong =
        QString::number(s.run().answerOrder.at(s.run().givenAnswer[3] - 1).digitValue());
    EXPECT_EQ(
        bytes.mid(summary),
        lines({"% успеваемост: , 12%,Словесна оценка ,Слаб (2.00), Въпрос , Отговор , "
               "Валидност ,Тежест , Секунди ,Опити, указания",
               "SMALL,10б, 7,Иван Петров Иванов, 1, 2, 1_ 2, 1, 5, 1,_" + s.run().helpMarks[1],
               "SMALL,10б, 7,Иван Петров Иванов, 2, 0, 0_ 1, 2, 3, 0,_" + s.run().helpMarks[2],
               "SMALL,10б, 7,Иван Петров Иванов, 3, " + wrong + ",-1_ 3, 3, 2, 1,_" + marks3}));
    EXPECT_TRUE(bytes.startsWith(lines({kTitleComma})));
    EXPECT_EQ(bytes.count("\r\n"), 6); // title, start, summary, three records

    // Percentage and grade stand in their boxes, hidden as the settings want.
    EXPECT_EQ(s.model().Text_Dru(2).text, " 12%");
    EXPECT_EQ(s.model().Text_Dru(3).text, "Слаб (2.00)");
    EXPECT_FALSE(s.model().Text_Dru(2).visible);
    // The save bar went through all five questions.
    EXPECT_TRUE(s.model().Shape_Lenta(5).visible);
    EXPECT_EQ(s.core().barGeometry().saveBarSteps, 1); // T = 1: the first step fills it
    EXPECT_EQ(s.model().Shape_Lenta(5).width, 0);
}

TEST(ResultsRun, EarlierRunsAreKeptOnlyWhenTheSettingSaysSo) {
    for (qint16 keep : {0, 1}) {
        RunHarness s(test::kTimedRun);
        s.set(Results_Format, 1);
        s.set(Supplementary_Help, keep);
        QByteArray file;
        for (int run = 0; run < 2; ++run) {
            s.load();
            s.startAs();
            s.answerQuestion(true);
            exitRun(s);
            file = s.bytesOf(s.core().resultsPath());
        }
        const QList<QByteArray> rows = file.split('\n');
        QByteArray kinds; // t title, s start, % summary, r question record
        for (const QByteArray& row : rows) {
            if (row.isEmpty())
                continue;
            kinds += row.startsWith(cp1251::encode(QStringLiteral("Име")))    ? 't'
                     : row.startsWith("% ")                                   ? '%'
                     : row.contains(cp1251::encode(QStringLiteral(" Дата "))) ? 's'
                                                                              : 'r';
        }
        EXPECT_EQ(kinds, keep ? "ts%rs%r" : "t%r") << keep;
    }
}

TEST(ResultsRun, NothingIsWrittenWithoutAFormatOrBeforeTheFirstQuestion) {
    RunHarness off(test::kTimedRun);
    off.load();
    off.startAs();
    off.answerQuestion(true);
    exitRun(off);
    EXPECT_TRUE(off.core().ended());
    EXPECT_EQ(QDir(off.testFolder()).entryList({"SMALL*.TXT", "SMALL*.CSV"}).size(), 0);

    RunHarness early(test::kTimedRun);
    early.set(Results_Format, 1);
    early.load();
    exitRun(early);
    EXPECT_TRUE(early.core().ended());
    EXPECT_EQ(QDir(early.testFolder()).entryList({"SMALL*.CSV"}).size(), 0);
}

TEST(ResultsRun, AFolderGoneDuringTheRunIsMadeAgain) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows keeps a folder whose file a program holds open: the run marker "
                    "keeps TEST from going while the test runs";
#endif
    RunHarness s(test::kTimedRun);
    s.set(Results_Format, 1);
    s.load();
    s.startAs();
    s.answerQuestion(true);
    ASSERT_TRUE(QDir(s.testFolder()).removeRecursively());
    exitRun(s);
    EXPECT_TRUE(s.bytesOf(s.core().resultsPath()).contains("% "));
    EXPECT_EQ(s.host.shown.size(), 1); // only the confirmation of the end
}

namespace {

// A run whose results file turns into something that cannot be written just before the end.
struct Blocked : RunHarness {
    Blocked() : RunHarness(test::kTimedRun) {
        set(Results_Format, 3);
        set(Supplementary_Help, 1);
        load();
        startAs();
        answerQuestion(true);
        path = core().resultsPath();
        QFile::remove(path);
        QDir().mkpath(path); // a folder where the file should be
    }
    void unblock() const { QDir(path).removeRecursively(); }
    QString path;
};

} // namespace

TEST(ResultsRun, UnwritableResultsAskAgainThenGoToTheFallbackFolder) {
    Blocked s;
    s.host.answers = {true, true, false}; // end; try again; give up on the results folder
    s.core().mnuKrajtest_Click();
    ASSERT_EQ(s.host.shown.size(), 4);
    for (int i : {1, 2}) {
        EXPECT_EQ(s.host.shown[i].style, StyleYesNo);
        EXPECT_TRUE(s.host.shown[i].text.contains(QDir::toNativeSeparators(s.path)));
        EXPECT_TRUE(s.host.shown[i].text.contains("не може да бъде отворен"));
        EXPECT_TRUE(s.host.shown[i].text.endsWith("Да опитам ли отново?"));
    }
    const QString fallback = QDir(s.fallbackFolder()).filePath("SMALL00.TXT");
    EXPECT_EQ(s.host.shown[3].style, StyleOk);
    EXPECT_TRUE(s.host.shown[3].text.contains(QDir::toNativeSeparators(fallback)));
    const QByteArray saved = s.bytesOf(fallback);
    EXPECT_TRUE(saved.startsWith(cp1251::encode(QStringLiteral("Име на теста\t"))));
    EXPECT_TRUE(saved.contains("% "));
    EXPECT_TRUE(saved.contains("SMALL\t10\xE1\t 7"));
    EXPECT_TRUE(s.core().ended());
}

TEST(ResultsRun, TryingAgainSucceedsOnceTheFileIsFree) {
    Blocked s;
    s.host.answers = {true, true};
    // The teacher frees the file while the prompt is open.
    s.host.duringMessage = [&] { s.host.duringMessage = [&] { s.unblock(); }; };
    s.core().mnuKrajtest_Click();
    EXPECT_EQ(s.host.shown.size(), 2);
    EXPECT_TRUE(s.bytesOf(s.path).contains("% "));
    EXPECT_FALSE(QFile::exists(QDir(s.fallbackFolder()).filePath("SMALL00.TXT")));
}

TEST(ResultsRun, WhenNeitherPlaceTakesTheResultsTheStudentIsTold) {
    Blocked s;
    QFile blocker(s.fallbackFolder()); // a file where the fallback folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    s.host.answers = {true, false, false};
    s.core().mnuKrajtest_Click();
    ASSERT_EQ(s.host.shown.size(), 3);
    const QString last = s.host.shown[2].text;
    EXPECT_TRUE(last.contains(QDir::toNativeSeparators(s.path)));
    EXPECT_TRUE(last.contains(QDir::toNativeSeparators(s.fallbackFolder())));
    EXPECT_TRUE(last.contains("Повикайте учителя"));
    EXPECT_TRUE(s.core().ended());
}

TEST(ResultsRun, TicksUnderTheResultsPromptDoNothing) {
    Blocked s;
    s.host.answers = {true, true, false};
    const qint32 seconds = s.core().runSeconds();
    s.host.duringMessage = [&] {
        s.host.duringMessage = [&] { s.tick(500); }; // inside the first retry prompt
    };
    s.core().mnuKrajtest_Click();
    EXPECT_EQ(s.core().runSeconds(), seconds);
    EXPECT_FALSE(s.model().Timer1.enabled);
    EXPECT_EQ(s.host.shown.size(), 4); // end, retry, retry, fallback notice: no time-out prompts
}

TEST(ResultsRun, AStartRecordThatCannotBeWrittenAsksAndTheClockWaitsForTheFirstQuestion) {
    RunHarness s(test::kTimedRun);
    s.set(Results_Format, 1);
    s.set(Question_Minutes, 1);
    s.load();
    const QString path = QDir(s.testFolder()).filePath("SMALL00.CSV");
    QDir().mkpath(path);
    s.host.answers = {false}; // do not try again: straight to the fallback folder
    s.host.duringMessage = [&] { s.tick(200); };
    s.startAs();
    ASSERT_EQ(s.host.shown.size(), 2); // the question, then where the record went
    EXPECT_TRUE(s.host.shown[0].text.contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(s.host.shown[1].text.contains(QDir::toNativeSeparators(s.fallbackFolder())));
    EXPECT_TRUE(s.bytesOf(QDir(s.fallbackFolder()).filePath("SMALL00.CSV"))
                    .contains(cp1251::encode(QStringLiteral(" Дата "))));
    // No time-out prompt came from the ticks under the question; the run starts at position 1.
    EXPECT_EQ(s.run().position, 1);
    EXPECT_EQ(s.core().runSeconds(), 200);
    EXPECT_FALSE(s.core().ended());
}

// ---- Waiting for a results file another program holds ------------------------------------

namespace {

// Another program that holds the lock of a results file until it is let go.
struct Holder {
    QProcess process;
    explicit Holder(const QString& resultsFile) {
        process.start(QStringLiteral(ORVANTA_BIN_DIR "/orvanta-results-kill-probe"),
                      {QStringLiteral("--hold"), resultsFile});
        process.waitForReadyRead(10000);
        held = process.readAll().startsWith("HELD");
    }
    ~Holder() {
        process.closeWriteChannel();
        if (!process.waitForFinished(5000))
            process.kill();
    }
    bool held = false;
};

} // namespace

// While another program holds the results file, the window is never held up for more than a
// short slice at a time: between slices it paints and its clock ticks, it shows that it is
// saving, and within seconds the student is asked whether to try again.
TEST(ResultsRun, AHeldResultsFileKeepsTheWindowGoingAndAsksWithinSeconds) {
    RunHarness s(test::kTimedRun);
    s.set(Results_Format, 1);
    s.load();
    const QString file = QDir(s.testFolder()).filePath("SMALL00.CSV");
    Holder other(file);
    ASSERT_TRUE(other.held);

    // The time between the end of one pause and the start of the next is time the window
    // cannot paint.
    QElapsedTimer clock;
    qint64 pauseEnds = -1;
    qint64 longestBlock = 0;
    qint64 pausedBefore = 0;
    int noticeShown = 0;
    s.host.duringPause = [&] {
        const qint64 now = clock.elapsed();
        if (pauseEnds >= 0)
            longestBlock = std::max(longestBlock, now - pauseEnds);
        pauseEnds = now + (s.host.pausedMs - pausedBefore);
        pausedBefore = s.host.pausedMs;
        s.tick(); // the clock goes on, with no question yet to time
        noticeShown += s.model().Text_Dru(4).visible &&
                       s.model().Text_Dru(4).text == QStringLiteral("Записване…");
    };
    qint64 askedAfter = -1;
    s.host.duringMessage = [&] { askedAfter = clock.elapsed(); };
    s.host.answers = {false}; // no retry: straight to the fallback folder
    const int renders = s.host.renderCount;
    clock.start();
    s.startAs();

    std::printf("results file held by another program: asked to retry after %lld ms, the "
                "window held up %lld ms at most between pauses, %d pauses\n",
                askedAfter, longestBlock, s.host.pauseCount);
    ASSERT_GE(askedAfter, 0);
    EXPECT_LT(askedAfter, 10000) << "not the 20 s of a frozen window";
    const int waitMs = s.core().resultsWriter().lockTimeoutMs;
    const int sliceMs = s.core().resultsWriter().waitSliceMs;
    EXPECT_LE(s.host.pausedMs, waitMs);
    EXPECT_GE(s.host.pauseCount, waitMs / sliceMs / 2);
    EXPECT_EQ(noticeShown, s.host.pauseCount);
    EXPECT_GT(s.host.renderCount, renders);
    EXPECT_EQ(s.core().runSeconds(), s.host.pauseCount);
    // The retry question named the file and the reason; the notice is gone again.
    ASSERT_GE(s.host.shown.size(), 1);
    EXPECT_TRUE(s.host.shown[0].text.contains(QDir::toNativeSeparators(file)));
    EXPECT_TRUE(s.host.shown[0].text.contains(QStringLiteral("друга програма")));
    EXPECT_FALSE(s.model().Text_Dru(4).visible);
    EXPECT_NE(s.model().Text_Dru(4).text, QStringLiteral("Записване…"));
    EXPECT_EQ(s.run().position, 1);
}

// The window closed while the start record waits: the program ends and the waiting write
// unwinds without writing or moving the run on.
TEST(ResultsRun, TheProgramEndedDuringTheWaitLeavesTheWriteCleanly) {
    RunHarness s(test::kTimedRun);
    s.set(Results_Format, 1);
    s.load();
    const QString file = QDir(s.testFolder()).filePath("SMALL00.CSV");
    QLockFile other(ResultsWriter::lockPathFor(file));
    ASSERT_TRUE(other.tryLock(0));
    s.host.duringPause = [&] {
        s.host.duringPause = nullptr;
        s.core().Form_QueryUnload();
    };
    s.startAs();
    EXPECT_TRUE(s.core().ended());
    EXPECT_EQ(s.host.endCount, 1);
    EXPECT_EQ(s.host.pauseCount, 1);
    EXPECT_TRUE(s.host.shown.isEmpty());
    EXPECT_EQ(s.run().position, 0);
    EXPECT_FALSE(QFile::exists(file));
}

// While the summary waits for the file, the clock, "Изход" and the buttons do nothing: the
// summary is written once, when the file is free, and the program ends then.
TEST(ResultsRun, NothingStartsASecondWriteWhileOneWaits) {
    RunHarness s(test::kTimedRun);
    s.set(Results_Format, 1);
    s.set(Test_Minutes, 1);
    s.load();
    s.startAs();
    s.answerQuestion(true);
    const QString file = s.core().resultsPath();
    auto other = std::make_unique<QLockFile>(ResultsWriter::lockPathFor(file));
    ASSERT_TRUE(other->tryLock(0));
    s.host.duringPause = [&] {
        if (s.host.pauseCount == 1) {
            s.tick(120); // past the test's time
            s.core().mnuKrajtest_Click();
            s.core().Form_QueryUnload();
            s.core().cmdTest_Click(4);
        } else if (s.host.pauseCount == 3) {
            other.reset(); // the other program lets go
        }
    };
    s.host.answers = {true};
    s.core().mnuKrajtest_Click();
    EXPECT_TRUE(s.core().ended());
    EXPECT_EQ(s.host.endCount, 1);
    EXPECT_EQ(s.host.shown.size(), 1); // only the confirmation of the end
    EXPECT_EQ(s.host.pauseCount, 3);
    EXPECT_EQ(s.bytesOf(file).count("% "), 1);
    EXPECT_EQ(s.run().position, 1);
}
