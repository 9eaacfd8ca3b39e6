/*
 * Gives assistive technology custom interfaces for widgets marked by useWindowAccessibility. The
 * first call installs a factory that returns an interface for a marked combo box, label or picture
 * panel, and null for anything else so that Qt's own interfaces apply. Both the mark and a label's
 * announced value are dynamic properties on the widget. setAccessibleValue writes the property
 * that LabelInterface reads back and sends a value-change event when a client is listening.
 */
#include "accessible.h"

#include "picture_panel.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace orvanta {

namespace {

// Dynamic property names: one marks a widget for these interfaces, the other holds a label's
// announced value.
const char* const kWindowControl = "orvantaWindowControl";
const char* const kValue = "orvantaAccessibleValue";

// A label: its name as set, and a value.
class LabelInterface : public QAccessibleWidget {
public:
    explicit LabelInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        // Only the Value text comes from the property; name, description and the rest stay Qt's.
        if (t == QAccessible::Value)
            return widget()->property(kValue).toString();
        return QAccessibleWidget::text(t);
    }
};

// An editable combo box: named by its purpose, its text as the value; the list and the text
// box inside are its children, as in Qt's own.
class ComboInterface : public QAccessibleWidget {
public:
    explicit ComboInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    // The popup view is always child 0; the text box is child 1, and exists only for an editable
    // box.
    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    // Mirrors child(): it gives 0 for the view, 1 for the line edit, and -1 for null or any other
    // object.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->lineEdit() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        // Through the box's own signals, as typing goes; a frozen box is put back by its owner.
        if (t == QAccessible::Value && combo()->isEditable())
            combo()->setEditText(text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // "Expanded" follows the popup's visibility, so it changes as the list opens and closes.
        s.expanded = combo()->view()->isVisible();
        s.editable = combo()->isEditable();
        return s;
    }

    // Show-menu and press are offered only while the box is enabled, ahead of the base class's
    // actions.
    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << showMenuAction() << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    // Both actions toggle the popup: they hide it when open and show it when closed. On a disabled
    // box they do nothing, and other actions go to the base class.
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (!widget()->isEnabled())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }
    // Both actions share the Alt+Down key.
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == showMenuAction() || action == pressAction())
            return {QStringLiteral("Alt+Down")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

// The picture panel: a click opens the picture at full size, so it can be pressed.
class PanelInterface : public QAccessibleWidget {
public:
    explicit PanelInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // The factory creates this interface only for PicturePanelWidget's class name, which the
        // static_cast depends on.
        if (action == pressAction())
            static_cast<PicturePanelWidget*>(widget())->press();
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

QAccessibleInterface* windowInterface(const QString& className, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    // An unmarked widget gets null, so Qt goes on to its own interface.
    if (!w || !w->property(kWindowControl).toBool())
        return nullptr;
    if (className == QLatin1String("QComboBox"))
        return new ComboInterface(w);
    if (className == QLatin1String("QLabel"))
        return new LabelInterface(w);
    if (className == QLatin1String(PicturePanelWidget::staticMetaObject.className()))
        return new PanelInterface(w);
    return nullptr;
}

} // namespace

void useWindowAccessibility(QWidget* w) {
    // The static is initialised once, so the factory is installed on the first call only; later
    // calls just mark the widget.
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        return true;
    }();
    Q_UNUSED(installed);
    w->setProperty(kWindowControl, true);
}

void setAccessibleValue(QWidget* w, const QString& value) {
    // An unchanged value returns early, with no event.
    if (w->property(kValue).toString() == value)
        return;
    w->setProperty(kValue, value);
    // The event is built and sent only while an accessibility client is active.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(w, value);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace orvanta
