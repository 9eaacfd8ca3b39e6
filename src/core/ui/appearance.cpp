/*
 * Moves settings between the appearance rows of a test bank and the window model.
 * captureDesignColours writes the window's current colours, each with its three byte parts.
 * applyAppearance reads the font and colour rows back onto the window, using appearanceInteger to
 * turn a colour row into a 32-bit value.
 */
#include "ui/appearance.h"
#include "text/numbers.h"

#include <limits>

namespace orvanta {

// "2.5" gives 2 and "3.5" gives 4. A row with letters, such as "3e9", is not a number, and
// "3000000000" does not fit.
std::optional<qint32> appearanceInteger(const QString& row) {
    const std::optional<double> v = strictNumber(row);
    if (!v)
        return std::nullopt;
    const double r = roundHalfEven(*v);
    if (r < double(std::numeric_limits<qint32>::min()) ||
        r > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(r);
}

// Rows follow the order of fonts; a repeated name gets a row each time.
void appendFontNames(TestBank& bank, const QStringList& fonts) {
    for (const QString& name : fonts)
        bank.appendAppearanceRow(name);
}

void captureDesignColours(const WindowModel& window, TestBank& bank) {
    const Control& question = window.control(Role::QuestionBox);
    const Control& firstButton = window.control(Role::StartButton);
    // Each colour row is followed by its parts: WindowColour writes row 3, then rows 4, 5 and 6.
    const struct {
        int row;
        ColourValue colour;
    } sources[] = {
        {AppearanceRow::WindowColour, window.backColour},
        {AppearanceRow::BoxColour, question.backColour},
        {AppearanceRow::TextColour, question.foreColour},
        {AppearanceRow::ButtonColour, firstButton.backColour},
    };
    for (const auto& s : sources) {
        // A system colour keeps its code: the negative value, and its bytes as the parts.
        bank.setAppearanceRow(s.row, QString::number(s.colour));
        // For colour 0x00336699 the parts are 153, 102 and 51, lowest byte first.
        for (int part = 0; part < 3; ++part)
            bank.setAppearanceRow(s.row + 1 + part, QString::number(colourPart(s.colour, part)));
    }
}

void applyAppearance(const TestBank& bank, WindowModel& window) {
    const auto colour = [&](int row) { return appearanceInteger(bank.appearanceRow(row)); };

    if (const auto back = colour(AppearanceRow::WindowColour)) {
        window.backColour = *back;
        window.control(Role::AnswerFrame).backColour = *back;
        window.control(Role::PicturePanel).backColour = *back;
    }

    const auto boxBack = colour(AppearanceRow::BoxColour);
    const auto boxText = colour(AppearanceRow::TextColour);
    // The size is not rounded: "10.5" gives 10.5 points.
    const std::optional<double> size = strictNumber(bank.appearanceRow(AppearanceRow::FontSize));
    const QString fontName = bank.appearanceRow(AppearanceRow::FontName);
    // The hidden answer boxes too, so that they match once shown.
    for (int i = 0; i <= controlBound(Array_Text_otg); ++i) {
        Control& box = window.Text_otg(i);
        if (boxBack)
            box.backColour = *boxBack;
        if (boxText)
            box.foreColour = *boxText;
        if (size)
            box.font.size = float(*size);
        if (!fontName.isEmpty())
            box.font.name = fontName;
    }

    // Every cmdTest button gets the colour, not only the first, which the capture reads from.
    if (const auto buttonBack = colour(AppearanceRow::ButtonColour)) {
        for (int j = 0; j <= controlBound(Array_cmdTest); ++j)
            window.cmdTest(j).backColour = *buttonBack;
    }
}

} // namespace orvanta
