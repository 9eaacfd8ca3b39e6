// A plugin that a real program under test loads through Qt's own plugin mechanism
// (QT_PLUGIN_PATH=<build>/probe-plugins, QT_QPA_GENERIC_PLUGINS=orvantaprobe), so that the
// program runs unchanged and a test still learns what it showed. On standard error, one line
// each:
//   message<TAB><text>              a message box, its line breaks written as \n; the box is
//                                   then answered with its default button, as nobody reads it
//   painted<TAB><ns><TAB><title>    a window's first painting done, at that time of the
//                                   monotonic clock (std::chrono::steady_clock), in ns
//   shown<TAB><name><TAB><text>     a text box (the window's boxes are named as the model
//                                   names its controls, "Text_otg(0)") painted with another
//                                   text than the last time, line breaks written as \n

#include <QApplication>
#include <QGenericPlugin>
#include <QHash>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace {

void report(const QByteArray& line) {
    std::fputs(line.constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

class WindowProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                answer(box);
        } else if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (auto* box =
                    widget ? qobject_cast<QPlainTextEdit*>(widget->parentWidget()) : nullptr;
                box && box->viewport() == widget)
                reportText(box);
            QWidget* window = widget ? widget->window() : nullptr;
            if (window && !qobject_cast<QMessageBox*>(window) && !m_painted.contains(window)) {
                m_painted.insert(window);
                // Reported once the whole window is painted and put on the screen: the
                // painting pass that sent this event ends before the timer fires.
                QPointer<QWidget> guard(window);
                QTimer::singleShot(0, this, [guard] {
                    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count();
                    report("painted\t" + QByteArray::number(qint64(ns)) + '\t' +
                           (guard ? guard->windowTitle().toUtf8() : QByteArray()));
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void reportText(QPlainTextEdit* box) {
        QString text = box->toPlainText();
        if (m_texts.value(box) == text && m_texts.contains(box))
            return;
        m_texts.insert(box, text);
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        report("shown\t" + box->objectName().toUtf8() + '\t' + text.toUtf8());
    }

    void answer(QMessageBox* box) {
        QString text = box->text();
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        report("message\t" + text.toUtf8());
        QPointer<QMessageBox> guard(box);
        QTimer::singleShot(100, this, [guard] {
            if (!guard)
                return;
            if (QPushButton* button = guard->defaultButton())
                button->click();
            else
                guard->accept();
        });
    }

    QSet<QWidget*> m_painted;
    QHash<QPlainTextEdit*, QString> m_texts;
};

} // namespace

class WindowProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_probe.json")
public:
    QObject* create(const QString&, const QString&) override {
        // Qt deletes the objects of generic plugins itself, so the probe has no parent.
        auto* probe = new WindowProbe;
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "window_probe.moc"
