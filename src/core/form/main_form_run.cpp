// The test run: registration and start, the order of the questions, their display and help
// texts, answering, moving between questions and the end of the test.

#include "form/main_form.h"

#include "engine/navigation.h"
#include "engine/question_order.h"
#include "engine/registration.h"
#include "ui/help_texts.h"
#include "ui/question_display.h"

namespace orvanta {

namespace {

// Replies of Greska_Otgowor1 are compared with this text, and any other reply counts as a refusal.
const QString kYes = QStringLiteral("Yes");
// Each explanation row is preceded by it, so an opened explanation starts with a line break and
// never equals kNothingExplained.
const QString kCrLf = QStringLiteral("\r\n");
// The information box holding just this means no explanation was opened for the question.
const QString kNothingExplained = QStringLiteral(" ");

// The rows a help item shows: the whole test-wide entry, or row 0 of the question's entry.
QStringList helpRows(const QVector<QStringList>& collection, quint8 which, int q) {
    // Which 0 returns the test-wide entry, element 0, whole. Any other value only means "the
    // question's own", and q picks the entry, of which just row 0 is shown. value() gives an empty
    // list or string for an index out of range, so a missing entry shows as one empty row.
    if (which == 0)
        return collection.value(0);
    return {collection.value(q).value(0)};
}

} // namespace

// ---- Event handlers ---------------------------------------------------------------------

void Test_Nach::cmdTest_Click(int index) {
    handle([&] {
        // While results are being written nothing may move the run on, nor start it a second
        // time: until its first question is shown, the first button still starts the run.
        if (m_savingResults || m_closingRun)
            return;
        const int q = m_run.currentQuestion;
        // An index with no role in the button array leaves the click without effect.
        const std::optional<Role> button = arrayRole(Array_cmdTest, index);
        if (!button)
            return;
        switch (*button) {
        case Role::StartButton:
            // Before the first question (q 0) the first button starts the run. Afterwards
            // Start_Test has relabelled it "Помощ", and it opens the help menu as a popup at the
            // button.
            if (q == 0) {
                Start_Test();
            } else {
                m_host.popupMenu(m_model.menu(MenuRole::Help).name,
                                 m_model.control(Role::StartButton).key());
                // A menu item chosen from the popup may end the program; throwing ProgramEnded
                // keeps this click from going on after that.
                if (m_ended)
                    throw ProgramEnded();
            }
            break;
        case Role::EvaluateButton:
            // A missing answer (0 or -1) gets message 24. Evaluation also needs a second position
            // to have been reached, so on the first question the button does nothing.
            if (m_run.givenAnswer[q] < 1) {
                Greska_Otgowor1(24);
            } else if (m_run.highestPosition >= 2) {
                Evaluate_Run(false);
            }
            break;
        case Role::ExplainButton:
            Explain_Question();
            break;
        case Role::PreviousButton:
            Previous_Question();
            break;
        case Role::NextButton:
            Next_Question();
            break;
        case Role::HintButton:
            Remove_Wrong_Answer();
            break;
        default:
            break;
        }
    });
}

void Test_Nach::Otgowor_Click(int index) {
    handle([&] { selectOption(index); });
}

void Test_Nach::selectOption(int index) {
    // Indices outside 1..answerCount are ignored, so with 4 answers an index of 5, a hidden
    // option, changes nothing.
    if (index < 1 || index > m_run.answerCount)
        return;
    // Option buttons of one frame exclude each other.
    for (int i = 1; i <= m_run.answerCount; ++i)
        m_model.Otgowor(i).value = i == index;
    const int q = m_run.currentQuestion;
    // Every selection, by click or by program, stores the answer's position and passes the click
    // count through countedClick.
    m_run.givenAnswer[q] = qint16(index);
    m_run.clickCount[q] = countedClick(m_run.clickCount[q]);
}

void Test_Nach::mnuKrajtest_Click() {
    handle([&] { Confirm_Exit(); });
}

// Which 0 shows the test-wide entry and sets no help mark, as do the next two items.
void Test_Nach::mnu_Test_Dis_Otgowori0_Click() {
    handle([&] { Show_Answer_Help(0); });
}

void Test_Nach::mnu_help_Ochakw_rez_Click() {
    handle([&] { Show_Question_Help(0); });
}

void Test_Nach::mnu_help_dopuln_pomosh_Click() {
    handle([&] { Show_Extra_Help(0); });
}

void Test_Nach::mnu_help_dopuln_wypros_Click() {
    handle([&] {
        const int q = m_run.currentQuestion;
        // The use is recorded in the question's own help marks before the text is shown. The
        // answer and extra help items record it after showing.
        setHelpMark(m_run.helpMarks[q], QuestionHelp, kMarkUsed);
        Show_Question_Help(quint8(q));
    });
}

void Test_Nach::mnu_Test_Dis_OtgoworiN_Click() {
    handle([&] {
        const int q = m_run.currentQuestion;
        Show_Answer_Help(quint8(q));
        setHelpMark(m_run.helpMarks[q], AnswerHelp, kMarkUsed);
    });
}

void Test_Nach::mnu_help_dopuln_pomoshN_Click() {
    handle([&] {
        const int q = m_run.currentQuestion;
        Show_Extra_Help(quint8(q));
        setHelpMark(m_run.helpMarks[q], ExtraHelp, kMarkUsed);
    });
}

void Test_Nach::Form_MouseDown(Qt::MouseButton button) {
    handle([&] {
        if (button != Qt::RightButton)
            return;
        // Unlike the first button's popup, no control key is given.
        m_host.popupMenu(m_model.menu(MenuRole::Help).name, QString());
        if (m_ended)
            throw ProgramEnded();
    });
}

void Test_Nach::Text_Dru_Change(int index, const QString& text) {
    handle([&] {
        Control* box = m_model.find(Array_Text_Dru, index);
        // Typing reaches the box only while it is enabled and not locked; an index with no box
        // (null) is ignored.
        if (box && box->enabled && !box->locked)
            box->text = text;
    });
}

void Test_Nach::klas_Change(int index, const QString& text) {
    handle([&] {
        Control* combo = m_model.find(Array_klas, index);
        // A combo needs only to be enabled.
        if (combo && combo->enabled)
            combo->text = text;
    });
}

// ---- Registration and start ---------------------------------------------------------------

void Test_Nach::Start_Test() {
    const Settings& s = settings();
    Control& nameBox = m_model.control(Role::NameBox);
    // Without required registration an empty name becomes kAnonymousName. With it, any non-zero
    // result of checkRegistration gives message 4 and returns before any control is changed.
    if (s[Require_Registration] < 1) {
        if (nameBox.text.isEmpty())
            nameBox.text = kAnonymousName;
    } else if (checkRegistration(nameBox.text, m_model.control(Role::NumberList).text,
                                 m_model.control(Role::ClassList).text) != 0) {
        Greska_Otgowor1(4);
        return;
    }

    // The name is kept aside while the box shows a notice during the order's generation, and is
    // put back once the order is made.
    const QString name = nameBox.text;
    nameBox.text = QStringLiteral("Генерирам последователността на въпросите");
    for (int i = 1; i <= m_run.answerCount; ++i)
        m_model.Otgowor(i).enabled = true;
    nameBox.mousePointer = kPointerNoDrop;

    Control& first = m_model.control(Role::StartButton);
    // Without supplementary help the first button is hidden and disabled; otherwise it stays as
    // the help button that cmdTest_Click opens the popup with.
    if (s[Supplementary_Help] < 1) {
        first.enabled = false;
        first.visible = false;
    } else {
        first.text = QStringLiteral("Помощ");
        first.toolTip = QStringLiteral("Ще покаже допълнително обяснение (ако е въведено такова)");
    }
    m_model.control(Role::NoticeLine).visible = false;
    m_model.control(Role::NoticeLine).enabled = false;

    // The combo boxes go on showing exactly what was typed or chosen, even a value that is
    // not in their lists.
    for (Role r : {Role::NumberList, Role::ClassList}) {
        Control& combo = m_model.control(r);
        // Item 0 is overwritten with the typed text, or added when the list is empty, so the at(0)
        // below is always in range.
        if (combo.items.isEmpty())
            combo.items << combo.text;
        else
            combo.items[0] = combo.text;
    }
    nameBox.enabled = false;
    for (Role r : {Role::ClassList, Role::NumberList}) {
        Control& combo = m_model.control(r);
        // The shown text is taken back from item 0, which studentFields reads for the results
        // records.
        combo.text = combo.items.at(0);
        combo.enabled = false;
    }

    Poema_Nastrojki();

    m_model.control(Role::ClockLabel).visible = true;
    m_model.control(Role::TimeBarLabel).visible = true;
    m_model.control(Role::FontLabel).visible = false;
    // Each button follows its setting; the clock label made visible above is then hidden again
    // unless Show_Clock is 1 or more.
    m_model.control(Role::EvaluateButton).enabled = s[Allow_Evaluate] >= 1;
    m_model.control(Role::ExplainButton).enabled = s[Show_Correct] >= 1 || s[Training_Mode] >= 1;
    m_model.control(Role::PreviousButton).enabled = s[Allow_Return] >= 1;
    m_model.control(Role::NextButton).enabled = true;
    m_model.Timer1.enabled = true;
    m_model.control(Role::ClockLabel).visible = s[Show_Clock] >= 1;
    m_model.control(Role::HintButton).visible = s[Hint_Button] >= 1;
    nameBox.text = name;
    // The start record is written before the first question is shown, so the results file holds
    // the start before any answer.
    if (s[Results_Format] >= 1)
        Write_Start_Record();
    // From position 0 this shows the first question; givenAnswer[0] set to 7 in Poema_Nastrojki
    // lets it pass the check for an unanswered question.
    Next_Question();
}

void Test_Nach::Poema_Nastrojki() {
    Reset_Grade_Table();
    // mandatoryCountFor derives the count from the setting and the number of questions.
    m_run.mandatoryCount = mandatoryCountFor(settings()[Mandatory_Count], m_run.questionCount);
    m_model.caption = m_bank.testTitle();
    Make_Question_Order();
    resetRunForStart(m_run, m_run.questionCount);
    m_model.control(Role::PercentBox).text.clear();
    m_model.control(Role::GradeBox).text.clear();
    // The first step, from position 0, passes as a step from an answered question.
    m_run.givenAnswer[0] = 7;
}

// ---- Question order ---------------------------------------------------------------------

void Test_Nach::Make_Question_Order() {
    // A fresh seed at each start gives each run its own order.
    m_host.seedRandomFromClock();
    const RandomDraw draw = [this] { return m_host.random(); };
    discardWarmUpDraws(draw);
    // The answer order is drawn first from the same seeded sequence, so the question order uses
    // the draws that follow it.
    Make_Answer_Order();
    const QuestionOrder order = makeQuestionOrder(
        draw, m_run.questionCount, settings()[Random_Order], settings()[Start_Question]);
    m_run.orderStep = order.orderStep;
    m_run.orderOffset = order.orderOffset;
}

void Test_Nach::Make_Answer_Order() {
    const RandomDraw draw = [this] { return m_host.random(); };
    m_run.answerOrder =
        makeAnswerOrder(draw, m_run.answerCount, settings()[Random_Answers], m_run.answerPool);
}

void Test_Nach::Prepare_Question() {
    // Bold and underline left by the previous question's explanation are cleared before the
    // question changes.
    Mark_Answers(2);
    const int k = m_run.position;
    // With no random order and Start_Question below 2 the position is the question number itself.
    // Otherwise questionAt maps position k through the step and offset made in
    // Make_Question_Order.
    if (settings()[Random_Order] == 0 && settings()[Start_Question] < 2)
        m_run.currentQuestion = qint16(k);
    else
        m_run.currentQuestion =
            qint16(questionAt(k, {m_run.orderStep, m_run.orderOffset}, m_run.questionCount));
}

void Test_Nach::Load_Question() {
    Prepare_Question();
    showQuestion(m_model, m_bank, m_run, settings());
}

// ---- Question display and help texts ------------------------------------------------------

void Test_Nach::Show_Answer_Help(quint8 which) {
    m_model.control(Role::InfoBox).text =
        helpListText(helpRows(m_bank.Distrak, which, m_run.currentQuestion));
}

void Test_Nach::Show_Question_Help(quint8 which) {
    m_model.control(Role::InfoBox).text =
        helpListText(helpRows(m_bank.Text_wyp, which, m_run.currentQuestion));
}

void Test_Nach::Show_Extra_Help(quint8 which) {
    m_model.control(Role::InfoBox).text =
        helpListText(helpRows(m_bank.Text_Opis, which, m_run.currentQuestion));
}

// ---- Answering and navigation -----------------------------------------------------------

bool Test_Nach::questionChangedSince(qint16 position, qint16 question) const {
    // True when the position or the question moved while a prompt was open; callers then drop the
    // reply, since it was about another question.
    return m_run.position != position || m_run.currentQuestion != question;
}

void Test_Nach::Restore_Answer_Mark() {
    for (int i = 1; i <= m_run.answerCount; ++i)
        m_model.Otgowor(i).value = false;
    // A given value of -1, 0 or one out of range leaves every option clear.
    const int given = m_run.givenAnswer[m_run.currentQuestion];
    // Selecting an option by program counts as a selection, as a click does.
    if (given >= 1 && given <= m_run.answerCount && settings()[Allow_Return] >= 1)
        selectOption(given);
}

void Test_Nach::Lock_Answers() {
    for (int i = 1; i <= m_run.answerCount; ++i)
        m_model.Otgowor(i).enabled = false;
    // The hint button is disabled with the answers, but Unlock_Answers leaves it; Next_Question
    // enables it again at its end.
    m_model.control(Role::HintButton).enabled = false;
}

void Test_Nach::Unlock_Answers() {
    for (int i = 1; i <= m_run.answerCount; ++i)
        m_model.Otgowor(i).enabled = true;
}

void Test_Nach::Mark_Answers(int request) {
    const int a = m_run.answerCount;
    // Request 1 marks, request 2 clears, and any other value does nothing. Example: correct 3 and
    // given 1 make option 3 bold and option 1 underlined.
    if (request == 1) {
        const int q = m_run.currentQuestion;
        const int correct = m_run.correctPos[q];
        // A correct position outside 1..a, such as 0, marks nothing.
        if (correct < 1 || correct > a)
            return;
        m_model.Text_otg(correct).font.bold = true;
        const int given = m_run.givenAnswer[q];
        if (given != correct && given >= 1 && given <= a)
            m_model.Text_otg(given).font.underline = true;
    } else if (request == 2) {
        for (int i = 1; i <= a; ++i) {
            m_model.Text_otg(i).font.bold = false;
            m_model.Text_otg(i).font.underline = false;
        }
    }
}

void Test_Nach::Remove_Wrong_Answer() {
    const qint16 position = m_run.position;
    const qint16 q = m_run.currentQuestion;
    // The hint goes ahead only on Yes to message 22, and only if the question on screen did not
    // change during the prompt.
    if (Greska_Otgowor1(22) != kYes || questionChangedSince(position, q))
        return;
    m_model.control(Role::HintButton).enabled = false;
    const int k = wrongAnswerToRemove(q, m_run.answerCount, m_run.correctPos[q]);
    // A position outside 1..answerCount disables nothing, yet the hint is still recorded as used.
    if (k >= 1 && k <= m_run.answerCount) {
        m_model.Text_otg(k).font.underline = true;
        m_model.Otgowor(k).enabled = false;
    }
    m_run.hintUsed[q] = 1;
    setHelpMark(m_run.helpMarks[q], HintHelp, kMarkUsed);
}

void Test_Nach::Explain_Question() {
    const Settings& s = settings();
    const int q = m_run.currentQuestion;
    if (m_run.givenAnswer[q] < 1) {
        Greska_Otgowor1(24);
        return;
    }
    // answersBecomeFinal decides from the settings whether the answers lock once explained.
    if (answersBecomeFinal(s))
        Lock_Answers();
    if (s[Training_Mode] >= 1) {
        setHelpMark(m_run.helpMarks[q], ExplanationHelp, kMarkUsed);
        QString text;
        // The rows replace the single blank that Next_Question reads as "nothing explained".
        for (const QString& row : m_bank.explanationRows(q))
            text += kCrLf + row;
        m_model.control(Role::InfoBox).text = text;
        Show_Explanation_Picture();
    }
    if (s[Show_Correct] >= 1)
        Mark_Answers(1);
}

void Test_Nach::Next_Question() {
    const Settings& s = settings();
    const qint16 position = m_run.position;
    const qint16 shown = m_run.currentQuestion;

    // In training mode an explanation never opened (the box still holds the blank
    // Clear_Question_Panels leaves) needs a Yes to message 26 to move on.
    if (s[Training_Mode] >= 1 && m_model.control(Role::InfoBox).text == kNothingExplained) {
        if (Greska_Otgowor1(26) != kYes || questionChangedSince(position, shown))
            return;
    }
    // Before any look at the question on screen: it may be left unanswered.
    if (m_run.position == m_run.mandatoryCount && s[End_At_Mandatory] >= 1 && s[Allow_Return] < 1)
        End_Test();
    // At the last position message 23 is shown and nothing moves.
    if (m_run.position == m_run.questionCount) {
        Greska_Otgowor1(23);
        return;
    }
    // An unanswered question with no way back needs a Yes to message 18.
    if (m_run.givenAnswer[shown] < 1 && s[Allow_Return] < 1) {
        if (Greska_Otgowor1(18) != kYes || questionChangedSince(position, shown))
            return;
    }

    // The position advances only for an answered question or with skipping allowed. For example,
    // with the question unanswered, Allow_Return 1 and Allow_Skip 0, the same question is
    // reloaded.
    if ((m_run.givenAnswer[shown] >= 1 || s[Allow_Skip] >= 1) &&
        m_run.position < m_run.questionCount)
        ++m_run.position;
    if (m_run.position > m_run.highestPosition)
        m_run.highestPosition = m_run.position;

    // Load sets the new current question; the panels are cleared after it, so the info box holds
    // the blank for the question now shown.
    Load_Question();
    Restore_Answer_Mark();
    Show_Question_Picture();
    Clear_Question_Panels();
    updateHelpItems(m_model, m_bank, m_run.helpMarks[m_run.currentQuestion], m_run.currentQuestion,
                    settings());

    const int q = m_run.currentQuestion;
    // answersOpenAfterNext decides from the positions and the stored answer whether the options
    // may still be changed.
    if (answersOpenAfterNext(s, m_run.position, m_run.highestPosition, m_run.givenAnswer[q]))
        Unlock_Answers();
    else
        Lock_Answers();
    // With a limit per question, its clock starts again for each question shown.
    if (s[Question_Minutes] > 0)
        m_clock.questionSeconds = 0;
    // An evaluation that has just advanced the strip leaves this move to clear its flag.
    if (s[Progress_Strip] >= 1 && m_run.highestPosition >= 2 && m_barGeometry.stripDone < 1) {
        Advance_Progress_Strip();
    } else {
        m_barGeometry.stripDone = 0;
    }
    // The time bar restarts from the second position on.
    if (m_run.highestPosition >= 2)
        Reset_Time_Bar();
    // A question seen once turns from -1 to 0. The summary keeps only values of 0 and above, so it
    // records the question even when unanswered.
    if (m_run.givenAnswer[q] == -1)
        m_run.givenAnswer[q] = 0;
    m_model.control(Role::HintButton).enabled = true;
}

void Test_Nach::Previous_Question() {
    const Settings& s = settings();
    // Going back needs a second position to have been reached.
    if (m_run.highestPosition < 2)
        return;
    Clear_Question_Panels();
    // The position never goes below 1.
    if (m_run.position > 1)
        --m_run.position;
    Load_Question();
    Restore_Answer_Mark();
    Show_Question_Picture();
    if (answersOpenAfterPrevious(s, m_run.givenAnswer[m_run.currentQuestion]))
        Unlock_Answers();
    else
        Lock_Answers();
    updateHelpItems(m_model, m_bank, m_run.helpMarks[m_run.currentQuestion], m_run.currentQuestion,
                    settings());
    if (s[Question_Minutes] > 0)
        m_clock.questionSeconds = 0;
}

void Test_Nach::Clear_Question_Panels() {
    // This single blank is the marker Next_Question reads as "no explanation opened".
    m_model.control(Role::InfoBox).text = kNothingExplained;
    m_model.control(Role::PercentBox).text.clear();
    m_model.control(Role::GradeBox).text.clear();
}

void Test_Nach::Confirm_Exit() {
    // The summary is being written and the program ends by itself once it is.
    if (m_closingRun)
        return;
    // Message 2 asks for confirmation; any reply but Yes leaves the run going.
    if (Greska_Otgowor1(2) != kYes)
        return;
    // The marker is given its content and removed before the summary, so the next start finds no
    // trace of an unended run.
    Close_Run_Marker(true);
    End_Test();
}

void Test_Nach::End_Test() {
    // The summary is written only when a results format is set; the program ends either way.
    if (settings()[Results_Format] > 0)
        Write_Results_Summary();
    End_Program();
}

void Test_Nach::Session_End() {
    handle([&] {
        // With this flag, saveResults writes without any prompt, falling back to the other folder
        // at once.
        m_sessionEnding = true;
        // A results write waiting on the student's answer finishes without one.
        if (!m_pendingResults.isEmpty())
            saveResults(QStringList(m_pendingResults));
        // Before the first question there is no run to lose, and an end already under way has
        // its results placed: both end in order.
        if (m_run.currentQuestion == 0 || m_closingRun)
            End_Program();
        // Otherwise the marker is closed empty, the trace Form_Load reports with message 10 at the
        // next start, and the results are written.
        abandonRunMarker();
        End_Test();
    });
}

} // namespace orvanta
