/*
 * Gives every tab the shared step of asking before changes are lost; the rest of DeskTab is an
 * interface for the tabs to implement.
 */
#include "desk_tab.h"

#include "desk_dialogs.h"

namespace orvanta {

DeskTab::DeskTab(DeskDialogs& dialogs, QWidget* parent) : QWidget(parent), m_dialogs(dialogs) {}

bool DeskTab::maybeSave() {
    if (!isModified())
        return true;
    switch (m_dialogs.askToSave(this, documentName())) {
    case DeskDialogs::Answer::Yes:
        return save();
    case DeskDialogs::Answer::No:
        return true;
    case DeskDialogs::Answer::Cancel:
        return false;
    }
    // Reached only if askToSave returns a value outside the three answers.
    return false;
}

} // namespace orvanta
