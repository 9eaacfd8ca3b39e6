#pragma once
// The main window as plain data: every control's state in twips, the menus and the two timers.
// The core reads and writes it; the widgets layer only draws it.

#include "window/control_role.h"
#include "window/panel_state.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace orvanta {

enum class ControlKind {
    TextBox,
    Label,
    Frame,
    OptionButton,
    PictureBox,
    HScrollBar,
    VScrollBar,
    ComboBox,
    CommandButton,
    Shape,
};

struct FontSpec {
    QString name = QStringLiteral("Times New Roman");
    float size = 12.0f; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

// Colours are red + 256 × green + 65536 × blue; a negative value names a system colour.
using ColourValue = qint32;
// The system colours the design uses, in the platform's encoding (top bit set).
inline constexpr ColourValue kSysButtonFace = ColourValue(0x8000000F);
inline constexpr ColourValue kSysWindowText = ColourValue(0x80000008);
inline constexpr ColourValue kSysWindow = ColourValue(0x80000005);

// The pointer that shows that nothing can be dropped on a control.
inline constexpr int kPointerNoDrop = 12;

struct Control {
    Role role = Role::QuestionBox;
    QString name;
    int index = -1; // -1 for a control that is not part of an array
    ControlKind kind = ControlKind::TextBox;
    QString container; // "Frame1" or "Picture_T" for children; empty for the window

    // Geometry in twips, relative to the container's inner area.
    float left = 0, top = 0, width = 0, height = 0;

    QString text;
    QString toolTip;
    // The name assistive technology announces for a control that shows no caption of its own.
    QString accessibleName;
    // What the drawing a control stands for shows, in words (the time bar beside its label);
    // empty while it shows nothing.
    QString accessibleValue;
    bool visible = true;
    bool enabled = true;
    bool locked = false;    // a text box the student cannot type into
    bool multiLine = false; // a text box that wraps and scrolls
    FontSpec font;
    ColourValue backColour = kSysButtonFace;
    ColourValue foreColour = kSysWindowText;

    bool value = false;  // option button: selected
    QStringList items;   // combo box rows
    QString pictureName; // command button: name of its picture, empty for a caption
    int scrollValue = 0; // scroll bars
    int scrollMin = 0;
    int scrollMax = 32767;
    int smallChange = 1;
    int largeChange = 1;
    int tabIndex = -1;         // reading order for the keyboard; -1 keeps it out of the chain
    int mousePointer = 0;      // the platform's pointer numbers: 0 default, kPointerNoDrop
    bool borderSingle = false; // a label with a single-line border
    bool autoSize = false;     // a label that sizes itself to its caption

    QString key() const;
    // What the control is announced as: the caption a button or a label shows when it is in
    // words, else the design's name for it (a "?" or a time is no name: it says what the
    // control does). One rule, so that a caption the run changes is heard as it is seen.
    QString shownName() const;
    // What the control holds beyond its name: a label's caption, or the words for the drawing
    // it stands for.
    QString shownValue() const;
};

struct MenuItem {
    QString name;
    QString caption;
    QString parent; // empty for a menu of the bar
    bool visible = true;
    bool enabled = true;
};

// A spot drawn on the window's own surface: centre in twips, colour number 0..15 of the
// standard 16-colour palette.
struct Spot {
    float x = 0;
    float y = 0;
    quint8 colour = 0;
};

struct TimerState {
    bool enabled = false;
    int interval = 0; // milliseconds
};

class WindowModel {
public:
    // The main window exactly as designed; its controls in role order.
    static WindowModel design();

    QString caption;
    float innerWidth = 11880; // twips
    float innerHeight = 8310;
    bool maximised = false;
    bool keyPreview = false;
    ColourValue backColour = kSysButtonFace;
    FontSpec font;

    QVector<Control> controls;
    QVector<MenuItem> menus; // in MenuRole order
    TimerState Timer1;
    TimerState Timer2;
    // What has been drawn on the picture panel Picture_T.
    PanelState panel;
    // Drawing on the window's own surface, above its background and below its controls; the
    // view paints it as it stands at each render. drawWidth is the pen width in pixels.
    QVector<Spot> spots;
    int drawWidth = 1;

    Control& control(Role role) { return controls[int(role)]; }
    const Control& control(Role role) const { return controls[int(role)]; }
    // Element index of an array, for the loops over answers, options, buttons and bars; aborts
    // on an element the design does not have, which is a programming error.
    Control& element(ControlArray array, int index);
    const Control& element(ControlArray array, int index) const;
    // The same, or nothing, for an index that comes from outside.
    Control* find(ControlArray array, int index);
    MenuItem& menu(MenuRole role) { return menus[int(role)]; }
    const MenuItem& menu(MenuRole role) const { return menus[int(role)]; }

    Control& Text_otg(int i) { return element(Array_Text_otg, i); }
    Control& cmdTest(int i) { return element(Array_cmdTest, i); }
    Control& Otgowor(int i) { return element(Array_Otgowor, i); }
    Control& Text_Dru(int i) { return element(Array_Text_Dru, i); }
    Control& klas(int i) { return element(Array_klas, i); }
    Control& Label1(int i) { return element(Array_Label1, i); }
    Control& Shape_Lenta(int i) { return element(Array_Shape_Lenta, i); }
    const Control& Text_otg(int i) const { return element(Array_Text_otg, i); }
    const Control& cmdTest(int i) const { return element(Array_cmdTest, i); }
    const Control& Otgowor(int i) const { return element(Array_Otgowor, i); }
    const Control& Text_Dru(int i) const { return element(Array_Text_Dru, i); }
    const Control& klas(int i) const { return element(Array_klas, i); }
    const Control& Label1(int i) const { return element(Array_Label1, i); }
    const Control& Shape_Lenta(int i) const { return element(Array_Shape_Lenta, i); }
};

} // namespace orvanta
