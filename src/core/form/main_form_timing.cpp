// Timing, scoring and results: the one-second clock with its bars and pace holds, the grade,
// the progress strip and the results files.

#include "engine/scoring.h"
#include "form/main_form.h"
#include "results/results_path.h"
#include "ui/bars.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>

namespace orvanta {

namespace {

// The bars in words, for those who cannot see them.
QString timeBarText(int left, int total) {
    return QStringLiteral("остават %1 s от %2 s").arg(left).arg(total);
}

QString progressStripText(int correct, int wrong, int remaining) {
    return QStringLiteral("верни: %1, неверни: %2, оставащи: %3")
        .arg(correct)
        .arg(wrong)
        .arg(remaining);
}

} // namespace

// ---- The one-second clock ------------------------------------------------------------------

void Test_Nach::Timer1_Timer() {
    handle([&] {
        // The summary is being written; a tick that arrives under its prompts has nothing
        // left to count or end.
        if (m_closingRun)
            return;
        const Settings& s = settings();
        const qint32 limit = timeLimitSeconds();
        const int highest = m_run.highestPosition;

        m_clock.questionSeconds += 1;
        m_clock.runSeconds += 1;
        // Until the first question is on screen (the start record may be waiting on a prompt
        // about the results file) there is nothing to show, offer or end.
        if (m_run.currentQuestion == 0)
            return;
        Update_Clock_Text();
        if (s[Show_Time_Bar] > 0)
            Advance_Time_Bar();

        if (!holdApplies(highest, s[Penalty_Holds], s[Penalty_Seconds], m_clock.runSeconds)) {
            m_model.control(Role::NoticeLine).visible = false;
            m_model.control(Role::NextButton).enabled = true;
            m_run.holdStart = 0;
        } else {
            if (m_run.holdStart == 0)
                m_run.holdStart = qint16(m_clock.runSeconds);
            Show_Penalty_Hold();
        }

        // A limit that could not be represented leaves nothing to divide by; no prompt then.
        if (limit > 0 && m_clock.questionSeconds % limit == 0 && m_clock.questionSeconds > 0 &&
            s[Question_Minutes] > 0 && s[Allow_Skip] > 0 && highest < m_run.questionCount) {
            const qint16 position = m_run.position;
            const qint16 shown = m_run.currentQuestion;
            // A later tick under the open prompt may have moved on already; this Yes was about
            // the question that was on screen.
            if (Greska_Otgowor1(8) == QLatin1String("Yes") &&
                !questionChangedSince(position, shown)) {
                m_clock.questionSeconds = 0;
                Next_Question();
            }
        }

        if (m_clock.questionSeconds > limit && s[Test_Minutes] > 0)
            End_Test();
    });
}

void Test_Nach::Update_Clock_Text() {
    const Settings& s = settings();
    const int q = m_run.currentQuestion;
    m_run.questionTime[q] += 1;
    if (s[Show_Clock] == 0)
        return;
    const bool perQuestion = s[Question_Minutes] > 0;
    const qint32 t = perQuestion ? m_run.questionTime[q] : m_clock.questionSeconds;
    const qint32 limitSeconds = qint32(perQuestion ? s[Question_Minutes] : s[Test_Minutes]) * 60;
    const bool countdown = s[Countdown_Clock] != 0;
    Control& label = m_model.control(Role::ClockLabel);
    label.borderSingle = countdown;
    if (countdown)
        label.autoSize = true;
    label.text = clockCaption(countdown, t, limitSeconds, m_clock.questionSeconds);
}

void Test_Nach::Advance_Time_Bar() {
    inBarCoordinates([&] {
        advanceTimeBar(m_barGeometry, timeLimitSeconds(), m_model.control(Role::TimeLeftBar),
                       m_model.control(Role::TimeUsedBar));
    });
    describeTimeBar();
}

void Test_Nach::describeTimeBar() {
    // A bar that does not move tells nothing, whatever it looks like.
    const qint16 total = timeLimitSeconds();
    const bool moving = settings()[Show_Time_Bar] > 0 && m_model.control(Role::TimeLeftBar).visible;
    const int left = std::max(0, int(total) - int(m_barGeometry.timeBarSteps));
    m_model.control(Role::TimeBarLabel).accessibleValue =
        moving ? timeBarText(left, total) : QString();
}

void Test_Nach::Reset_Time_Bar() {
    // With a limit for the whole test the bar measures the test, not the question.
    if (settings()[Test_Minutes] > 0)
        return;
    // In the bars' own coordinates, like every other step of the bar.
    const float w = m_barBaseWidth > 0 ? m_barBaseWidth : m_model.innerWidth;
    const float h = m_barBaseHeight > 0 ? m_barBaseHeight : m_model.innerHeight;
    const Place remaining = m_layout.place(Layout::timeBarIndex, w, h);
    const Place elapsed = m_layout.place(Layout::timeBarIndex + 1, w, h);
    resetTimeBar(m_barGeometry, timeLimitSeconds(), remaining.height, elapsed.top, elapsed.height);
    describeTimeBar();
}

void Test_Nach::Show_Penalty_Hold() {
    const Settings& s = settings();
    const int q = m_run.currentQuestion;
    if (qint32(m_run.holdStart) == m_clock.runSeconds) {
        // The spots are on the window for as long as drawing them takes, then wiped.
        m_model.drawWidth = kPenaltySpotWidth;
        m_model.spots = penaltySpots([this] { return m_host.random(); }, m_model.innerWidth,
                                     m_model.innerHeight, kPenaltySpotCount);
        m_host.render();
        m_model.spots.clear();
    }
    m_model.control(Role::NoticeLine).visible = true;
    m_model.control(Role::NextButton).enabled = false;
    const qint32 holdUntil = qint32(s[Penalty_Seconds]) * m_run.highestPosition;
    m_model.control(Role::NoticeLine).text =
        holdText(s[Countdown_Clock] != 0, m_clock.runSeconds, m_run.holdStart, holdUntil);
    // The time of a hold belongs to no question.
    m_clock.questionSeconds = 0;
    m_run.questionTime[q] = 0;
    Reset_Time_Bar();
}

// ---- Scoring and grading -------------------------------------------------------------------

void Test_Nach::Evaluate_Run(bool silent) {
    if (m_run.position < 1)
        return;
    const Settings& s = settings();
    m_run.successPercent = successPercentOf(m_run, m_bank, s[Hint_Penalty_Percent]);

    if (m_barGeometry.stripDone < 1 && s[Progress_Strip] >= 1) {
        m_barGeometry.stripDone = 1;
        Advance_Progress_Strip();
    } else {
        m_barGeometry.stripDone = 0;
    }

    const bool shown = s[Allow_Evaluate] > 0;
    m_model.control(Role::PercentBox).visible = shown;
    m_model.control(Role::GradeBox).visible = shown;

    const bool enough = m_run.position >= m_run.mandatoryCount;
    if (!enough && !silent)
        Greska_Otgowor1(25);
    if (enough) {
        m_model.control(Role::PercentBox).text = percentText(m_run.successPercent);
        Show_Grade();
    }
    if (m_run.givenAnswer[m_run.currentQuestion] > 0)
        Lock_Answers();
}

void Test_Nach::Show_Grade() {
    m_model.control(Role::GradeBox).text = gradeFor(m_run.successPercent, m_config.grades);
}

void Test_Nach::Reset_Grade_Table() {
    m_config.grades.entries[0].wording = kLowestGrade;
    m_config.grades.entries[0].minPercent = 0;
}

void Test_Nach::Advance_Progress_Strip() {
    m_run.stripCount += 1;
    if (m_run.stripCount > m_run.position)
        return;
    const bool shown = m_run.position >= m_run.mandatoryCount;
    for (Role r : {Role::StripWrongBar, Role::StripRightBar, Role::StripLeftBar})
        m_model.control(r).visible = shown;
    if (shown)
        m_model.control(Role::StripLabel).visible = true;
    inBarCoordinates([&] {
        advanceStrip(m_barGeometry, correctCount(m_run), m_model.control(Role::StripWrongBar),
                     m_model.control(Role::StripRightBar), m_model.control(Role::StripLeftBar));
    });
    m_stripSteps += 1;
    const int green = int(m_barGeometry.greenSteps);
    m_model.control(Role::StripLabel).accessibleValue =
        shown ? progressStripText(green, m_stripSteps - green, m_run.questionCount - m_stripSteps)
              : QString();
}

// ---- Results files -------------------------------------------------------------------------

StudentFields Test_Nach::studentFields() {
    return StudentFields{m_bank.codeName(), m_model.control(Role::ClassList).items.value(0),
                         m_model.control(Role::NumberList).items.value(0),
                         m_model.control(Role::NameBox).text};
}

void Test_Nach::Write_Start_Record() {
    const Settings& s = settings();
    if (s[Results_Format] < 1)
        return;
    m_resultsPath = Make_Results_Path(s, m_testFolder, m_bank.codeName());
    const QString separator = resultsSeparator(s[Results_Format]);

    // The cleaned texts stay in their controls, so the records at the end use them too.
    Control& name = m_model.control(Role::NameBox);
    name.text = commasToBlanks(name.text);
    for (Role r : {Role::NumberList, Role::ClassList}) {
        Control& combo = m_model.control(r);
        if (combo.items.isEmpty())
            combo.items << QString();
        combo.items[0] = commasToBlanks(combo.items[0]);
        combo.text = combo.items[0];
    }

    saveResults({startRecord(studentFields(), m_host.now(), m_run.answerOrder, separator)});
}

void Test_Nach::Write_Results_Summary() {
    const Settings& s = settings();
    if (m_run.currentQuestion == 0 || s[Results_Format] < 1)
        return;
    // The run is over: the clock stops, and a tick that arrives under a prompt below does
    // nothing.
    m_closingRun = true;
    m_model.Timer1.enabled = false;

    m_resultsPath = Make_Results_Path(s, m_testFolder, m_bank.codeName());
    const QString separator = resultsSeparator(s[Results_Format]);

    Evaluate_Run(true);
    m_model.control(Role::PercentBox).text = percentText(m_run.successPercent);
    Show_Grade();

    // The whole block is built first and written at once, so that the file never holds a
    // summary without its records.
    const StudentFields who = studentFields();
    QStringList lines;
    lines << summaryLine(m_model.control(Role::PercentBox).text,
                         m_model.control(Role::GradeBox).text, separator);
    for (int q = 1; q <= m_run.questionCount; ++q) {
        m_run.currentQuestion = qint16(q);
        Advance_Save_Bar();
        if (m_run.givenAnswer[q] >= 0)
            lines << questionRecord(who, questionOutcome(m_run, m_bank, q), separator);
    }
    saveResults(lines);
}

void Test_Nach::Advance_Save_Bar() {
    inBarCoordinates([&] {
        advanceSaveBar(m_barGeometry, timeLimitSeconds(), m_model.control(Role::SaveLeftBar),
                       m_model.control(Role::SaveDoneBar));
    });
}

QString Test_Nach::resultsFallbackFolder() const {
    return m_resultsFallbackFolder.isEmpty() ? QDir::homePath() : m_resultsFallbackFolder;
}

QString Test_Nach::appendResults(const QString& path, const QStringList& lines,
                                 const QString& title) {
    // The hint line under the registration says what the window is doing; it is put back as
    // it was once the write is over.
    Control& line = m_model.control(Role::NoticeLine);
    bool noticeShown = false;
    const QString text = line.text;
    const bool visible = line.visible;
    const bool enabled = line.enabled;
    const auto pause = [&](int milliseconds) {
        if (m_ended)
            throw ProgramEnded();
        if (!noticeShown) {
            noticeShown = true;
            line.text = QStringLiteral("Записване…");
            line.visible = true;
            line.enabled = true;
            m_host.render();
        }
        m_host.pause(milliseconds);
        // The clock ticks during the pause and the window may have been closed.
        if (m_ended)
            throw ProgramEnded();
    };
    m_savingResults = true;
    const QString reason = m_resultsWriter.append(path, lines, title, pause);
    m_savingResults = false;
    if (noticeShown) {
        line.text = text;
        line.visible = visible;
        line.enabled = enabled;
    }
    return reason;
}

bool Test_Nach::saveResults(const QStringList& lines) {
    const QString title = titleRow(resultsSeparator(settings()[Results_Format]));
    const QString fallback =
        QDir(resultsFallbackFolder()).filePath(QFileInfo(m_resultsPath).fileName());
    const auto shown = [](const QString& path) { return QDir::toNativeSeparators(path); };
    // While the session ends nobody can answer: the fallback folder at once, without a box.
    if (m_sessionEnding)
        return m_resultsWriter.append(m_resultsPath, lines, title).isEmpty() ||
               m_resultsWriter.append(fallback, lines, title).isEmpty();
    m_pendingResults = lines;
    const auto placed = qScopeGuard([this] { m_pendingResults.clear(); });
    for (;;) {
        const QString reason = appendResults(m_resultsPath, lines, title);
        if (reason.isEmpty())
            return true;
        if (prompt(QStringLiteral("Резултатите не могат да бъдат записани във файла\r\n"
                                  "%1\r\nПричина: %2.\r\n"
                                  "Да опитам ли отново?")
                       .arg(shown(m_resultsPath), reason),
                   StyleYesNo))
            continue;
        const QString fallbackReason = appendResults(fallback, lines, title);
        if (fallbackReason.isEmpty()) {
            m_pendingResults.clear();
            prompt(QStringLiteral("Резултатите са записани във файла\r\n%1\r\n"
                                  "вместо в\r\n%2\r\n"
                                  "Моля, съобщете на учителя.")
                       .arg(shown(fallback), shown(m_resultsPath)),
                   StyleOk);
            return true;
        }
        if (!prompt(QStringLiteral("Резултатите не могат да бъдат записани нито във "
                                   "файла\r\n%1\r\n(%2),\r\nнито във файла\r\n%3\r\n"
                                   "(%4).\r\nПовикайте учителя, преди да отговорите.\r\n"
                                   "Да опитам ли отново?")
                        .arg(shown(m_resultsPath), reason, shown(fallback), fallbackReason),
                    StyleYesNo))
            return false;
    }
}

} // namespace orvanta
