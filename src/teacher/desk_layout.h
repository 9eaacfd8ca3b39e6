#pragma once
// The small pieces every tab of the desk builds its forms from, built one way: labels that name
// and reach their control, named buttons, boxes and splitters, and text boxes of a few lines.

#include <QList>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTableWidget;
class QWidget;

namespace orvanta {

// A label that names the control after it; its mnemonic (the "&" in text) reaches it.
QLabel* buddyLabel(const QString& text, QWidget* buddy);
// The same with a mnemonic of its own, chosen among the letters not yet taken.
QLabel* buddyLabel(const QString& text, QString& taken, QWidget* buddy);

// A button named for screen readers as it reads, found by objectName.
QPushButton* namedButton(const QString& text, const char* objectName);

// A box with a label naming the view in it, over the view.
QWidget* titled(QLabel* label, QWidget* content);
QSplitter* split(Qt::Orientation orientation, const QList<QWidget*>& parts,
                 const QList<int>& sizes = {});
// A page that scrolls when the window is smaller than it.
QScrollArea* scrolled(QWidget* page);

// A table of rows to read and choose one of, whole rows at a time; Tab moves on, the last
// column takes the width left.
QTableWidget* rowsTable(const QStringList& headers, const char* objectName);

// A text box of a few lines whose height follows the lines given; Tab moves on.
QPlainTextEdit* deskTextEdit(const QString& name, int lines);

} // namespace orvanta
