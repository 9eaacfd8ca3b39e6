#pragma once
// The proportional layout of the main window: every control's place recorded once as ratios of
// the window's inner area, and put back from them on every resize. Also the first geometry of
// the time bar, the progress strip and the save bar.

#include "window/bar_geometry.h"
#include "window/window_model.h"

#include <QString>
#include <array>

namespace orvanta {

// A place in twips.
struct Place {
    float left = 0, top = 0, width = 0, height = 0;
};

class Layout {
public:
    static constexpr int kSlots = 71;
    static constexpr int kRatios = 4 * kSlots;
    // Slot of Shape_Lenta(0); the elapsed-time rectangle has the next one.
    static constexpr quint8 timeBarIndex = 31;
    static constexpr int frameSlot = 38; // Frame1

    enum class Rule {
        Unused,     // no control owns the slot
        Full,       // moved and sized
        KeepHeight, // a combo box keeps the height its font gives it
        Fixed,      // the bars place themselves
    };
    struct Slot {
        Role role = Role::QuestionBox; // no control when the rule is Unused
        Rule rule = Rule::Unused;
    };
    // The control of each slot 0..70.
    static const std::array<Slot, kSlots>& slotTable();

    // Entry j: inner width / left; 71 + j: inner height / top; 142 + j: inner width / width;
    // 213 + j: inner height / height.
    std::array<float, kRatios> layoutRatios{};
    // Nothing is put back before the layout has been recorded.
    bool recorded() const { return m_recorded; }

    // Records every control against the window's inner area as it is now. answerCount A gives
    // the information box the room of the answer boxes the bank does not use.
    void Record_Layout(const WindowModel& window, int answerCount);
    // Puts every control but the bars back from the ratios for the window's inner area.
    void Form_Resize(WindowModel& window) const;

    // A slot's place rebuilt from its ratios for an inner area of w × h.
    Place place(int slot, float w, float h) const;

    // The bars' first geometry from the recorded ratios of the bar shapes, for an inner area of
    // w × h, N questions and a time limit of T seconds.
    BarGeometry initialBarGeometry(float w, float h, int questionCount, int timeLimit) const;

private:
    bool m_recorded = false;
};

} // namespace orvanta
