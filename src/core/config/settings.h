#pragma once
// What a teacher tunes about a test: the settings S0..S70, the grade table and the two text
// values of the configuration file.

#include <QString>
#include <array>

namespace orvanta {

// Setting numbers by name.
enum Setting : int {
    Random_Order = 0,
    Random_Answers = 1,
    Allow_Return = 2,
    Allow_Evaluate = 3,
    Show_Correct = 4,
    Training_Mode = 5,
    Allow_Skip = 6,
    Penalty_Holds = 7,
    End_At_Mandatory = 8,
    Show_Clock = 9,
    Show_Weight = 10,
    Supplementary_Help = 11,
    Show_Time_Bar = 13,
    Countdown_Clock = 14,
    Progress_Strip = 15,
    Colour_Menu = 16,
    Reveal_Effects = 17,
    Require_Registration = 18,
    Hint_Button = 19,
    Start_Question = 30,
    Mandatory_Count = 31,
    Results_File_Number = 32,
    Question_Minutes = 33,
    Test_Minutes = 34,
    Penalty_Seconds = 35,
    Results_Format = 36,
    Repeat_Window = 38,
    Answer_Label_Style = 40,
    Hint_Penalty_Percent = 41,
};

// The longest time limit, in minutes, of Question_Minutes and Test_Minutes: its seconds,
// 32760, still fit the 16-bit count they become.
inline constexpr qint16 kMaxLimitMinutes = 546;

class Settings {
public:
    static constexpr int kCount = 71; // S0..S70; S70 is never filled from the file
    qint16 operator[](int k) const { return k >= 0 && k < kCount ? m_values[k] : 0; }
    qint16& operator[](int k) { return m_values.at(k); }
    // A setting is on when it is 1 or more.
    bool on(int k) const { return (*this)[k] >= 1; }

private:
    std::array<qint16, kCount> m_values{};
};

struct GradeEntry {
    quint8 minPercent = 0;
    QString wording;
};

struct GradeTable {
    static constexpr int kSize = 16; // entries 0..15; entry 0 belongs to the grading
    std::array<GradeEntry, kSize> entries{};
    quint8 count = 0; // number of the last entry filled from the file
};

struct Configuration {
    Settings settings;
    GradeTable grades;
    // Decoded text fields of records 51..59, by record number − 50 (1..9).
    std::array<QString, 10> textValues{};
    quint8 errorCode = 0;

    const QString& codeNameText() const { return textValues[4]; } // record 54
    const QString& versionText() const { return textValues[8]; }  // record 58
};

} // namespace orvanta
