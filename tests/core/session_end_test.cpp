// The end of the desktop session while the program runs: before the test it ends as any orderly
// end does, during the test it writes what "Изход" writes and leaves the run marker empty, and
// it does so under whatever prompt or menu is open, without asking anybody anything.

#include "support/run_harness.h"

#include "text/cp1251.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace orvanta;
using orvanta::test::RunHarness;

namespace {

// Two questions in, the second one on screen and unanswered.
void twoQuestionsIn(RunHarness& s) {
    s.set(Results_Format, 1);
    s.set(Supplementary_Help, 1);
    s.set(Colour_Menu, 1);
    s.load();
    s.startAs();
    s.tick(4);
    s.answerQuestion(true);
    s.next();
    s.tick(2);
}

qint64 markerSize(RunHarness& s) {
    const QFileInfo marker(s.core().runMarkerPath());
    return marker.exists() ? marker.size() : -1;
}

// The results file of the same run ended by "Изход": what a session end must write.
QByteArray resultsAfterExit() {
    RunHarness s(test::kTimedRun);
    twoQuestionsIn(s);
    s.host.answers = {true};
    s.core().mnuKrajtest_Click();
    EXPECT_TRUE(s.core().ended());
    EXPECT_EQ(markerSize(s), -1); // "Изход" removes the marker
    return s.bytesOf(s.core().resultsPath());
}

} // namespace

TEST(SessionEnd, BeforeTheFirstQuestionTheMarkerIsClosedInOrder) {
    RunHarness s(test::kTimedRun);
    s.set(Results_Format, 1);
    s.load();
    s.core().Text_Dru_Change(0, QStringLiteral("Иван")); // typing has begun, nothing started
    s.core().Session_End();

    EXPECT_TRUE(s.core().ended());
    EXPECT_EQ(s.host.endCount, 1);
    EXPECT_TRUE(s.host.shown.isEmpty());
    EXPECT_EQ(s.bytesOf(s.core().runMarkerPath()), " \r\n");
    EXPECT_TRUE(QDir(s.testFolder()).entryList({"SMALL*.CSV"}).isEmpty());
    // The next start goes on.
    s.load();
    EXPECT_FALSE(s.core().ended());
}

TEST(SessionEnd, DuringTheTestTheResultsAreThoseOfExitAndTheMarkerStaysEmpty) {
    const QByteArray expected = resultsAfterExit();
    ASSERT_TRUE(expected.contains("% "));

    RunHarness s(test::kTimedRun);
    twoQuestionsIn(s);
    s.core().Session_End();
    EXPECT_TRUE(s.core().ended());
    EXPECT_TRUE(s.host.shown.isEmpty());
    EXPECT_EQ(s.bytesOf(s.core().resultsPath()), expected);
    EXPECT_EQ(markerSize(s), 0);

    // A second notice of the same end changes nothing.
    s.core().Session_End();
    EXPECT_EQ(s.host.endCount, 1);
    EXPECT_EQ(s.bytesOf(s.core().resultsPath()), expected);
    EXPECT_EQ(markerSize(s), 0);
}

TEST(SessionEnd, UnderAnOpenPromptOrMenuTheRunEndsOnceAndThePromptActsNoMore) {
    const QByteArray expected = resultsAfterExit();
    struct Case {
        const char* what;
        std::function<void(RunHarness&, std::function<void()>)> open;
    };
    const Case cases[] = {
        {"the confirmation of \"Изход\"",
         [](RunHarness& s, std::function<void()> end) {
             s.host.answers = {true}; // the Yes the student never gets to give
             s.host.duringMessage = std::move(end);
             s.core().mnuKrajtest_Click();
         }},
        {"the message of \"Обясни\" without an answer",
         [](RunHarness& s, std::function<void()> end) {
             s.host.duringMessage = std::move(end);
             s.core().cmdTest_Click(2);
         }},
        {"the help menu",
         [](RunHarness& s, std::function<void()> end) {
             s.host.duringPopup = std::move(end);
             s.core().cmdTest_Click(0);
         }},
        {"the colour and font dialog",
         [](RunHarness& s, std::function<void()> end) {
             s.host.colourFontDialog = [end](Cwiat&) { end(); };
             s.core().mnu_cwiat_fint_Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunHarness s(test::kTimedRun);
        twoQuestionsIn(s);
        const qsizetype shownBefore = s.host.shown.size();
        c.open(s, [&s] { s.core().Session_End(); });

        EXPECT_TRUE(s.core().ended());
        EXPECT_EQ(s.host.endCount, 1);
        EXPECT_LE(s.host.shown.size(), shownBefore + 1); // only the prompt that was open
        EXPECT_EQ(s.bytesOf(s.core().resultsPath()), expected);
        EXPECT_EQ(markerSize(s), 0);
    }
}

namespace {

// The results file turns into a folder, so that it cannot be written.
void blockResults(RunHarness& s) {
    const QString path = QDir(s.testFolder()).filePath(QStringLiteral("SMALL00.CSV"));
    QFile::remove(path);
    QDir().mkpath(path);
}

QString fallbackFile(RunHarness& s) {
    return QDir(s.fallbackFolder()).filePath(QStringLiteral("SMALL00.CSV"));
}

} // namespace

TEST(SessionEnd, UnwritableResultsGoToTheFallbackFolderWithoutABox) {
    RunHarness s(test::kTimedRun);
    twoQuestionsIn(s);
    blockResults(s);
    s.core().Session_End();

    EXPECT_TRUE(s.host.shown.isEmpty());
    const QByteArray saved = s.bytesOf(fallbackFile(s));
    EXPECT_TRUE(saved.startsWith(cp1251::encode(QStringLiteral("Име на теста,"))));
    EXPECT_EQ(saved.count("% "), 1);
    EXPECT_EQ(saved.count("\r\n"), 4); // title, summary, two question records
    EXPECT_EQ(markerSize(s), 0);
}

TEST(SessionEnd, UnderTheRetryPromptTheWaitingResultsArePlacedOnce) {
    // At the end of the run: "Изход", then the question whether to try again.
    RunHarness atEnd(test::kTimedRun);
    twoQuestionsIn(atEnd);
    blockResults(atEnd);
    atEnd.host.answers = {true};
    atEnd.host.duringMessage = [&] {
        atEnd.host.duringMessage = [&] { atEnd.core().Session_End(); };
    };
    atEnd.core().mnuKrajtest_Click();
    EXPECT_TRUE(atEnd.core().ended());
    EXPECT_EQ(atEnd.host.shown.size(), 2); // the confirmation, the retry question: no more
    const QByteArray saved = atEnd.bytesOf(fallbackFile(atEnd));
    EXPECT_EQ(saved.count("% "), 1);
    EXPECT_EQ(saved.count("\r\n"), 4);

    // At the start: the start record waits; no question was shown, so the end is orderly.
    RunHarness atStart(test::kTimedRun);
    atStart.set(Results_Format, 1);
    atStart.load();
    blockResults(atStart);
    atStart.host.duringMessage = [&] { atStart.core().Session_End(); };
    atStart.startAs();
    EXPECT_TRUE(atStart.core().ended());
    EXPECT_EQ(atStart.host.shown.size(), 1);
    EXPECT_EQ(
        atStart.bytesOf(fallbackFile(atStart)).count(cp1251::encode(QStringLiteral(" Дата "))), 1);
    EXPECT_EQ(atStart.bytesOf(atStart.core().runMarkerPath()), " \r\n");
}

TEST(SessionEnd, AnEndAlreadyUnderWayFinishesInOrder) {
    // The time is up and the results cannot be written; the session ends under the retry
    // prompt. The run has ended by itself, so the marker gets its content.
    RunHarness s(test::kTimedRun);
    s.set(Results_Format, 1);
    s.set(Test_Minutes, 1);
    s.load();
    s.startAs();
    s.answerQuestion(true);
    blockResults(s);
    s.host.duringMessage = [&] { s.core().Session_End(); };
    s.tick(61);
    EXPECT_TRUE(s.core().ended());
    EXPECT_EQ(s.host.shown.size(), 1);
    EXPECT_EQ(s.bytesOf(fallbackFile(s)).count("% "), 1);
    EXPECT_EQ(s.bytesOf(s.core().runMarkerPath()), " \r\n");
}
