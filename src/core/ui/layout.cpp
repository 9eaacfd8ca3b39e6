/*
 * Records each main-window control's place as four ratios of the window's inner area, and rebuilds
 * places from them. slotTable maps the 71 slots to controls and tells how each one is treated.
 * Record_Layout must run first, because Form_Resize does nothing until it has. initialBarGeometry
 * rebuilds the bar shapes from the same ratios and splits them into whole per-step sizes.
 */
#include "ui/layout.h"

#include "text/numbers.h"

namespace orvanta {

namespace {

// These are offsets of the four quarters of layoutRatios: left at j, top at 71 + j, width at 142 +
// j and height at 213 + j.
constexpr int kTop = Layout::kSlots;
constexpr int kWidth = 2 * Layout::kSlots;
constexpr int kHeight = 3 * Layout::kSlots;

// Nearest(x) \ d: both rounded half to even, the quotient truncated. A divisor of 0 (a time
// limit whose minutes overflowed to 0) gives a step of 0 instead of a failure.
float wholeSteps(float x, int divisor) {
    if (divisor == 0)
        return 0;
    // For example, 1440.5 rounds to 1440, and divided by 60 it gives 24 steps; 100 divided by 7
    // gives 14, with the remainder dropped.
    const qint64 whole = qint64(roundHalfEven(x));
    return float(whole / divisor);
}

} // namespace

const std::array<Layout::Slot, Layout::kSlots>& Layout::slotTable() {
    static const std::array<Slot, kSlots> table = [] {
        std::array<Slot, kSlots> t{};
        int slot = 0;
        // Slots are filled in order: Text_otg 0..7 take 0..7, cmdTest 8..13, Otgowor 14..19,
        // Label1 20..23, Text_Dru 24..28, klas 29..30 and Shape_Lenta 31..37.
        const auto array = [&](ControlArray a, int from, int to, Rule rule) {
            for (int i = from; i <= to; ++i)
                t[slot++] = Slot{*arrayRole(a, i), rule};
        };
        array(Array_Text_otg, 0, 7, Rule::Full);
        array(Array_cmdTest, 0, 5, Rule::Full);
        array(Array_Otgowor, 1, 6, Rule::Full);
        array(Array_Label1, 0, 3, Rule::Full);
        array(Array_Text_Dru, 0, 4, Rule::Full);
        array(Array_klas, 0, 1, Rule::KeepHeight);
        array(Array_Shape_Lenta, 0, 6, Rule::Fixed);
        t[38] = Slot{Role::AnswerFrame, Rule::Full};
        // 39 belongs to no control.
        t[40] = Slot{Role::PicturePanel, Rule::Full};
        t[41] = Slot{Role::PictureHScroll, Rule::Full};
        t[42] = Slot{Role::PictureVScroll, Rule::Full};
        // Slots 39 and 43..70 keep the Unused rule.
        return t;
    }();
    return table;
}

void Layout::Record_Layout(const WindowModel& window, int answerCount) {
    const float w = window.innerWidth;
    const float h = window.innerHeight;
    const auto& table = slotTable();
    for (int j = 0; j < kSlots; ++j) {
        if (table[j].rule == Rule::Unused)
            continue;
        const Control& c = window.control(table[j].role);
        // A control at left or top 0 gives an infinite ratio, which place turns back into 0 for
        // any positive size.
        layoutRatios[j] = w / c.left;
        layoutRatios[kTop + j] = h / c.top;
        layoutRatios[kWidth + j] = w / c.width;
        layoutRatios[kHeight + j] = h / c.height;
    }

    // The information box takes the room of the answer boxes the bank does not use; it moves
    // there at the first resize.
    const auto heightOf = [&](int i) { return window.Text_otg(i).height; };
    // With five answers the information box (slot 7) takes slot 6's top and the combined height of
    // slots 6 and 7; with six or more it keeps its own place.
    if (answerCount == 5) {
        layoutRatios[kTop + 7] = layoutRatios[kTop + 6];
        layoutRatios[kHeight + 7] = h / (heightOf(6) + heightOf(7));
    } else if (answerCount < 5) {
        layoutRatios[kTop + 7] = layoutRatios[kTop + 5];
        layoutRatios[kHeight + 7] = h / (heightOf(5) + heightOf(6) + heightOf(7));
    }
    m_recorded = true;
}

// Each value is the recorded one scaled by the new size: recorded at width 9000 with left 900, the
// ratio is 10, so at width 12000 left becomes 1200.
Place Layout::place(int slot, float w, float h) const {
    return Place{w / layoutRatios[slot], h / layoutRatios[kTop + slot],
                 w / layoutRatios[kWidth + slot], h / layoutRatios[kHeight + slot]};
}

void Layout::Form_Resize(WindowModel& window) const {
    if (!m_recorded)
        return;
    const float w = window.innerWidth;
    const float h = window.innerHeight;
    const auto& table = slotTable();
    for (int j = 0; j < kSlots; ++j) {
        const Rule rule = table[j].rule;
        if (rule == Rule::Unused || rule == Rule::Fixed)
            continue;
        Control& c = window.control(table[j].role);
        const Place p = place(j, w, h);
        c.left = p.left;
        c.top = p.top;
        c.width = p.width;
        // KeepHeight controls get a new place and width but keep their height.
        if (rule == Rule::Full)
            c.height = p.height;
    }
}

// Slots 31 and 32 are the time bar's two rectangles. Slots 33..37 are the progress strip's red,
// green and white, then the save bar's red and green.
BarGeometry Layout::initialBarGeometry(float w, float h, int questionCount, int timeLimit) const {
    const Place timeBar = place(timeBarIndex, w, h);
    const Place elapsed = place(timeBarIndex + 1, w, h);
    const Place red = place(frameSlot - 5, w, h);
    const Place green = place(frameSlot - 4, w, h);
    const Place white = place(frameSlot - 3, w, h);
    const Place saveRed = place(frameSlot - 2, w, h);
    const Place saveGreen = place(frameSlot - 1, w, h);

    BarGeometry g;
    g.redTop = red.top;
    g.redHeight = red.height;
    g.greenTop = green.top;
    g.greenHeight = green.height;
    g.whiteHeight = white.height;
    // The white strip is split into one whole step per question; with 0 questions the step is 0.
    g.stripStep = wholeSteps(white.height, questionCount);
    g.greenSteps = 0;
    g.remainingHeight = timeBar.height;
    g.elapsedTop = elapsed.top;
    g.elapsedHeight = elapsed.height;
    g.timeBarSteps = 0;
    g.timeBarStep = wholeSteps(timeBar.height, timeLimit);
    g.saveBarLeft = saveRed.left;
    g.saveBarWidth = saveRed.width;
    g.saveBarFillWidth = saveGreen.width;
    g.saveBarSteps = 0;
    g.saveBarStep = wholeSteps(saveRed.width, timeLimit);
    return g;
}

} // namespace orvanta
