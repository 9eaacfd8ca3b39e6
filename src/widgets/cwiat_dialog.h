#pragma once
// The colour and font dialog on screen: draws the core's dialog model and forwards the
// student's clicks, slider moves and menu choices to it.

#include "ui/cwiat.h"

#include <QDialog>
#include <QHash>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSlider;

namespace orvanta {

class CwiatDialog : public QDialog {
    Q_OBJECT
public:
    explicit CwiatDialog(Cwiat& model, QWidget* parent = nullptr);

    // Applies the model to the widgets. Never calls back into the model.
    void render();

    // The widget of a control by its name in the model ("Option1(2)", "Slider1(0)", "picColor",
    // "Label_Cv(3)", "Text_Cv(0)", "List_font(1)") and the menu actions by theirs.
    QWidget* widgetFor(const QString& key) const { return m_widgets.value(key); }
    QAction* actionFor(const QString& menuName) const { return m_actions.value(menuName); }

    // The point size at which the platform really shows a font asked for at some size.
    static double shownPointSize(const FontSpec& font);

private:
    void build();
    // Runs a handler of the model, draws its outcome and closes when the model asks to.
    template <class F> void forward(F&& handler) {
        if (m_rendering)
            return;
        handler();
        render();
        if (m_model.closeRequested())
            accept();
    }

    Cwiat& m_model;
    QHash<QString, QWidget*> m_widgets;
    QHash<QString, QAction*> m_actions;
    QRadioButton* m_options[Cwiat::kOptions] = {};
    QSlider* m_sliders[Cwiat::kSliders] = {};
    QLabel* m_sliderTexts[Cwiat::kSliders] = {};
    QLabel* m_swatch = nullptr;
    QLabel* m_colourCaption = nullptr;
    QLineEdit* m_preview = nullptr;
    QListWidget* m_fonts = nullptr;
    QListWidget* m_sizes = nullptr;
    bool m_rendering = false;
};

} // namespace orvanta
