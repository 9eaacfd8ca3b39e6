#pragma once
// The appearance list and the main window: the installed fonts into the list, the design
// colours into the list, and the list onto the window.

#include "bank/test_bank.h"
#include "window/window_model.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orvanta {

// Rows of the appearance list that carry a meaning.
namespace AppearanceRow {
inline constexpr int FontName = 1;      // empty keeps the design font of the text boxes
inline constexpr int FontSize = 2;      // points
inline constexpr int WindowColour = 3;  // window, answer frame, picture panel; parts in 4..6
inline constexpr int BoxColour = 7;     // background of Text_otg(0..7); parts in 8..10
inline constexpr int TextColour = 11;   // text of Text_otg(0..7); parts in 12..14
inline constexpr int ButtonColour = 15; // background of cmdTest(0..5); parts in 16..18
inline constexpr int LastSetting = 18;
inline constexpr int FirstFontName = 19;
} // namespace AppearanceRow

// The lowest, second and third byte of a colour: red, green and blue for a colour mixed from
// parts, the bytes of its code for a system colour.
inline int colourPart(ColourValue colour, int part) {
    return int((quint32(colour) >> (8 * part)) & 0xFFu);
}

// A row as a 32-bit integer: the whole row must be a number, rounded half to even; nothing
// when it is not a number or does not fit.
std::optional<qint32> appearanceInteger(const QString& row);

// One row per installed screen font, after the rows already there.
void appendFontNames(TestBank& bank, const QStringList& fonts);

// Rows 3..18 from the colours the window has now: window background, background and text of
// the question box, background of the first command button, each followed by its three parts.
void captureDesignColours(const WindowModel& window, TestBank& bank);

// Rows 1, 2, 3, 7, 11 and 15 onto the window. A row that is not a number leaves its
// property as it is.
void applyAppearance(const TestBank& bank, WindowModel& window);

} // namespace orvanta
