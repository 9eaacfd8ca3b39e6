/*
 * Builds the desk's form pieces the same way each time: labels tied to their controls, buttons
 * with object and accessible names, label-over-content boxes, splitters, scroll areas,
 * fixed-height text boxes and read-only row tables. Each function returns a new widget without a
 * parent, which the caller places in a layout.
 */
#include "desk_layout.h"

#include "mnemonics.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvanta {

QLabel* buddyLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// taken is shared by the calls for one form, so each new label's mnemonic avoids letters already
// used.
QLabel* buddyLabel(const QString& text, QString& taken, QWidget* buddy) {
    return buddyLabel(withMnemonic(text, taken), buddy);
}

QPushButton* namedButton(const QString& text, const char* objectName) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(objectName));
    // The accessible name is the text without its mnemonic mark, so a screen reader speaks the
    // plain words.
    b->setAccessibleName(withoutMnemonic(text));
    return b;
}

QWidget* titled(QLabel* label, QWidget* content) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label);
    // Stretch 1 gives the content all the extra height, while the label keeps its own.
    layout->addWidget(content, 1);
    return box;
}

QSplitter* split(Qt::Orientation orientation, const QList<QWidget*>& parts,
                 const QList<int>& sizes) {
    auto* splitter = new QSplitter(orientation);
    for (QWidget* part : parts)
        splitter->addWidget(part);
    if (!sizes.isEmpty())
        splitter->setSizes(sizes);
    // Parts cannot be dragged down to nothing and lost from view.
    splitter->setChildrenCollapsible(false);
    return splitter;
}

QScrollArea* scrolled(QWidget* page) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    return scroll;
}

QPlainTextEdit* deskTextEdit(const QString& name, int lines) {
    auto* edit = new QPlainTextEdit;
    edit->setAccessibleName(name);
    // Tab moves on, as in every other field of the form; rows are parted by Enter.
    edit->setTabChangesFocus(true);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const QFontMetrics fm(edit->font());
    // The height is lines of text plus both frame edges, both document margins and 2 pixels. With
    // a line spacing of 16, 3 lines, a frame of 1 and a margin of 4, that is 48 + 2 + 8 + 2 = 58.
    edit->setFixedHeight(fm.lineSpacing() * lines + 2 * edit->frameWidth() +
                         2 * int(edit->document()->documentMargin()) + 2);
    return edit;
}

QTableWidget* rowsTable(const QStringList& headers, const char* objectName) {
    auto* table = new QTableWidget(0, int(headers.size()));
    table->setObjectName(QLatin1String(objectName));
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    // Tab leaves the table instead of walking its cells, because tab key navigation is turned off.
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace orvanta
