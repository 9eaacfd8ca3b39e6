// The colour and font dialog on its own: its working copy, the colour it mixes and shows, the
// font and size it stores, and what "Запис" writes.

#include "ui/cwiat.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Each test starts from this fixture: a bank whose rows 0 to 18 hold the settings and whose rows
// from 19 on list the offered fonts, and a dialog loaded from it before the test body runs.
struct DialogFixture : ::testing::Test {
    TestBank bank;
    Cwiat dialog{bank};

    DialogFixture() {
        bank.List_font = {"Times New Roman",
                          "",
                          "12",
                          "8421504",
                          "128",
                          "128",
                          "128",
                          "13158600",
                          "200",
                          "200",
                          "200",
                          "0",
                          "0",
                          "0",
                          "0",
                          "13486794",
                          "202",
                          "202",
                          "202",
                          "Liberation Serif",
                          "Times New Roman",
                          "DejaVu Sans"};
        dialog.Form_Load();
    }
};

} // namespace

// The dialog opens on option 0, the window colour, with the sliders taken from rows 4 to 6, and
// 8421504 is shown as hexadecimal 808080. Size "12" is index 4 of the offered sizes 8 to 14. V[0]
// is 0 although row 0 holds a name.
TEST_F(DialogFixture, OpensOnTheWindowColourWithTheListAsItStands) {
    EXPECT_TRUE(dialog.loaded());
    EXPECT_EQ(dialog.caption, "Формиране на цвят/избор на шрифт");
    EXPECT_EQ(dialog.selectedOption, 0);
    EXPECT_EQ(dialog.sliders, (std::array<int, 3>{128, 128, 128}));
    EXPECT_EQ(dialog.sliderTexts[2], "128");
    EXPECT_EQ(dialog.optionColours, (std::array<ColourValue, 4>{8421504, 13158600, 0, 13486794}));
    EXPECT_EQ(dialog.backColour, 8421504);
    EXPECT_EQ(dialog.picColor, 8421504);
    EXPECT_EQ(dialog.previewBack, 13158600);
    EXPECT_EQ(dialog.previewFore, 0);
    EXPECT_FLOAT_EQ(dialog.previewFont.size, 12.0f);
    EXPECT_EQ(dialog.sizeNames, QStringList({"8", "9", "10", "11", "12", "13", "14"}));
    EXPECT_EQ(dialog.sizeIndex, 4);
    EXPECT_EQ(dialog.fontNames,
              QStringList({"Liberation Serif", "Times New Roman", "DejaVu Sans"}));
    EXPECT_EQ(dialog.fontIndex, 1); // the dialog's own font
    EXPECT_EQ(dialog.colourCaption, "Цвят в 10/16-тичен код =8421504 /H808080");
    EXPECT_EQ(dialog.V[0], 0);
    EXPECT_EQ(dialog.V[15], 13486794);

    // A size that is not offered selects nothing.
    bank.List_font[2] = "16";
    // Reloading reads the list again, so the changed size row takes effect without a new dialog.
    dialog.Form_Load();
    EXPECT_EQ(dialog.sizeIndex, -1);
}

// For each of the four options, moving the green slider to 10 recombines the colour from that
// option's own starting sliders. For option 1 that gives 200 + 2560 + 13107200 = 13109960, stored
// in V[7] with its green part in V[9].
TEST_F(DialogFixture, EachOptionEditsItsOwnColourAndPreview) {
    struct Case {
        int option;
        std::array<int, 3> startSliders;
        int colourRow;
    } cases[] = {{0, {128, 128, 128}, 3},
                 {1, {200, 200, 200}, 7},
                 {2, {0, 0, 0}, 11},
                 {3, {202, 202, 202}, 15}};
    for (const Case& c : cases) {
        // Reloaded for each case so that the previous case's edited colour does not carry over
        // into this one.
        dialog.Form_Load();
        const Cwiat before = dialog;
        dialog.Option1_Click(c.option);
        EXPECT_EQ(dialog.sliders, c.startSliders) << c.option;
        dialog.Slider1_Scroll(1, 10);
        const qint32 colour = c.startSliders[0] + 256 * 10 + 65536 * c.startSliders[2];
        EXPECT_EQ(dialog.currentColour, colour) << c.option;
        EXPECT_EQ(dialog.V[c.colourRow], colour) << c.option;
        EXPECT_EQ(dialog.V[c.colourRow + 2], 10) << c.option;
        EXPECT_EQ(dialog.optionColours[c.option], colour) << c.option;
        EXPECT_EQ(dialog.picColor, colour) << c.option;
        EXPECT_EQ(dialog.sliderTexts[1], "10") << c.option;
        // Only option 0 colours the dialog itself; option 1 colours the preview's background,
        // option 2 its text, and option 3 neither.
        EXPECT_EQ(dialog.backColour, c.option == 0 ? colour : before.backColour) << c.option;
        EXPECT_EQ(dialog.previewBack, c.option == 1 ? colour : before.previewBack) << c.option;
        EXPECT_EQ(dialog.previewFore, c.option == 2 ? colour : before.previewFore) << c.option;
        // The other colours of the working copy stay as they were.
        for (int row : {3, 7, 11, 15}) {
            if (row != c.colourRow) {
                EXPECT_EQ(dialog.V[row], before.V[row]) << c.option << " row " << row;
            }
        }
    }
}

// Blue at 255 alone gives 255 * 65536 = 16711680, shown as FF0000. Red at 10 alone shows as A,
// with no leading zeros.
TEST_F(DialogFixture, ColourCaptionInDecimalAndUpperCaseHexadecimal) {
    dialog.Slider1_Scroll(0, 0);
    dialog.Slider1_Scroll(1, 0);
    dialog.Slider1_Scroll(2, 255);
    EXPECT_EQ(dialog.colourCaption, QStringLiteral("Цвят в 10/16-тичен код =") +
                                        QString::number(255 * 65536) + " /HFF0000");
    dialog.Slider1_Scroll(2, 0);
    dialog.Slider1_Scroll(0, 10);
    EXPECT_EQ(dialog.colourCaption, "Цвят в 10/16-тичен код =10 /HA");
    dialog.Slider1_Scroll(0, 300); // the slider's range ends at 255
    EXPECT_EQ(dialog.sliders[0], 255);
}

// The probe receives the font at the listed size and returns the size the platform would show. The
// stored size is that value rounded, halves going to the even number: 8.5 gives 8 and 11.5 gives
// 12.
TEST_F(DialogFixture, StoredSizeIsTheSizeThePlatformShows) {
    struct Case {
        int row;
        double shown;
        int stored;
    } cases[] = {{1, 9.75, 10}, {1, 9.0, 9}, {6, 14.0, 14}, {0, 8.5, 8}, {3, 11.5, 12}};
    for (const Case& c : cases) {
        FontSpec asked;
        dialog.setFontSizeProbe([&](const FontSpec& f) {
            asked = f;
            return c.shown;
        });
        dialog.List_font_Click(1, c.row);
        EXPECT_FLOAT_EQ(asked.size, dialog.sizeNames[c.row].toFloat());
        EXPECT_FLOAT_EQ(dialog.previewFont.size, dialog.sizeNames[c.row].toFloat());
        EXPECT_EQ(dialog.V[2], c.stored) << c.shown;
    }
    // The last case left 12 in V[2], and saving writes it to row 2 as text.
    dialog.mnu_zapis_Click();
    EXPECT_EQ(bank.appearanceRow(2), "12");
}

// Choosing a font puts its index in V[1], but saving writes its name to row 1 and writes 0 to row
// 0. Red set to 0 under option 1 gives 200 * 256 + 200 * 65536 in row 7 and 0 in row 8. The font
// rows from 19 on are left unchanged.
TEST_F(DialogFixture, SaveWritesTheCopyAndTheChosenFont) {
    dialog.List_font_Click(0, 2);
    EXPECT_EQ(dialog.previewFont.name, "DejaVu Sans");
    EXPECT_EQ(dialog.V[1], 2);
    dialog.Option1_Click(1);
    dialog.Slider1_Scroll(0, 0);
    EXPECT_EQ(bank.appearanceRow(7), "13158600"); // nothing reaches the list before saving
    EXPECT_FALSE(dialog.closeRequested());
    dialog.mnu_zapis_Click();
    EXPECT_TRUE(dialog.closeRequested());
    EXPECT_EQ(bank.List_font.mid(0, 11),
              QStringList({"0", "DejaVu Sans", "12", "8421504", "128", "128", "128",
                           QString::number(200 * 256 + 200 * 65536), "0", "200", "200"}));
    EXPECT_EQ(bank.List_font.mid(19),
              QStringList({"Liberation Serif", "Times New Roman", "DejaVu Sans"}));

    // The no-action menu leaves everything, the cancel closes without writing.
    const QStringList rows = bank.List_font;
    // The copy is reloaded from the saved list before the slider is moved again. The no-action
    // menu then neither closes the dialog nor writes.
    dialog.Form_Load();
    dialog.Slider1_Scroll(0, 1);
    dialog.mnu_Danni_Click();
    EXPECT_FALSE(dialog.closeRequested());
    dialog.mnu_Otkaz_Click();
    EXPECT_TRUE(dialog.closeRequested());
    EXPECT_EQ(bank.List_font, rows);
}
