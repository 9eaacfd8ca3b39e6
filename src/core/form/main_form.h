#pragma once
// The main window of the test: owns the model, the run and its components. Its public
// methods are the window's event handlers, each run through the guarded entry point handle(),
// and what the view and the tests read of its state.
//
// The implementation is split by area (main_form_*.cpp); each area keeps its declarations in
// its own section below. The work itself lives in small components with explicit
// dependencies; the methods here wire them together in the order the window needs.

#include "bank/test_bank.h"
#include "config/settings.h"
#include "engine/clock.h"
#include "engine/run_state.h"
#include "results/results_records.h"
#include "results/results_writer.h"
#include "ui/cwiat.h"
#include "ui/host.h"
#include "ui/layout.h"
#include "ui/message_catalogue.h"
#include "ui/picture_show.h"
#include "ui/question_preview.h"
#include "window/window_model.h"

#include <QFile>
#include <QRectF>
#include <QString>
#include <array>
#include <exception>
#include <memory>

namespace orvanta {

// Thrown once the program has been ended, so that whatever was waiting on a prompt unwinds
// without touching state. Only the entry points catch it.
struct ProgramEnded : std::exception {
    const char* what() const noexcept override { return "program ended"; }
};

class Test_Nach {
public:
    // testFolder is the folder of configuration, run marker and results (TEST).
    Test_Nach(TestBank& bank, Host& host, QString testFolder);
    ~Test_Nach();

    Test_Nach(const Test_Nach&) = delete;
    Test_Nach& operator=(const Test_Nach&) = delete;

    // ---- What the view draws and the tests read ------------------------------------------
    const WindowModel& model() const { return m_model; }
    const RunState& run() const { return m_run; }
    const Settings& settings() const { return m_config.settings; }
    bool ended() const { return m_ended; }
    const QString& testFolder() const { return m_testFolder; }
    QString configPath() const;
    QString runMarkerPath() const;
    const QString& resultsPath() const { return m_resultsPath; }
    // Where the results go when the results file cannot be written: the home folder unless
    // set otherwise.
    void setResultsFallbackFolder(const QString& folder) { m_resultsFallbackFolder = folder; }
    // The values the message texts carry.
    MessageContext messageContext() const;
    qint16 timeLimitSeconds() const { return m_timeLimit; }
    qint32 runSeconds() const { return m_clock.runSeconds; }
    // The seconds counted against the time limit; moves between questions restart them.
    qint32 questionSeconds() const { return m_clock.questionSeconds; }
    const BarGeometry& barGeometry() const { return m_barGeometry; }
    const PictureState& pictures() const { return m_pictures.state(); }
    const Cwiat& cwiat() const { return m_cwiat; }
    const ResultsWriter& resultsWriter() const { return m_resultsWriter; }

    // ---- Start-up and end (main_form_startup.cpp) ----------------------------------------
    // The start-up sequence; may end the program (check ended() afterwards).
    void Form_Load();
    // Menu "За теста": the start instructions into the information box.
    void mnu_help_Za_Test_Click();
    // The window's close button: before the test it simply ends the program; during the test
    // it asks as "Изход" does, so a run is never dropped by a stray click.
    void Form_QueryUnload();
    // The desktop session is ending (logout, shutdown, a termination signal) and nobody is
    // left to answer a prompt. Before the first question the program ends as any orderly end
    // does; during the test the results so far are written as "Изход" writes them, and the run
    // marker stays empty on disk, since the run was cut short. Works under an open box or menu
    // like every other event.
    void Session_End();

    // ---- The teacher's preview (main_form_preview.cpp) -----------------------------------
    // On a window where nothing has run yet: question q (held to 1..N) as a run shows it when
    // it first comes up, the answers numbered in markerStyle and in the bank's order, then
    // the view asked for. There is no configuration file, run marker or results file; the
    // buttons to grade and to move and the menu items to end the test and to change colours
    // are off, while the answer options, "Обясни", the help menu and the picture panel work
    // as in a run.
    void Show_Preview(int q, qint16 markerStyle, PreviewView view);

    // ---- Test run (main_form_run.cpp) ----------------------------------------------------
    // A command button by its index in cmdTest.
    void cmdTest_Click(int index);
    // An answer option by its index in Otgowor.
    void Otgowor_Click(int index);
    void mnuKrajtest_Click();
    void mnu_Test_Dis_Otgowori0_Click();
    void mnu_help_Ochakw_rez_Click();
    void mnu_help_dopuln_pomosh_Click();
    void mnu_help_dopuln_wypros_Click();
    void mnu_Test_Dis_OtgoworiN_Click();
    void mnu_help_dopuln_pomoshN_Click();
    // A mouse button pressed on the window's own surface; the right one offers the help menu.
    void Form_MouseDown(Qt::MouseButton button);
    // The student typing into the name box (index 0) or a combo box (klas); a field the start
    // has frozen keeps its text.
    void Text_Dru_Change(int index, const QString& text);
    void klas_Change(int index, const QString& text);

    // ---- The one-second clock (main_form_timing.cpp) -------------------------------------
    // Ticks keep coming while a message box is open.
    void Timer1_Timer();

    // ---- Pictures (main_form_pictures.cpp) -----------------------------------------------
    // A scroll bar of the panel has a new value (Change) or its thumb is being dragged
    // (Scroll).
    void HScroll_T_Change(int value);
    void HScroll_T_Scroll(int value);
    void VScroll_T_Change(int value);
    void VScroll_T_Scroll(int value);
    void Picture_T_Click();
    // The reveal clock.
    void Timer2_Timer();

    // ---- Appearance and layout (main_form_appearance.cpp) --------------------------------
    // Menu "Цвят/шрифт": the colour and font dialog, then the list onto the window, whether
    // the dialog saved or not.
    void mnu_cwiat_fint_Click();
    // The window's inner area, in twips, changed: resized, maximised or first shown.
    void Form_Resize(float innerWidth, float innerHeight);

private:
    // Every event handler runs its body through this: nothing happens once the program has
    // ended, and the end unwinds back to here.
    template <class F> void handle(F&& body) {
        if (m_ended)
            return;
        try {
            body();
        } catch (const ProgramEnded&) {
        }
    }

    // ---- Messages and the end (main_form.cpp) --------------------------------------------
    // The message box of a catalogue code; "Yes" or "No".
    QString Greska_Otgowor1(quint8 code);
    [[noreturn]] void Message_And_End(quint8 code);
    // A box with a text of its own; true for Yes. Unwinds when the program ended while the
    // box was open.
    bool prompt(const QString& text, int style);
    // Closes what the program holds open and ends it; nothing of the window acts afterwards.
    [[noreturn]] void End_Program();
    // Closes the files the program holds open; their content stays written.
    void closeFiles();

    TestBank& m_bank;
    Host& m_host;
    QString m_testFolder;
    WindowModel m_model;
    Configuration m_config;
    RunState m_run;
    bool m_ended = false;
    bool m_sessionEnding = false;

    // ---- Start-up ------------------------------------------------------------------------
    void createRunMarker();
    // Closes the run marker, writing its content; with remove, deletes the file as well.
    void Close_Run_Marker(bool remove);
    // Closes the run marker without its content, so that the next start sees an interrupted run.
    void abandonRunMarker();
    qint16 m_timeLimit = 1;
    std::unique_ptr<QFile> m_runMarker;

    // ---- Test run ------------------------------------------------------------------------
    // Registration and start.
    void Start_Test();
    void Poema_Nastrojki();
    // Question order.
    void Make_Question_Order();
    void Make_Answer_Order();
    void Prepare_Question();
    void Load_Question();
    // The help texts into the information box: which 0 for the test-wide text, else the
    // question's.
    void Show_Answer_Help(quint8 which);
    void Show_Question_Help(quint8 which);
    void Show_Extra_Help(quint8 which);
    // Answering and navigation.
    void Restore_Answer_Mark();
    void Lock_Answers();
    void Unlock_Answers();
    void Mark_Answers(int request); // 1: show correct and wrong; 2: clear the marks
    void Remove_Wrong_Answer();
    void Explain_Question();
    void Next_Question();
    void Previous_Question();
    void Clear_Question_Panels();
    void Confirm_Exit();
    [[noreturn]] void End_Test();
    // The question on screen changed while a prompt about it was open (the clock may move on
    // inside a message box): the answer to that prompt no longer applies.
    bool questionChangedSince(qint16 position, qint16 question) const;
    void selectOption(int index);

    // ---- Timing, scoring and results -----------------------------------------------------
    void Update_Clock_Text();
    void Advance_Time_Bar();
    // Puts the time bar back to full for a new question (not when it measures the whole test).
    void Reset_Time_Bar();
    void Show_Penalty_Hold();
    void Evaluate_Run(bool silent);
    void Show_Grade();
    void Reset_Grade_Table();
    void Advance_Progress_Strip();
    void Write_Start_Record();
    void Write_Results_Summary();
    void Advance_Save_Bar();
    QString resultsFallbackFolder() const;
    // Appends lines to the results file, asking the student to try again and falling back to
    // the fallback folder when it cannot (without asking once the session ends); false only
    // when neither place took them.
    bool saveResults(const QStringList& lines);
    // One append to path. While another program holds the file the window shows that it is
    // saving and goes on painting, the clock ticking; an end of the program meanwhile unwinds.
    QString appendResults(const QString& path, const QStringList& lines, const QString& title);
    StudentFields studentFields();
    ClockCounters m_clock;
    QString m_resultsPath;
    QString m_resultsFallbackFolder;
    ResultsWriter m_resultsWriter;
    // Set once the summary is being written: the run is over and the clock must not act.
    bool m_closingRun = false;
    // The time bar and the progress strip in words, beside their labels.
    void describeTimeBar();
    int m_stripSteps = 0;
    // Set while a results write waits for the file: the buttons must not move the run on.
    bool m_savingResults = false;
    // Lines a results write has not placed yet while it waits on the student's answer; a
    // session end under that prompt places them itself.
    QStringList m_pendingResults;

    // ---- Pictures ------------------------------------------------------------------------
    // The question's picture, or the explanation's on "Обясни", for the question on screen.
    void Show_Question_Picture();
    void Show_Explanation_Picture();
    PictureShow m_pictures{m_model, m_bank, m_host};

    // ---- Appearance and layout -----------------------------------------------------------
    // Start-up: the window's design colours into rows 3..18 of the list, then applied.
    void Capture_Design_Colours();
    // Start-up: the proportions of every control, and the bars' first geometry from them.
    void Record_Layout();
    // The bars' shapes are worked out in the coordinates of the window as laid out at
    // start-up, where their step arithmetic holds; on screen they follow the window in
    // proportion, so a maximised window does not leave them lying across the questions.
    template <class F> void inBarCoordinates(F&& work) {
        for (int i = 0; i <= 6; ++i)
            setGeometry(m_model.Shape_Lenta(i), m_barShapes[i]);
        work();
        for (int i = 0; i <= 6; ++i)
            m_barShapes[i] = geometryOf(m_model.Shape_Lenta(i));
        placeBarShapes();
    }
    void placeBarShapes();
    static QRectF geometryOf(const Control& c) { return {c.left, c.top, c.width, c.height}; }
    static void setGeometry(Control& c, const QRectF& r);
    Cwiat m_cwiat{m_bank};
    Layout m_layout;
    BarGeometry m_barGeometry;
    std::array<QRectF, 7> m_barShapes{};
    float m_barBaseWidth = 0; // the inner area the bars' coordinates belong to
    float m_barBaseHeight = 0;
};

} // namespace orvanta
