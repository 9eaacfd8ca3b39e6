/*
 * Lists the questions room's bank faults, with a critical icon for blocking faults and a warning
 * icon for the others, below the room's check summary. Activating a line emits placeChosen with
 * that fault's place. The list holds only the text of each line, so showFaults must be called
 * again whenever the room's faults change.
 */
#include "questions_check_page.h"

#include "desk/questions_room.h"
#include "desk_layout.h"

#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace orvanta {

// taken is passed by value, so the letters the buddy label claims stay in this page's own copy.
CheckPage::CheckPage(const QuestionsRoom& room, QString taken, QWidget* parent)
    : QWidget(parent), m_room(room) {
    auto* v = new QVBoxLayout(this);
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("checkSummary"));
    m_summary->setWordWrap(true);
    m_faults = new QListWidget;
    m_faults->setObjectName(QStringLiteral("faults"));
    m_faults->setAccessibleName(QStringLiteral("Грешки и забележки"));
    m_faults->setWordWrap(true);
    m_faults->setToolTip(QStringLiteral("Двоен щрак или Enter води до полето."));
    v->addWidget(m_summary);
    v->addWidget(buddyLabel(QStringLiteral("Грешки и забележки"), taken, m_faults));
    v->addWidget(m_faults, 1);
    auto* hint = new QLabel(QStringLiteral("Двоен щрак или Enter върху ред води до полето, за "
                                           "което се отнася. Програма с банката се прави само "
                                           "без грешки; забележките не пречат."));
    hint->setWordWrap(true);
    v->addWidget(hint);
    connect(m_faults, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The row index is mapped back to the room's current faults, so the mapping holds only
        // while the list is in step with them. The bounds check drops a row the room no longer
        // has.
        const int i = m_faults->row(item);
        if (i >= 0 && i < m_room.faults().size())
            emit placeChosen(m_room.faults().at(i).place);
    });
    showFaults();
}

void CheckPage::showFaults() {
    m_faults->clear();
    for (const BankFault& f : m_room.faults()) {
        auto* item = new QListWidgetItem(faultLine(f));
        item->setIcon(style()->standardIcon(f.blocking ? QStyle::SP_MessageBoxCritical
                                                       : QStyle::SP_MessageBoxWarning));
        m_faults->addItem(item);
    }
    const QString summary = m_room.checkSummary();
    m_summary->setText(summary);
    m_summary->setAccessibleName(summary);
}

} // namespace orvanta
