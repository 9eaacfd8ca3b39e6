#pragma once
// Every control of the main window by the part it plays, with the name, array and index the
// window's design gives it, and every item of its menus by what it shows. The logic names a control
// by its role, so a misspelt control is a build error; the design's names stay for the widgets'
// object names ("Text_otg(3)"), by which the window tests and the end-to-end tests find them.

#include <QString>
#include <array>
#include <optional>

namespace orvanta {

// The control arrays of the main window, numbered as the start-up table numbers them.
enum ControlArray : int {
    NoArray = 0,
    Array_Text_otg = 1,
    Array_cmdTest = 2,
    Array_Otgowor = 3,
    Array_Label1 = 4,
    Array_Text_Dru = 5,
    Array_klas = 6,
    Array_Shape_Lenta = 7,
};
inline constexpr int kArrayCount = 8;

// In the order of the design, which is the order of WindowModel::controls: a container comes
// before what it holds.
enum class Role : quint8 {
    QuestionBox, // Text_otg(0)
    AnswerBox1,  // Text_otg(1..6): the answers in display order
    AnswerBox2,
    AnswerBox3,
    AnswerBox4,
    AnswerBox5,
    AnswerBox6,
    InfoBox,     // Text_otg(7): start instructions, help texts, explanations
    AnswerFrame, // Frame1, holding the options
    Option1,     // Otgowor(1..6): choosing the answer at that display position
    Option2,
    Option3,
    Option4,
    Option5,
    Option6,
    PicturePanel,   // Picture_T
    PictureHScroll, // HScroll_T, inside the panel
    PictureVScroll, // VScroll_T, inside the panel
    NameBox,        // Text_Dru(0): the student's name
    NumberList,     // klas(0): the number in class
    ClassList,      // klas(1): the class
    NoticeLine,  // Text_Dru(4): what to register, later the pace hold and "Записване…"
    PositionBox, // Text_Dru(1): position in the run
    PercentBox,  // Text_Dru(2)
    GradeBox,    // Text_Dru(3)
    StartButton, // cmdTest(0): "Въведи" starts the run, then offers the help menu
    EvaluateButton, // cmdTest(1): "Оцени"
    ExplainButton,  // cmdTest(2): "Обясни"
    PreviousButton, // cmdTest(3)
    NextButton,     // cmdTest(4)
    HintButton,     // cmdTest(5): "?", takes away a wrong answer
    ClockLabel,     // Label1(0)
    FontLabel,      // Label1(1): "Избор на шрифт"
    StripLabel,     // Label1(2): beside the progress strip
    TimeBarLabel,   // Label1(3): beside the time bar
    TimeLeftBar,    // Shape_Lenta(0): the time bar's remaining time
    TimeUsedBar,    // Shape_Lenta(1): the time bar's elapsed time
    StripWrongBar,  // Shape_Lenta(2): the progress strip's red
    StripRightBar,  // Shape_Lenta(3): the progress strip's green
    StripLeftBar,   // Shape_Lenta(4): the progress strip's white, questions to come
    SaveLeftBar,    // Shape_Lenta(5): the save bar's red
    SaveDoneBar,    // Shape_Lenta(6): the save bar's green
};
inline constexpr int kRoleCount = int(Role::SaveDoneBar) + 1;

// The design's name of a control: a name, and its array and index when it belongs to one.
struct ControlName {
    const char* name;
    ControlArray array;
    int index; // -1 outside an array
};

inline constexpr std::array<ControlName, kRoleCount> kControlNames = {{
    {"Text_otg", Array_Text_otg, 0},
    {"Text_otg", Array_Text_otg, 1},
    {"Text_otg", Array_Text_otg, 2},
    {"Text_otg", Array_Text_otg, 3},
    {"Text_otg", Array_Text_otg, 4},
    {"Text_otg", Array_Text_otg, 5},
    {"Text_otg", Array_Text_otg, 6},
    {"Text_otg", Array_Text_otg, 7},
    {"Frame1", NoArray, -1},
    {"Otgowor", Array_Otgowor, 1},
    {"Otgowor", Array_Otgowor, 2},
    {"Otgowor", Array_Otgowor, 3},
    {"Otgowor", Array_Otgowor, 4},
    {"Otgowor", Array_Otgowor, 5},
    {"Otgowor", Array_Otgowor, 6},
    {"Picture_T", NoArray, -1},
    {"HScroll_T", NoArray, -1},
    {"VScroll_T", NoArray, -1},
    {"Text_Dru", Array_Text_Dru, 0},
    {"klas", Array_klas, 0},
    {"klas", Array_klas, 1},
    {"Text_Dru", Array_Text_Dru, 4},
    {"Text_Dru", Array_Text_Dru, 1},
    {"Text_Dru", Array_Text_Dru, 2},
    {"Text_Dru", Array_Text_Dru, 3},
    {"cmdTest", Array_cmdTest, 0},
    {"cmdTest", Array_cmdTest, 1},
    {"cmdTest", Array_cmdTest, 2},
    {"cmdTest", Array_cmdTest, 3},
    {"cmdTest", Array_cmdTest, 4},
    {"cmdTest", Array_cmdTest, 5},
    {"Label1", Array_Label1, 0},
    {"Label1", Array_Label1, 1},
    {"Label1", Array_Label1, 2},
    {"Label1", Array_Label1, 3},
    {"Shape_Lenta", Array_Shape_Lenta, 0},
    {"Shape_Lenta", Array_Shape_Lenta, 1},
    {"Shape_Lenta", Array_Shape_Lenta, 2},
    {"Shape_Lenta", Array_Shape_Lenta, 3},
    {"Shape_Lenta", Array_Shape_Lenta, 4},
    {"Shape_Lenta", Array_Shape_Lenta, 5},
    {"Shape_Lenta", Array_Shape_Lenta, 6},
}};

constexpr const ControlName& controlName(Role role) {
    return kControlNames[std::size_t(role)];
}

// The highest index of each array.
constexpr int controlBound(ControlArray array) {
    int bound = -1;
    for (const ControlName& n : kControlNames) {
        if (n.array == array && n.index > bound)
            bound = n.index;
    }
    return bound;
}

namespace detail {

inline constexpr int kMaxArrayIndex = 7;
// The role of every element of every array; -1 where the design has none.
inline constexpr auto kArrayRoles = [] {
    std::array<std::array<int, kMaxArrayIndex + 1>, kArrayCount> roles{};
    for (auto& row : roles)
        row.fill(-1);
    for (int r = 0; r < kRoleCount; ++r) {
        const ControlName& n = kControlNames[std::size_t(r)];
        if (n.array != NoArray)
            roles[std::size_t(n.array)][std::size_t(n.index)] = r;
    }
    return roles;
}();

} // namespace detail

// Element index of an array, or nothing when the design has no such element.
constexpr std::optional<Role> arrayRole(ControlArray array, int index) {
    if (array <= NoArray || array >= kArrayCount || index < 0 || index > detail::kMaxArrayIndex)
        return std::nullopt;
    const int r = detail::kArrayRoles[std::size_t(array)][std::size_t(index)];
    return r < 0 ? std::nullopt : std::optional<Role>(Role(r));
}

// The items of the menus, in the order of the design: a menu of the bar before its items.
enum class MenuRole : quint8 {
    Exit,             // mnuKrajtest: "Изход"
    ColourFont,       // mnu_cwiat_fint: "Цвят/шрифт"
    Help,             // mnu_help: "Помощ"
    AboutTest,        // mnu_help_Za_Test: the start instructions
    Textbooks,        // mnu_Test_Dis_Otgowori0: the approved textbooks
    ExpectedResults,  // mnu_help_Ochakw_rez
    MaterialInfo,     // mnu_help_dopuln_pomosh: on the test's material
    QuestionMaterial, // mnu_help_dopuln_wypros: on the question on screen
    AnswersMaterial,  // mnu_Test_Dis_OtgoworiN: on its answers
    ExtraHelp,        // mnu_help_dopuln_pomoshN: its extra help
    Authors,          // mnu_awtori
    AuthorLine,       // awtor_T, the one item under "Автори"
};
inline constexpr int kMenuCount = int(MenuRole::AuthorLine) + 1;

// The key of a control: its name, followed by its index in brackets inside an array
// ("Text_otg(3)", "Frame1").
QString controlKey(Role role);
// The role a key names, or nothing.
std::optional<Role> roleForKey(const QString& key);

} // namespace orvanta
