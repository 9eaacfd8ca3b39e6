#pragma once
// The picture panel Picture_T with its two scroll bars: its scroll arithmetic, the drawing of a
// picture on it, and the picture state of the run.

#include "window/panel_state.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

namespace orvanta {

struct BankPicture;
struct Control;
struct PictureBox;
class WindowModel;

// Which picture the panel shows and the state of the reveal, for the one run.
struct PictureState {
    enum : quint8 { NoPicture = 0, QuestionPicture = 1, ExplanationPicture = 2 };
    quint8 pictureMode = NoPicture;
    quint8 effectCount = 0;  // number of reveal effects, from the effect tables
    qint16 revealEffect = 0; // entry of the effect tables the current reveal uses
    qint32 revealStep = 0;
    bool revealRunning = false; // from Start_Reveal until Finish_Reveal or Stop_Reveal
    int revealStartPeriod = 0;  // the reveal clock's period when the running reveal started
};

// Range and steps of a scroll bar.
struct ScrollRange {
    int maximum = 10;
    int change = 1; // large and small change alike
    bool operator==(const ScrollRange&) const = default;
};

// The panel's operations on the window model.
class PicturePanel {
public:
    explicit PicturePanel(WindowModel& model);

    Control& panel() { return *m_panel; }
    Control& hScroll() { return *m_hScroll; }
    Control& vScroll() { return *m_vScroll; }
    float innerWidth() const;
    float innerHeight() const;

    // A picture pictureInner twips wide in a panel panelInner wide: the range is the part that
    // does not fit, in tenths; a picture that fits, or is at most 10 twips larger, still
    // scrolls over 10 twips in steps of 1.
    static ScrollRange scrollRange(double pictureInner, double panelInner);

    // The picture becomes the panel's background and sets both scroll ranges; the positions
    // are kept, within the new ranges.
    void load(const BankPicture& picture);
    // Copies the visible window of the picture from the scroll positions on, just right of
    // the vertical bar and below the horizontal one.
    void draw(const BankPicture& picture);
    // Removes the background picture and all drawing: only the background colour shows.
    void clear();
    // A plain copy of a rectangle of the picture into the panel.
    void copy(const BankPicture& picture, const QRectF& source, const QPointF& target);
    // The full-size viewer is not needed when the panel is larger than the picture's box both
    // ways.
    bool fits(const PictureBox& box) const;

private:
    WindowModel& m_model;
    Control* m_panel;
    Control* m_hScroll;
    Control* m_vScroll;
};

// Where the full-size viewer puts the picture box, and how large its window is, in twips.
struct PictureViewerGeometry {
    QRect box;
    QSize window;
};
PictureViewerGeometry pictureViewerGeometry(const PictureBox& box);

} // namespace orvanta
