// Writes the student's window, as the program builds it on the sample test, in the form of
// window_description.h, for the yardstick of the start-up figures.
//
//   orvanta-describe-window TEST_FOLDER > window.txt
//
// TEST_FOLDER holds the sample test's configuration, as the program reads it.

#include "bank/bank_loader.h"
#include "form/main_form.h"
#include "main_window.h"
#include "qt_host.h"
#include "window_description.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextStream>
#include <cstdio>

using namespace orvanta;

namespace {

// The class plain Qt has for a widget: the program's own widgets are Qt's underneath.
QString qtClass(const QWidget* w) {
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass()) {
        const QString name = QString::fromLatin1(m->className());
        if (name.startsWith(QLatin1Char('Q')))
            return name;
    }
    return QStringLiteral("QWidget");
}

QString textOf(const QWidget* w) {
    if (auto* line = qobject_cast<const QLineEdit*>(w))
        return line->text();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(w))
        return edit->toPlainText();
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    return {};
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: orvanta-describe-window TEST_FOLDER\n", stderr);
        return 2;
    }
    BankLoadResult loaded = loadBank(QStringLiteral(ORVANTA_SAMPLE_BANK_DIR));
    if (!loaded.ok()) {
        std::fputs(qPrintable(loaded.errors.join(QLatin1Char('\n'))), stderr);
        return 1;
    }
    QtHost host;
    Test_Nach core(loaded.bank, host, QString::fromLocal8Bit(argv[1]));
    core.Form_Load();
    if (core.ended())
        return 1;
    MainWindow window(core);
    window.resize(MainWindow::px(core.model().innerWidth),
                  MainWindow::px(core.model().innerHeight) + window.menuBar()->sizeHint().height());
    window.show();
    QApplication::processEvents();

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    QWidget* surface = window.centralWidget();
    out << "window\t" << window.width() << '\t' << window.height() << '\t'
        << bench::escapeField(window.windowTitle()) << '\t'
        << surface->palette().color(QPalette::Window).name() << '\n';
    for (QAction* bar : window.menuBar()->actions()) {
        out << "menu\t" << bench::escapeField(bar->text()) << '\n';
        if (QMenu* menu = bar->menu()) {
            for (QAction* item : menu->actions())
                out << "action\t" << bench::escapeField(item->text()) << '\n';
        }
    }

    // The controls are the named widgets under the surface; the parts Qt makes inside them
    // (a combo box's text box, a text box's scroll bars) are made by plain Qt too.
    QHash<const QWidget*, int> ids{{surface, 0}};
    const auto describe = [&](const auto& self, QWidget* parent) -> void {
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const int id = int(ids.size());
            ids.insert(w, id);
            const QFont f = w->font();
            const QRect g = w->geometry();
            out << "widget\t" << id << '\t' << ids.value(parent) << '\t' << qtClass(w) << '\t'
                << g.x() << '\t' << g.y() << '\t' << g.width() << '\t' << g.height() << '\t'
                << int(w->isVisibleTo(&window)) << '\t' << bench::escapeField(f.family()) << '\t'
                << f.pointSizeF() << '\t' << int(f.weight()) << '\t' << int(f.italic()) << '\t'
                << int(f.underline()) << '\t' << w->palette().color(w->backgroundRole()).name()
                << '\t' << w->palette().color(w->foregroundRole()).name() << '\t'
                << bench::escapeField(w->toolTip()) << '\t' << bench::escapeField(textOf(w))
                << '\n';
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                for (int i = 0; i < combo->count(); ++i)
                    out << "item\t" << bench::escapeField(combo->itemText(i)) << '\n';
            }
            self(self, w);
        }
    };
    describe(describe, surface);
    out.flush();
    return 0;
}
