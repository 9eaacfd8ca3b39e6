/*
 * Puts two choosers, marker style and view, above a QuestionPreview, and redraws the preview
 * lazily. Every change calls outdate, which marks the page stale and refreshes only while it is
 * visible; showEvent refreshes it when it comes back into view. The marker style chooser sets the
 * room's own style while the configuration gives none. When the configuration does give a style,
 * the chooser shows that value and is disabled.
 */
#include "questions_preview_page.h"

#include "config/settings_catalogue.h"
#include "desk/questions_room.h"
#include "desk_layout.h"
#include "questions_preview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace orvanta {

PreviewPage::PreviewPage(QuestionsRoom& room, QString taken, QWidget* parent)
    : QWidget(parent), m_room(room) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(4);
    m_markerStyle = new QComboBox;
    m_markerStyle->setObjectName(QStringLiteral("markerStyle"));
    m_markerStyle->setAccessibleName(QStringLiteral("Означение на отговорите"));
    const SettingInfo& style = settingInfo(Answer_Label_Style);
    for (const SettingChoice& c : style.choices)
        m_markerStyle->addItem(c.label, int(c.value));
    m_markerStyle->setCurrentIndex(m_markerStyle->findData(int(style.defaultValue)));
    // The room starts with the catalogue default as its own style, which matches the chooser's
    // initial selection.
    room.setOwnMarkerStyle(style.defaultValue);
    m_markerNote = new QLabel(QStringLiteral("както е в „Настройки“"));
    m_markerNote->setObjectName(QStringLiteral("markerNote"));
    m_view = new QComboBox;
    m_view->setObjectName(QStringLiteral("previewView"));
    m_view->setAccessibleName(QStringLiteral("Покажи"));
    m_view->setToolTip(QStringLiteral("Какво да показва информационното поле: въпросът, както "
                                      "идва, или това, което ученикът отваря."));
    const std::pair<PreviewView, const char*> views[] = {
        {PreviewView::Question, "въпроса"},
        {PreviewView::Explanation, "обяснението (след „Обясни“)"},
        {PreviewView::QuestionHelp, "помощния материал за въпроса"},
        {PreviewView::AnswerHelp, "помощния материал за отговорите"},
        {PreviewView::ExtraHelp, "помощния материал"},
        {PreviewView::StartInstructions, "„За теста“"},
        {PreviewView::Textbooks, "„Одобрени учебници“"},
        {PreviewView::Curriculum, "„Очаквани резултати“"},
        {PreviewView::Reference, "„Информация за материала на теста“"},
    };
    for (const auto& [view, text] : views)
        m_view->addItem(QString::fromUtf8(text), int(view));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 0, 6, 0);
    row->addWidget(buddyLabel(QStringLiteral("Означение на отговорите"), taken, m_markerStyle));
    row->addWidget(m_markerStyle);
    row->addWidget(m_markerNote);
    row->addSpacing(16);
    row->addWidget(buddyLabel(QStringLiteral("Покажи"), taken, m_view));
    row->addWidget(m_view);
    row->addStretch();
    v->addLayout(row);
    m_preview = new QuestionPreview;
    v->addWidget(m_preview, 1);

    connect(m_markerStyle, &QComboBox::currentIndexChanged, this, [this] {
        m_room.setOwnMarkerStyle(qint16(m_markerStyle->currentData().toInt()));
        outdate();
    });
    connect(m_view, &QComboBox::currentIndexChanged, this, &PreviewPage::outdate);
    // A style change from the configuration updates the chooser first, then redraws the preview.
    connect(&room, &QuestionsRoom::markerStyleChanged, this, [this] {
        showMarkerStyle();
        outdate();
    });
    showMarkerStyle();
}

void PreviewPage::showMarkerStyle() {
    const bool follows = m_room.markerStyleFromConfiguration();
    m_markerNote->setVisible(follows);
    m_markerNote->setAccessibleName(follows ? m_markerNote->text() : QString());
    m_markerStyle->setEnabled(!follows);
    // While the room uses its own style, the chooser keeps what the teacher picked; only a style
    // coming from the configuration is copied in.
    if (!follows)
        return;
    const qint16 value = m_room.markerStyle();
    // Blocked so that copying in the configuration's value does not fire currentIndexChanged and
    // overwrite the room's own style.
    const QSignalBlocker block(m_markerStyle);
    int index = m_markerStyle->findData(int(value));
    // A value that is not among the catalogue's choices gets an item of its own, labelled by
    // choiceFor, so the chooser can still show it.
    if (index < 0) {
        m_markerStyle->addItem(choiceFor(Answer_Label_Style, value).label, int(value));
        index = m_markerStyle->count() - 1;
    }
    m_markerStyle->setCurrentIndex(index);
}

void PreviewPage::outdate() {
    m_stale = true;
    // A hidden page only keeps the flag set, and showEvent does the work later. Switching pages
    // therefore builds no window that nobody sees.
    if (isVisible())
        refresh();
}

void PreviewPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void PreviewPage::refresh() {
    if (!m_stale)
        return;
    // With no bank open, the preview is cleared once and the flag is reset.
    if (!m_room.isOpen()) {
        m_preview->clear();
        m_stale = false;
        return;
    }
    // Question 1 is shown when the room's current question is below 1.
    const auto view = PreviewView(m_view->currentData().toInt());
    // A box of the student's window is open there: the preview follows once it is closed.
    if (!m_preview->show(m_room.bank(), std::max(m_room.currentQuestion(), 1), m_room.markerStyle(),
                         view)) {
        // m_stale stays set and a retry runs every 250 ms, so the change is not lost while show
        // refuses.
        QTimer::singleShot(250, this, &PreviewPage::refresh);
        return;
    }
    m_stale = false;
}

} // namespace orvanta
