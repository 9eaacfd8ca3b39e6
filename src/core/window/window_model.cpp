/*
 * Builds the main window's designed state from constant tables and provides the lookups by key,
 * role and array element that the rest of the core uses. kDesign holds one ControlDesign per role
 * and kMenus one MenuDesign per menu role, and compile-time checks keep both in role order.
 * fromDesign turns each entry into a Control, and WindowModel::design() appends them, fills the
 * combo rows, numbers the tab chain and builds the menus. Because the vectors are filled in role
 * order, control(role) and menu(role) index them directly by the enum's value, while element and
 * find reach array members through arrayRole.
 */
#include "window/window_model.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace orvanta {

namespace {

// Packs a colour as red + 256 × green + 65536 × blue, so rgb(128, 128, 128) is 128 + 32768 +
// 8388608 = 8421504. With each part in 0..255 the result stays below 16777216 and is never
// negative, which keeps it apart from the system colours.
constexpr ColourValue rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// The colours the window was designed with; the appearance list starts from them.
constexpr ColourValue kWindowGrey = rgb(128, 128, 128);
constexpr ColourValue kBoxGrey = rgb(200, 200, 200);
constexpr ColourValue kButtonGrey = rgb(202, 202, 202);
constexpr ColourValue kBlack = rgb(0, 0, 0);

// Shared by the clock label and the time bar label, which show the same tip.
constexpr const char16_t* kTimeTip =
    u"Показва съотношение между изтекло и общо време отделени за въпроса/теста";
constexpr const char16_t* kOptionTip = u"За въвеждане номера на правилния отговор ";

// What a control of the design has beyond the defaults of Control.
enum DesignFlag : unsigned {
    // Single bits, so a design entry ORs them together and fromDesign tests each one with &.
    Locked = 1,    // a text box the student cannot type into
    MultiLine = 2, // a text box that wraps and scrolls
    Hidden = 4,    // not visible until the run shows it
    Disabled = 8,  // not usable until the run allows it
    Bold = 16,
    Italic = 32,
};

// One row of kDesign, filled by aggregate initialisation in member order: an entry lists only as
// many leading members as it needs and the rest keep these defaults, which is why most label and
// shape entries stop after the back colour.
struct ControlDesign {
    Role role;
    ControlKind kind;
    float left, top, width, height;       // twips, in the container
    const char16_t* accessibleName = u""; // empty for decoration, named by its label
    const char16_t* text = u"";
    const char16_t* toolTip = u"";
    ColourValue backColour = kSysButtonFace;
    ColourValue foreColour = kSysWindowText;
    float fontSize = 12; // points
    unsigned flags = 0;
    const char* container = ""; // "Frame1" or "Picture_T" for children
    const char* pictureName = "";
};

using K = ControlKind;
using R = Role;

// Every control, in role order.
constexpr ControlDesign kDesign[] = {
    // Question, answers and information box.
    {R::QuestionBox, K::TextBox, 1500, 20, 9800, 750, u"Въпрос", u"", u"", kBoxGrey, kBlack, 12,
     Locked | MultiLine | Bold},
    {R::AnswerBox1, K::TextBox, 1500, 800, 9800, 600, u"Отговор 1", u"", u"", kBoxGrey, kBlack, 12,
     Locked | MultiLine},
    {R::AnswerBox2, K::TextBox, 1500, 1450, 9800, 600, u"Отговор 2", u"", u"", kBoxGrey, kBlack, 12,
     Locked | MultiLine},
    {R::AnswerBox3, K::TextBox, 1500, 2100, 9800, 600, u"Отговор 3", u"", u"", kBoxGrey, kBlack, 12,
     Locked | MultiLine},
    {R::AnswerBox4, K::TextBox, 1500, 2750, 9800, 600, u"Отговор 4", u"", u"", kBoxGrey, kBlack, 12,
     Locked | MultiLine},
    {R::AnswerBox5, K::TextBox, 1500, 3400, 9800, 600, u"Отговор 5", u"", u"", kBoxGrey, kBlack, 12,
     Locked | MultiLine},
    {R::AnswerBox6, K::TextBox, 1500, 4050, 9800, 600, u"Отговор 6", u"", u"", kBoxGrey, kBlack, 12,
     Locked | MultiLine},
    {R::InfoBox, K::TextBox, 3700, 4800, 7600, 1700, u"Обяснение", u"", u"", kBoxGrey, kBlack, 12,
     Locked | MultiLine | Italic},

    // The answer options in their frame; nothing is answered before the start opens them.
    {R::AnswerFrame, K::Frame, 1000, 800, 480, 3800, u"Избор на отговор", u"", u"", kWindowGrey,
     kSysWindowText, 8.25f},
    {R::Option1, K::OptionButton, 200, 150, 200, 250, u"Избор на отговор 1", u"", kOptionTip,
     kWindowGrey, kSysWindowText, 8.25f, Disabled, "Frame1"},
    {R::Option2, K::OptionButton, 200, 850, 200, 250, u"Избор на отговор 2", u"", kOptionTip,
     kWindowGrey, kSysWindowText, 8.25f, Disabled, "Frame1"},
    {R::Option3, K::OptionButton, 200, 1450, 200, 250, u"Избор на отговор 3", u"", kOptionTip,
     kWindowGrey, kSysWindowText, 8.25f, Disabled, "Frame1"},
    {R::Option4, K::OptionButton, 200, 2050, 200, 250, u"Избор на отговор 4", u"", kOptionTip,
     kWindowGrey, kSysWindowText, 8.25f, Disabled, "Frame1"},
    {R::Option5, K::OptionButton, 200, 2700, 200, 250, u"Избор на отговор 5", u"", kOptionTip,
     kWindowGrey, kSysWindowText, 8.25f, Disabled, "Frame1"},
    {R::Option6, K::OptionButton, 200, 3350, 200, 250, u"Избор на отговор 6", u"", kOptionTip,
     kWindowGrey, kSysWindowText, 8.25f, Disabled, "Frame1"},

    // The picture panel and its scroll bars.
    {R::PicturePanel, K::PictureBox, 150, 4680, 3400, 3350, u"Картина", u"",
     u" За да разгледате съдържанието на графиката посредством курсора преместете  плъзгачите "
     u"или щракнете с левия бутон ",
     kWindowGrey},
    {R::PictureHScroll, K::HScrollBar, 150, 1, 3250, 150, u"Хоризонтално превъртане на картината",
     u"", u"", kSysButtonFace, kSysWindowText, 12, 0, "Picture_T"},
    {R::PictureVScroll, K::VScrollBar, 1, 100, 150, 3250, u"Вертикално превъртане на картината",
     u"", u"", kSysButtonFace, kSysWindowText, 12, 0, "Picture_T"},

    // Registration.
    {R::NameBox, K::TextBox, 3650, 7050, 4300, 400, u"Име", u"",
     u"Необходимо е да въведете името си във формат: Име Презиме Фамилия", kSysWindow,
     kSysWindowText, 11.25f},
    {R::NumberList, K::ComboBox, 8000, 7050, 900, 405, u"№ в клас", u"",
     u"Необходимо е да въведете и/или изберете (с плъзгача) и посочите (с курсора) номера си в "
     u"клас",
     kSysWindow},
    {R::ClassList, K::ComboBox, 8950, 7050, 900, 405, u"Клас", u"",
     u"Необходимо е да въведете и/или изберете (с плъзгача) и посочите (с курсора) клас",
     kSysWindow},
    {R::NoticeLine, K::TextBox, 3650, 7500, 6300, 400, u"Указание",
     u"/Трябва да се въведат Име, презиме, фамилия;    №;    клас/", u"", kWindowGrey,
     kSysWindowText, 12, Locked},

    // Position, percentage and grade.
    {R::PositionBox, K::TextBox, 5200, 6600, 1200, 400, u"Номер на въпроса", u"№ въпрос", u"",
     kSysWindow, kSysWindowText, 12, Locked},
    {R::PercentBox, K::TextBox, 6480, 6600, 600, 400, u"Процент", u"", u"", kSysWindow,
     kSysWindowText, 12, Locked},
    {R::GradeBox, K::TextBox, 7150, 6600, 1600, 400, u"Оценка", u"Оценка", u"", kSysWindow,
     kSysWindowText, 12, Locked},

    // The command buttons; only the first is usable before the start.
    {R::StartButton, K::CommandButton, 10000, 7050, 1100, 400, u"Въведи", u"Въведи",
     u"Едва след въвеждане на данни за име, № в клас и клас ще стартира задаването на въпроси!",
     kButtonGrey},
    {R::EvaluateButton, K::CommandButton, 10000, 6600, 1100, 400, u"Оцени", u"Оцени",
     u"Извежда текущата оценка", kButtonGrey, kSysWindowText, 12, Disabled},
    {R::ExplainButton, K::CommandButton, 8850, 6600, 1000, 400, u"Обясни", u"Обясни",
     u"Извежда обяснения към зададения въпрос", kButtonGrey, kSysWindowText, 12, Disabled},
    {R::PreviousButton, K::CommandButton, 3650, 6600, 690, 400, u"Предходен въпрос", u"",
     u"Позволява връщане към предходен въпрос за корекция/преглед", kButtonGrey, kSysWindowText, 12,
     Disabled, "", "arrow-left"},
    {R::NextButton, K::CommandButton, 4450, 6600, 690, 400, u"Следващ въпрос", u"",
     u"Позволява преминаване към следващ въпрос", kButtonGrey, kSysWindowText, 12, Disabled, "",
     "arrow-right"},
    {R::HintButton, K::CommandButton, 11400, 6580, 375, 540, u"Махни грешен отговор", u"?",
     u"Маха грешен отговор, но намалява оценката", kButtonGrey, kSysWindowText, 24,
     Hidden | Disabled | Bold},

    // Labels.
    {R::ClockLabel, K::Label, 10100, 7600, 1700, 400, u"Час", u"", kTimeTip, kWindowGrey},
    {R::FontLabel, K::Label, 11295, 7180, 495, 300, u"Избор на шрифт", u"Избор на шрифт", u"",
     kWindowGrey, kSysWindowText, 9.75f},
    {R::StripLabel, K::Label, 11400, 240, 700, 6300, u"Напредък", u"",
     u"Показва съотношение междувъпроси/отговори: бяло - оставащи въпроси, зелено - верни "
     u"отговори, червено - неверни",
     kWindowGrey, kSysWindowText, 9.75f},
    {R::TimeBarLabel, K::Label, 240, 840, 495, 3780, u"Оставащо време", u"", kTimeTip, kWindowGrey,
     kSysWindowText, 9.75f},

    // Time bar, progress strip and save bar; the save bar appears only while results are being
    // written.
    {R::TimeLeftBar, K::Shape, 300, 500, 200, 4100, u"", u"", u"", rgb(192, 192, 0)},
    {R::TimeUsedBar, K::Shape, 300, 4580, 200, 20, u"", u"", u"", rgb(224, 224, 224)},
    {R::StripWrongBar, K::Shape, 11500, 6400, 250, 20, u"", u"", u"", rgb(192, 0, 0)},
    {R::StripRightBar, K::Shape, 11500, 6400, 250, 20, u"", u"", u"", rgb(0, 192, 0)},
    {R::StripLeftBar, K::Shape, 11500, 400, 250, 6000, u"", u"", u"", rgb(255, 255, 255)},
    {R::SaveLeftBar, K::Shape, 3720, 7950, 6600, 195, u"", u"", u"", rgb(192, 0, 0), kSysWindowText,
     12, Hidden},
    {R::SaveDoneBar, K::Shape, 3720, 7950, 20, 200, u"", u"", u"", rgb(0, 192, 0), kSysWindowText,
     12, Hidden},
};
// Each role has exactly one entry, and the check below makes the entry at index r the one for role
// r. This lets design() append them in array order and control(role) find each by the role's
// number, so a new role needs its entry at the matching place.
static_assert(std::size(kDesign) == kRoleCount);
static_assert([] {
    for (int r = 0; r < kRoleCount; ++r) {
        if (kDesign[r].role != Role(r))
            return false;
    }
    return true;
}());

// The keyboard follows the reading order of the window.
constexpr Role kTabOrder[] = {
    R::NameBox,       R::NumberList,     R::ClassList,      R::StartButton,
    R::Option1,       R::Option2,        R::Option3,        R::Option4,
    R::Option5,       R::Option6,        R::PreviousButton, R::NextButton,
    R::ExplainButton, R::EvaluateButton, R::HintButton,     R::PicturePanel,
};

// Child entries give their parent's name as written in that parent's name field; enabled false
// makes the item start disabled.
struct MenuDesign {
    MenuRole role;
    const char* name;
    const char16_t* caption;
    const char* parent = ""; // empty for a menu of the bar
    bool enabled = true;
};

constexpr MenuDesign kMenus[] = {
    {MenuRole::Exit, "mnuKrajtest", u"Изход"},
    {MenuRole::ColourFont, "mnu_cwiat_fint", u"Цвят/шрифт"},
    {MenuRole::Help, "mnu_help", u"Помощ"},
    {MenuRole::AboutTest, "mnu_help_Za_Test", u"За теста", "mnu_help"},
    {MenuRole::Textbooks, "mnu_Test_Dis_Otgowori0", u"Одобрени учебници", "mnu_help"},
    {MenuRole::ExpectedResults, "mnu_help_Ochakw_rez", u"Очаквани резултати", "mnu_help"},
    {MenuRole::MaterialInfo, "mnu_help_dopuln_pomosh", u"Информация за материала на теста",
     "mnu_help"},
    {MenuRole::QuestionMaterial, "mnu_help_dopuln_wypros", u"Помощен  материал за въпроса",
     "mnu_help", false},
    {MenuRole::AnswersMaterial, "mnu_Test_Dis_OtgoworiN", u"Помощен  материал за отговорите",
     "mnu_help", false},
    {MenuRole::ExtraHelp, "mnu_help_dopuln_pomoshN", u"Помощен  материал", "mnu_help", false},
    {MenuRole::Authors, "mnu_awtori", u"Автори"},
    {MenuRole::AuthorLine, "awtor_T", u"", "mnu_awtori"},
};
// As with kDesign: one entry per menu role in enum order, so menu(role) can index the built vector
// directly.
static_assert(std::size(kMenus) == kMenuCount);
static_assert([] {
    for (int r = 0; r < kMenuCount; ++r) {
        if (kMenus[r].role != MenuRole(r))
            return false;
    }
    return true;
}());

// Gives the rows from..to as text, padding one-digit numbers with a leading space so every row up
// to 99 has two characters. numberedRows(1, 30) gives " 1" to " 9", then "10" to "30"; from > to
// gives an empty list.
QStringList numberedRows(int from, int to) {
    QStringList rows;
    for (int i = from; i <= to; ++i)
        rows << (i < 10 ? QStringLiteral(" %1").arg(i) : QString::number(i));
    return rows;
}

// Builds four grades times six letters, 24 rows, each a padded grade followed by a letter: grade 9
// becomes " 9" plus the letter, while 10 to 12 need no padding. Each letter is one UTF-16 unit, so
// iterating the literal by QChar visits them one at a time.
QStringList classRows() {
    QStringList rows;
    for (int grade = 9; grade <= 12; ++grade) {
        for (QChar letter : QStringLiteral("абвгде"))
            rows << (grade < 10 ? QStringLiteral(" %1").arg(grade) : QString::number(grade)) +
                        letter;
    }
    return rows;
}

// The name and array index come from controlName for the role, not from the entry. The flag bits
// become separate booleans, with Hidden and Disabled inverted into visible and enabled. Fields the
// design has no column for, such as value, scroll range and tab index, keep Control's defaults.
Control fromDesign(const ControlDesign& d) {
    Control c;
    c.role = d.role;
    const ControlName& n = controlName(d.role);
    c.name = QLatin1String(n.name);
    c.index = n.index;
    c.kind = d.kind;
    c.container = QLatin1String(d.container);
    c.left = d.left;
    c.top = d.top;
    c.width = d.width;
    c.height = d.height;
    c.accessibleName = QString::fromUtf16(d.accessibleName);
    c.text = QString::fromUtf16(d.text);
    c.toolTip = QString::fromUtf16(d.toolTip);
    c.backColour = d.backColour;
    c.foreColour = d.foreColour;
    c.font.size = d.fontSize;
    c.font.bold = d.flags & Bold;
    c.font.italic = d.flags & Italic;
    c.locked = d.flags & Locked;
    c.multiLine = d.flags & MultiLine;
    c.visible = !(d.flags & Hidden);
    c.enabled = !(d.flags & Disabled);
    c.pictureName = QLatin1String(d.pictureName);
    return c;
}

} // namespace

// Gives "name" for a control outside any array (index below zero) and "name(index)" otherwise, so
// a name N with index 3 gives "N(3)".
QString controlKey(Role role) {
    const ControlName& n = controlName(role);
    return n.index < 0 ? QLatin1String(n.name)
                       : QStringLiteral("%1(%2)").arg(QLatin1String(n.name)).arg(n.index);
}

// Inverts controlKey by building the key of every role in order. The first exact, case-sensitive
// match wins, and an unknown key yields nullopt.
std::optional<Role> roleForKey(const QString& key) {
    for (int r = 0; r < kRoleCount; ++r) {
        if (controlKey(Role(r)) == key)
            return Role(r);
    }
    return std::nullopt;
}

// Uses the same format as controlKey but reads this control's own name and index, so the two agree
// as long as those fields keep the values fromDesign gave them.
QString Control::key() const {
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

// For example, the hint button's caption "?" contains no letter, so it is announced by its
// accessible name. A command button captioned with a word is announced by that caption, and a text
// box is always announced by its accessible name, whatever it holds.
QString Control::shownName() const {
    const bool captioned = kind == ControlKind::CommandButton || kind == ControlKind::Label;
    const bool inWords =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
    return captioned && inWords ? text : accessibleName;
}

// A label's non-empty caption wins. Any other control, or a label with an empty caption (as the
// time bar label is designed), gives accessibleValue, which may be empty.
QString Control::shownValue() const {
    if (kind == ControlKind::Label && !text.isEmpty())
        return text;
    return accessibleValue;
}

// Starts from a default WindowModel and changes only the window colour, the controls, the combo
// rows, the tab indices, the menus and Timer1's interval; the caption stays empty.
WindowModel WindowModel::design() {
    WindowModel m;
    m.backColour = kWindowGrey;
    // Appending in kDesign order puts the control of role r at controls[r], which every
    // control(role) call below relies on, so this loop has to run before them.
    m.controls.reserve(kRoleCount);
    for (const ControlDesign& d : kDesign)
        m.controls << fromDesign(d);
    m.control(Role::NumberList).items = numberedRows(1, 30);
    m.control(Role::ClassList).items = classRows();
    // Tab indices follow the position in kTabOrder, from 0 for the name box up to 15 for the
    // picture panel. Roles not listed keep -1 and stay out of the keyboard chain.
    int tab = 0;
    for (Role r : kTabOrder)
        m.control(r).tabIndex = tab++;
    // Menus are appended in kMenus order, which the static check ties to MenuRole, so menu(role)
    // can index this vector; visible keeps its default of true.
    for (const MenuDesign& d : kMenus) {
        MenuItem it;
        it.name = QLatin1String(d.name);
        it.caption = QString::fromUtf16(d.caption);
        it.parent = QLatin1String(d.parent);
        it.enabled = d.enabled;
        m.menus << it;
    }
    // Only the interval is set: both timers stay disabled here, and Timer2 keeps an interval of
    // zero.
    m.Timer1.interval = 1000;
    return m;
}

// qFatal ends the program when the array has no such element, so a missing element never reaches
// the caller as an invalid reference.
Control& WindowModel::element(ControlArray array, int index) {
    Control* c = find(array, index);
    if (!c)
        qFatal("No element %d of control array %d in the window model", index, int(array));
    return *c;
}

// Reuses the non-const lookup by casting away const; that path only reads the model, so the object
// is not changed.
const Control& WindowModel::element(ControlArray array, int index) const {
    return const_cast<WindowModel*>(this)->element(array, index);
}

// arrayRole maps the pair to a role, or to nothing when the design has no such element. The
// returned pointer points into controls and stays valid only until that vector reallocates.
Control* WindowModel::find(ControlArray array, int index) {
    const std::optional<Role> role = arrayRole(array, index);
    return role ? &control(*role) : nullptr;
}

} // namespace orvanta
