#include "bank/bank_loader.h"
#include "form/main_form.h"
#include "support/fake_host.h"
#include "ui/message_catalogue.h"

#include <gtest/gtest.h>

using namespace orvanta;

TEST(MessageCatalogue, TextsAreExactPieceByPiece) {
    MessageContext ctx;
    ctx.configPath = "\\TEST\\KORVEL.CFG";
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

struct CoreFixture : ::testing::Test {
    TestBank bank = loadBank(QStringLiteral(ORVANTA_FIXTURES_DIR "/small")).bank;
    test::FakeHost host;
    Test_Nach core{bank, host, QStringLiteral("/nonexistent")};
};

} // namespace

TEST_F(CoreFixture, AnswersAreYesOnlyForYes) {
    host.answers = {true, false, true};
    EXPECT_EQ(core.Greska_Otgowor1(2), "Yes");
    EXPECT_EQ(core.Greska_Otgowor1(2), "No");
    EXPECT_EQ(core.Greska_Otgowor1(23), "No"); // an OK box never says Yes
    EXPECT_EQ(core.Greska_Otgowor1(5), "No");
    ASSERT_EQ(host.shown.size(), 4);
    EXPECT_EQ(host.shown[3].text, "");
    EXPECT_EQ(host.shown[3].style, 0);
    EXPECT_GE(host.renderCount, 4); // the window is drawn before each box covers it
}

TEST_F(CoreFixture, MessageAndEndStopsEverythingAfterIt) {
    EXPECT_THROW(core.Message_And_End(10), ProgramEnded);
    EXPECT_TRUE(core.ended());
    EXPECT_EQ(host.endCount, 1);
    // Nothing of the window acts any more, not even a message box.
    EXPECT_THROW(core.Greska_Otgowor1(2), ProgramEnded);
    EXPECT_EQ(host.shown.size(), 1);
}

TEST_F(CoreFixture, AnEndInsideAPromptUnwindsTheWaitingCaller) {
    // The clock ticks while a box is open; here a tick ends the program from inside it.
    host.duringMessage = [&] {
        try {
            core.Message_And_End(10);
        } catch (const ProgramEnded&) {
        }
    };
    host.answers = {true};
    EXPECT_THROW(core.Greska_Otgowor1(2), ProgramEnded);
    EXPECT_EQ(host.endCount, 1);
}
