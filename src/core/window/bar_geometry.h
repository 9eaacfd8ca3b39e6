#pragma once
// Where the time bar, the progress strip and the save bar stand, in single-precision twips.
// The layout fills it once at start-up from the design places of the shapes; the clock,
// the grading and the results writing move the bars from here on.

namespace orvanta {

struct BarGeometry {
    // Progress strip: Shape_Lenta(4) white above Shape_Lenta(3) green above Shape_Lenta(2) red.
    float redTop = 0;
    float redHeight = 0;
    float greenTop = 0;
    float greenHeight = 0;
    float whiteHeight = 0;
    float stripStep = 0;
    float greenSteps = 0;
    // 1 after an evaluation advanced the strip, so the next move does not advance it again.
    float stripDone = 0;

    // Time bar: Shape_Lenta(0) remaining time, Shape_Lenta(1) elapsed time growing upward.
    float remainingHeight = 0;
    float elapsedTop = 0;
    float elapsedHeight = 0;
    float timeBarSteps = 0;
    float timeBarStep = 0;

    // Save bar: Shape_Lenta(5) red shrinking from the left, Shape_Lenta(6) green growing.
    float saveBarLeft = 0;
    float saveBarWidth = 0;
    float saveBarFillWidth = 0;
    float saveBarSteps = 0;
    float saveBarStep = 0;
};

} // namespace orvanta
