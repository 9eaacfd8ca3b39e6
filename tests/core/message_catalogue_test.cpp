#include "bank/bank_loader.h"
#include "form/main_form.h"
#include "support/fake_host.h"
#include "support/run_harness.h"
#include "ui/message_catalogue.h"

#include <gtest/gtest.h>

using namespace orvanta;

TEST(MessageCatalogue, TextsAreExactPieceByPiece) {
    MessageContext ctx;
    ctx.configPath = "\\TEST\\KORVEL.CFG";
    ctx.testFolder = "C:\\TEST";
    ctx.codeName = "KORVEL";
    ctx.mandatoryCount = 12;

    EXPECT_EQ(messageFor(1, ctx).text, "1\r\nЛипсва конфигурационният файл  \\TEST\\KORVEL.CFG\r\n"
                                       "Моля, копирайте изпълнимия и конфигурационния файл\r\n"
                                       "в основната директория C:\\TEST ");
    EXPECT_EQ(messageFor(1, ctx).style, 272);
    EXPECT_EQ(messageFor(10, ctx).text, "Opitwate se neregllamentirano da\r\n"
                                        "startirate powtorno syshiq test!\r\n"
                                        "Опитвате се нерегламентирано да \r\n"
                                        "стартирате повторно същия тест!!");
    EXPECT_EQ(messageFor(10, ctx).style, 16);
    EXPECT_EQ(messageFor(25, ctx).text, "Трябва да сте отговорили на задължителния\r\n"
                                        "брой въпроси от теста. В случая те са 12");
    EXPECT_EQ(messageFor(54, ctx).text,
              "54\r\nМоля, възстановете оригиналния конфигурационен файл\r\n"
              "KORVEL.CFG и едва след това стартирайте теста");
    EXPECT_EQ(messageFor(58, ctx).text,
              "58\r\nМоля, актуализирайте инсталацията на конфигурационен файл\r\n"
              "KORVEL.CFG и съответстващият му изпълним файл. Различни версии.");
    EXPECT_TRUE(messageFor(26, ctx).text.contains("бутон ''Обясни''\r\n"));
    EXPECT_TRUE(messageFor(22, ctx).text.endsWith("\r\n    Желаете ли подобна помощ?"));
}

TEST(MessageCatalogue, StylesByCode) {
    const MessageContext ctx;
    struct Case {
        int code;
        int style;
    } cases[] = {{1, 272}, {2, 260},  {4, 256},  {8, 260},  {10, 16},  {18, 260},
                 {20, 16}, {22, 260}, {23, 256}, {24, 256}, {25, 256}, {26, 260},
                 {54, 16}, {58, 16},  {5, 0},    {0, 0},    {255, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(messageFor(quint8(c.code), ctx).style, c.style) << c.code;
        EXPECT_FALSE(messageFor(quint8(c.code), ctx).text.endsWith("\r\n")) << c.code;
    }
    EXPECT_TRUE(messageFor(5, ctx).text.isEmpty());
}

namespace {

bool ask(test::FakeHost& host, quint8 code) {
    const MessageText m = messageFor(code, MessageContext());
    return askYes(host, m.text, m.style);
}

} // namespace

TEST(MessageBox, AnswersAreYesOnlyForYes) {
    test::FakeHost host;
    host.answers = {true, false, true};
    EXPECT_TRUE(ask(host, 2));
    EXPECT_FALSE(ask(host, 2));
    EXPECT_FALSE(ask(host, 23)); // an OK box never says Yes
    EXPECT_FALSE(ask(host, 5));
    ASSERT_EQ(host.shown.size(), 4);
    EXPECT_EQ(host.shown[3].text, "");
    EXPECT_EQ(host.shown[3].style, 0);
    EXPECT_GE(host.renderCount, 4); // the window is drawn before each box covers it
}

TEST(MessageBox, AnEndByAMessageStopsEverythingAfterIt) {
    TestBank bank = loadBank(QStringLiteral(ORVANTA_FIXTURES_DIR "/small")).bank;
    test::FakeHost host;
    Test_Nach core{bank, host, QStringLiteral("/nonexistent")};
    core.Form_Load(); // no configuration: its message, then the end
    EXPECT_TRUE(core.ended());
    EXPECT_EQ(host.endCount, 1);
    // Nothing of the window acts any more, not even a message box.
    core.mnuKrajtest_Click();
    core.cmdTest_Click(0);
    EXPECT_EQ(host.shown.size(), 1);
}

TEST(MessageBox, AnEndInsideAPromptUnwindsTheWaitingCaller) {
    // Runs accumulate in the results file, so a second summary would stay there.
    test::RunHarness h({{Results_Format, 1}, {Supplementary_Help, 1}});
    h.start();
    // The clock ticks while a box is open; here the session ends inside the exit prompt, which
    // is answered Yes only afterwards.
    h.host.duringMessage = [&] { h.core().Session_End(); };
    h.answer({true});
    h.core().mnuKrajtest_Click();
    EXPECT_TRUE(h.ended());
    EXPECT_EQ(h.host.endCount, 1);
    EXPECT_EQ(h.messages(), QVector<int>({2}));
    // The session end wrote the summary; the exit that waited on the box wrote nothing more.
    EXPECT_EQ(h.bytesOf(h.resultsFile()).count("% "), 1);
}
