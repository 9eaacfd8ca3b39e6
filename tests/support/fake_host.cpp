/*
 * Implements the scripted host's calls that do more than return a field. Each call first records
 * what it was asked for in the public lists and counters, then runs the test's hook if one is set,
 * then answers from the script. The hooks for message boxes and pop-up menus run once and are
 * cleared. The pause hook runs on every pause.
 */
#include "support/fake_host.h"

#include <QThread>

namespace orvanta::test {

// The hook is moved out and cleared before it runs, so a message box it opens itself does not run
// it again. Answers are then taken from the front of the queue, and an empty queue answers No.
bool FakeHost::messageBox(const QString& text, int style) {
    shown.push_back({text, style});
    if (duringMessage) {
        auto during = std::move(duringMessage);
        duringMessage = nullptr;
        during();
    }
    if (answers.empty())
        return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

void FakeHost::runColourFontDialog(Cwiat& dialog) {
    ++colourFontDialogCount;
    if (colourFontDialog)
        colourFontDialog(dialog);
}

void FakeHost::popupMenu(const QString& menuName, const QString& underControl) {
    poppedMenus.push_back(menuName);
    popupPlaces.push_back(underControl);
    if (duringPopup) {
        auto during = std::move(duringPopup);
        duringPopup = nullptr;
        during();
    }
}

// The hook runs before the real sleep. A negative length sleeps 0 ms but still adds its negative
// value to pausedMs.
void FakeHost::pause(int milliseconds) {
    ++pauseCount;
    pausedMs += milliseconds;
    if (duringPause)
        duringPause();
    QThread::msleep(ulong(std::max(milliseconds, 0)));
}

// Values cycle by a running index: with {0.1, 0.7} the calls give 0.1, 0.7, 0.1, and so on.
double FakeHost::random() {
    if (randomValues.isEmpty())
        return 0;
    const double v = randomValues.at(m_randomIndex % randomValues.size());
    ++m_randomIndex;
    return v;
}

} // namespace orvanta::test
