// Colours and fonts of the main window: the appearance list filled from the design, applied to
// the window, and changed through the colour and font dialog.

#include "bank/bank_loader.h"
#include "form/main_form.h"
#include "support/run_harness.h"
#include "ui/appearance.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// What the appearance list may change on the window, for before/after comparisons.
struct Look {
    QVector<ColourValue> colours;
    QVector<FontSpec> fonts;
    bool operator==(const Look&) const = default;
};

Look lookOf(const WindowModel& m) {
    Look l;
    l.colours << m.backColour << m.control(Role::AnswerFrame).backColour
              << m.control(Role::PicturePanel).backColour;
    for (int i = 0; i <= 7; ++i) {
        l.colours << m.Text_otg(i).backColour << m.Text_otg(i).foreColour;
        l.fonts << m.Text_otg(i).font;
    }
    for (int j = 0; j <= 5; ++j)
        l.colours << m.cmdTest(j).backColour;
    return l;
}

struct AppearanceFixture : ::testing::Test {
    test::RunHarness h{test::SettingList{{Colour_Menu, 1}}};
    TestBank& bank = h.bank;
    test::FakeHost& host = h.host;

    // The start-up, which builds the list and applies it.
    void startUp() { h.load(); }
    Test_Nach& core() { return h.core(); }
};

} // namespace

TEST(AppearanceList, DesignColoursFillRowsThreeToEighteenWithTheirParts) {
    TestBank bank;
    bank.List_font = QStringList(19, QStringLiteral("x"));
    WindowModel m = WindowModel::design();
    captureDesignColours(m, bank);
    const QStringList expected = {"8421504", "128", "128", "128", "13158600", "200", "200", "200",
                                  "0",       "0",   "0",   "0",   "13290186", "202", "202", "202"};
    EXPECT_EQ(bank.List_font.mid(3, 16), expected);
    EXPECT_EQ(bank.List_font.mid(0, 3), QStringList({"x", "x", "x"}));

    // A system colour is written as its negative value, its parts being the bytes of its code.
    m.cmdTest(0).backColour = kSysButtonFace;
    captureDesignColours(m, bank);
    EXPECT_EQ(bank.List_font.mid(15, 4), QStringList({"-2147483633", "15", "0", "0"}));
    applyAppearance(bank, m);
    EXPECT_EQ(m.cmdTest(5).backColour, kSysButtonFace);
}

TEST(AppearanceList, RowsReachEveryTargetAndNothingElse) {
    TestBank bank;
    bank.List_font = {"0", "",         "9.75", "255", "", "",      "", "65280", "", "",
                      "",  "16711680", "",     "",    "", "32768", "", "",      ""};
    WindowModel m = WindowModel::design();
    m.Text_otg(6).visible = false; // hidden answer boxes match once they are shown
    const WindowModel before = m;
    applyAppearance(bank, m);

    EXPECT_EQ(m.backColour, 255);
    EXPECT_EQ(m.control(Role::AnswerFrame).backColour, 255);
    EXPECT_EQ(m.control(Role::PicturePanel).backColour, 255);
    for (int i = 0; i <= 7; ++i) {
        const Control& box = m.Text_otg(i);
        EXPECT_EQ(box.backColour, 65280) << i;
        EXPECT_EQ(box.foreColour, 16711680) << i;
        EXPECT_FLOAT_EQ(box.font.size, 9.75f) << i;
        // An empty row 1 keeps the design font, its bold and italic too.
        EXPECT_EQ(box.font.name, before.Text_otg(i).font.name) << i;
        EXPECT_EQ(box.font.bold, i == 0) << i;
        EXPECT_EQ(box.font.italic, i == 7) << i;
    }
    for (int j = 0; j <= 5; ++j)
        EXPECT_EQ(m.cmdTest(j).backColour, 32768) << j;
    // Controls outside the list's reach keep their design colours and fonts.
    for (const char* name : {"Otgowor", "Label1", "Text_Dru"}) {
        for (const Control& c : m.controls) {
            if (c.name == QLatin1String(name)) {
                EXPECT_EQ(c.backColour, before.control(c.role).backColour) << c.key().toStdString();
                EXPECT_EQ(c.font, before.control(c.role).font) << c.key().toStdString();
            }
        }
    }

    bank.List_font[1] = "Liberation Sans";
    applyAppearance(bank, m);
    EXPECT_EQ(m.Text_otg(3).font.name, "Liberation Sans");
    EXPECT_EQ(m.Text_otg(7).font.name, "Liberation Sans");
    EXPECT_EQ(m.Text_Dru(0).font.name, before.Text_Dru(0).font.name);
}

TEST_F(AppearanceFixture, StartUpListsEveryFontAfterTheSettingsAndKeepsTheDesignLook) {
    host.fonts = {"Liberation Serif", "Liberation Sans", "DejaVu Sans"};
    WindowModel before = WindowModel::design();
    const Look design = lookOf(before);
    startUp();
    ASSERT_EQ(bank.appearanceRowCount(), 22);
    EXPECT_EQ(bank.List_font.mid(19), host.fonts);
    EXPECT_EQ(bank.appearanceRow(3), "8421504");
    EXPECT_EQ(lookOf(core().model()), design);
    EXPECT_EQ(core().cwiat().fontNames, host.fonts);
    EXPECT_TRUE(core().cwiat().loaded());
    // The reveal effect count comes with the window.
    EXPECT_EQ(core().pictures().effectCount, 66);
}

TEST_F(AppearanceFixture, CancelledDialogChangesNothing) {
    startUp();
    const QStringList rows = bank.List_font;
    const Look look = lookOf(core().model());
    host.colourFontDialog = [](Cwiat& d) {
        d.Option1_Click(2);
        d.Slider1_Scroll(0, 255);
        d.List_font_Click(1, 6);
        d.mnu_Otkaz_Click();
    };
    core().mnu_cwiat_fint_Click();
    EXPECT_EQ(host.colourFontDialogCount, 1);
    EXPECT_EQ(bank.List_font, rows);
    EXPECT_EQ(lookOf(core().model()), look);

    // Closed by its frame without a menu: the same.
    host.colourFontDialog = [](Cwiat& d) { d.Slider1_Scroll(2, 7); };
    core().mnu_cwiat_fint_Click();
    EXPECT_EQ(bank.List_font, rows);
    EXPECT_EQ(lookOf(core().model()), look);
}

TEST_F(AppearanceFixture, RedTextSavedReachesEveryBox) {
    startUp();
    host.colourFontDialog = [](Cwiat& d) {
        d.Option1_Click(2); // text colour, black: green and blue are 0
        d.Slider1_Scroll(0, 255);
        d.mnu_zapis_Click();
    };
    core().mnu_cwiat_fint_Click();
    EXPECT_EQ(bank.List_font.mid(11, 4), QStringList({"255", "255", "0", "0"}));
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(core().model().Text_otg(i).foreColour, 255) << i;
    EXPECT_EQ(core().model().Text_otg(0).backColour, 13158600);
}

TEST_F(AppearanceFixture, SavingUntouchedRewritesTheSameSettingsAndTheDialogFont) {
    struct Case {
        QStringList fonts;
        QString row1;
        QString boxFont;
    } cases[] = {
        // The dialog's own font is listed: the boxes take it.
        {{"Liberation Serif", "Times New Roman"}, "Times New Roman", "Times New Roman"},
        // Not listed: row 1 stays empty and the boxes keep their design font.
        {{"Liberation Serif", "Liberation Sans"}, "", "Times New Roman"},
    };
    for (const Case& c : cases) {
        test::RunHarness r({{Colour_Menu, 1}});
        r.host.fonts = c.fonts;
        Test_Nach& t = r.load();
        const QStringList rows = r.bank.List_font;
        r.host.colourFontDialog = [](Cwiat& d) { d.mnu_zapis_Click(); };
        t.mnu_cwiat_fint_Click();
        EXPECT_EQ(r.bank.appearanceRow(0), "0");
        EXPECT_EQ(r.bank.appearanceRow(1), c.row1);
        EXPECT_EQ(r.bank.List_font.mid(2), rows.mid(2));
        EXPECT_EQ(t.model().Text_otg(4).font.name, c.boxFont);
    }
}

TEST_F(AppearanceFixture, EachOpeningStartsFromTheCurrentList) {
    startUp();
    // Moved but cancelled: the next opening shows the list, not the abandoned sliders.
    host.colourFontDialog = [](Cwiat& d) {
        d.Slider1_Scroll(1, 3);
        d.mnu_Otkaz_Click();
    };
    core().mnu_cwiat_fint_Click();
    std::array<int, 3> seen{};
    host.colourFontDialog = [&](Cwiat& d) {
        seen = d.sliders;
        d.Option1_Click(3);
        d.Slider1_Scroll(2, 100);
        d.mnu_zapis_Click();
    };
    core().mnu_cwiat_fint_Click();
    EXPECT_EQ(seen, (std::array<int, 3>{128, 128, 128}));
    host.colourFontDialog = [&](Cwiat& d) {
        d.Option1_Click(3);
        seen = d.sliders;
    };
    core().mnu_cwiat_fint_Click();
    EXPECT_EQ(seen, (std::array<int, 3>{202, 202, 100}));
    EXPECT_EQ(core().model().cmdTest(2).backColour, 202 + 256 * 202 + 65536 * 100);
}

TEST_F(AppearanceFixture, ProgramEndedWhileTheDialogIsOpenTouchesNothingAfterwards) {
    startUp();
    host.colourFontDialog = [&](Cwiat& d) {
        d.Option1_Click(2);
        d.Slider1_Scroll(0, 255);
        d.mnu_zapis_Click();
        core().Form_QueryUnload(); // ends the program before the dialog has returned
    };
    core().mnu_cwiat_fint_Click();
    EXPECT_TRUE(core().ended());
    EXPECT_EQ(core().model().Text_otg(1).foreColour, 0);
}

TEST_F(AppearanceFixture, DisabledMenuItemOpensNoDialog) {
    h.set(Colour_Menu, 0);
    startUp();
    ASSERT_FALSE(core().model().menu(MenuRole::ColourFont).enabled);
    core().mnu_cwiat_fint_Click();
    EXPECT_EQ(host.colourFontDialogCount, 0);
}
