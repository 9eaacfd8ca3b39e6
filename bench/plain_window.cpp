// The fair yardstick of the start-up figures: a plain Qt program with the controls of the
// student's window — the same Qt classes, number, places, fonts, colours and texts, read from
// the description orvanta-describe-window wrote — and nothing behind them: no test bank, no
// configuration, no engine. What the program takes beyond this window is its own cost.
//
//   orvanta-plain-window WINDOW_DESCRIPTION

#include "window_description.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVector>
#include <cstdio>

using orvanta::bench::unescapeField;

namespace {

// Unknown class names fall back to a plain QWidget. The text is used only by classes that show
// one; scroll bars, frames and the fallback ignore it. The combo box is made editable so the text
// can stand in its edit field.
QWidget* make(const QString& kind, QWidget* parent, const QString& text) {
    if (kind == QLatin1String("QLineEdit"))
        return new QLineEdit(text, parent);
    if (kind == QLatin1String("QPlainTextEdit"))
        return new QPlainTextEdit(text, parent);
    if (kind == QLatin1String("QLabel")) {
        auto* label = new QLabel(text, parent);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    if (kind == QLatin1String("QGroupBox"))
        return new QGroupBox(text, parent);
    if (kind == QLatin1String("QRadioButton"))
        return new QRadioButton(text, parent);
    if (kind == QLatin1String("QPushButton"))
        return new QPushButton(text, parent);
    if (kind == QLatin1String("QScrollBar"))
        return new QScrollBar(parent);
    if (kind == QLatin1String("QComboBox")) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setEditText(text);
        return combo;
    }
    if (kind == QLatin1String("QFrame"))
        return new QFrame(parent);
    return new QWidget(parent);
}

// The same background and ink go to three roles each, so every control kind takes the colours
// whichever role it paints from.
void paint(QWidget* w, const QColor& back, const QColor& ink) {
    QPalette p = w->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, back);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, ink);
    w->setPalette(p);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // With any argument count but one the name is empty, so opening fails and the usage line is
    // printed with exit code 2.
    QFile file(argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fputs("usage: orvanta-plain-window WINDOW_DESCRIPTION\n", stderr);
        return 2;
    }
    QMainWindow window;
    auto* surface = new QWidget;
    window.setCentralWidget(surface);
    // Widgets are looked up by their position here: the surface is 0 and each widget line appends
    // one, so parent ids must follow the line order; the id field itself is never read.
    QVector<QWidget*> widgets{surface};
    QMenu* menu = nullptr;
    QComboBox* combo = nullptr;
    QSize size;
    // Lines with an unknown kind or the wrong field count are skipped; the empty piece after the
    // last newline gives a one-field list that matches nothing.
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split(QLatin1Char('\t'));
        const QString& what = f.first();
        if (what == QLatin1String("window") && f.size() == 5) {
            size = QSize(f[1].toInt(), f[2].toInt());
            window.setWindowTitle(unescapeField(f[3]));
            QPalette p = surface->palette();
            // The window line colours only the surface; without auto-fill the surface would not
            // paint that colour.
            p.setColor(QPalette::Window, QColor(f[4]));
            surface->setPalette(p);
            surface->setAutoFillBackground(true);
        } else if (what == QLatin1String("menu") && f.size() == 2) {
            // Action lines attach to the latest menu, and action lines before any menu are
            // dropped.
            menu = window.menuBar()->addMenu(unescapeField(f[1]));
        } else if (what == QLatin1String("action") && f.size() == 2 && menu) {
            menu->addAction(unescapeField(f[1]));
        } else if (what == QLatin1String("widget") && f.size() == 18) {
            // A parent id beyond the widgets read so far, for example 3 when only the surface and
            // two widgets exist, falls back to the surface.
            QWidget* parent = widgets.value(f[2].toInt(), surface);
            QWidget* w = make(f[3], parent, unescapeField(f[17]));
            w->setGeometry(f[4].toInt(), f[5].toInt(), f[6].toInt(), f[7].toInt());
            QFont font(unescapeField(f[9]));
            font.setPointSizeF(f[10].toDouble());
            font.setWeight(QFont::Weight(f[11].toInt()));
            font.setItalic(f[12] == QLatin1String("1"));
            font.setUnderline(f[13] == QLatin1String("1"));
            w->setFont(font);
            paint(w, QColor(f[14]), QColor(f[15]));
            w->setToolTip(unescapeField(f[16]));
            w->setVisible(f[8] == QLatin1String("1"));
            widgets << w;
            // A widget line that is not a combo box sets this to null, so item lines only fill a
            // combo box directly above them.
            combo = qobject_cast<QComboBox*>(w);
        } else if (what == QLatin1String("item") && f.size() == 2 && combo) {
            // Adding the first item to an empty combo box makes it current and replaces the edit
            // text, so the shown text is saved and put back.
            const QString shown = combo->currentText();
            combo->addItem(unescapeField(f[1]));
            combo->setEditText(shown);
        }
    }
    // Resized only after every line is read, because the window line may come anywhere in the
    // file.
    window.resize(size);
    window.show();
    return QApplication::exec();
}
