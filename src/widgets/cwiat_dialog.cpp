/*
 * Shows the Cwiat model as a colour and font dialog. build creates every widget once and connects
 * each user action, through forward, to the matching model handler. render then copies the model's
 * fields back onto the widgets, blocking their signals so that a refresh does not feed values back
 * into the model. Each widget is kept in m_widgets and each menu action in m_actions under names
 * such as "Option1(2)", "Slider1(0)" or "mnu_zapis".
 */
#include "cwiat_dialog.h"

#include "colours.h"

#include <QAction>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace orvanta {

namespace {

// setCurrentRow is called only when the row differs. A row below zero also clears the selection,
// so nothing stays highlighted.
void selectRow(QListWidget* list, int row) {
    if (list->currentRow() != row)
        list->setCurrentRow(row);
    if (row < 0)
        list->clearSelection();
}

} // namespace

// The point size Qt actually resolves for the font, which can differ from the size requested.
double CwiatDialog::shownPointSize(const FontSpec& font) {
    return QFontInfo(toQFont(font)).pointSizeF();
}

CwiatDialog::CwiatDialog(Cwiat& model, QWidget* parent) : QDialog(parent), m_model(model) {
    setObjectName(QStringLiteral("Cwiat"));
    // The probe is installed before the first render, so the model can use it from the start.
    m_model.setFontSizeProbe(&CwiatDialog::shownPointSize);
    setFont(toQFont(m_model.font));
    build();
    render();
}

void CwiatDialog::build() {
    auto* menu = new QMenuBar(this);
    const struct {
        const char* name;
        const QString& caption;
        void (*handler)(Cwiat&); // a plain function: see MainWindow::connectRun
    } menus[] = {
        {"mnu_zapis", Cwiat::menuSave, [](Cwiat& d) { d.mnu_zapis_Click(); }},
        {"mnu_Otkaz", Cwiat::menuCancel, [](Cwiat& d) { d.mnu_Otkaz_Click(); }},
        {"mnu_Danni", Cwiat::menuData, [](Cwiat& d) { d.mnu_Danni_Click(); }},
    };
    for (const auto& m : menus) {
        QAction* a = menu->addAction(m.caption);
        a->setObjectName(QLatin1String(m.name));
        // The handler is copied out of the loop variable, so the lambda captures a function
        // pointer and not a reference into the local menus array, which ends with build.
        const auto handler = m.handler;
        connect(a, &QAction::triggered, this,
                [this, handler] { forward([=, this] { handler(m_model); }); });
        m_actions.insert(QLatin1String(m.name), a);
    }

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // Option i sits in row i across columns 0 and 1; the swatch takes columns 2 and 3 over all
    // option rows.
    for (int i = 0; i < Cwiat::kOptions; ++i) {
        auto* option = new QRadioButton(Cwiat::optionCaptions[i], this);
        // Which option is selected is the model's decision.
        option->setAutoExclusive(false);
        option->setToolTip(Cwiat::optionToolTips[i]);
        option->setAccessibleName(Cwiat::optionCaptions[i]);
        option->setMinimumHeight(24);
        connect(option, &QRadioButton::clicked, this,
                [this, i] { forward([=, this] { m_model.Option1_Click(i); }); });
        m_options[i] = option;
        m_widgets.insert(QStringLiteral("Option1(%1)").arg(i), option);
        grid->addWidget(option, i, 0, 1, 2);
    }
    m_swatch = new QLabel(this);
    m_swatch->setMinimumSize(120, 80);
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setAccessibleName(QStringLiteral("Цвят"));
    m_widgets.insert(QStringLiteral("picColor"), m_swatch);
    grid->addWidget(m_swatch, 0, 2, Cwiat::kOptions, 2);

    const QString partNames[Cwiat::kSliders] = {QStringLiteral("Червено"), QStringLiteral("Зелено"),
                                                QStringLiteral("Синьо")};
    for (int k = 0; k < Cwiat::kSliders; ++k) {
        auto* name = new QLabel(partNames[k], this);
        auto* slider = new QSlider(Qt::Horizontal, this);
        // One slider per colour part, covering a byte from 0 to 255 and stepping by 16 a page.
        slider->setRange(0, 255);
        slider->setPageStep(16);
        slider->setMinimumWidth(256);
        slider->setAccessibleName(partNames[k]);
        name->setBuddy(slider);
        connect(slider, &QSlider::valueChanged, this,
                [this, k](int value) { forward([=, this] { m_model.Slider1_Scroll(k, value); }); });
        auto* value = new QLabel(this);
        // Wide enough for three digits plus 4 px, so the label does not jump as the value changes.
        value->setMinimumWidth(
            QFontMetrics(value->font()).horizontalAdvance(QStringLiteral("000")) + 4);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_sliders[k] = slider;
        m_sliderTexts[k] = value;
        m_widgets.insert(QStringLiteral("Slider1(%1)").arg(k), slider);
        m_widgets.insert(QStringLiteral("Label_ST(%1)").arg(k), value);
        // Slider k goes in row kOptions + k; the colour caption takes the row after the last
        // slider.
        const int row = Cwiat::kOptions + k;
        grid->addWidget(name, row, 0);
        grid->addWidget(slider, row, 1, 1, 2);
        grid->addWidget(value, row, 3);
    }

    m_colourCaption = new QLabel(this);
    m_widgets.insert(QStringLiteral("Label_Cv(3)"), m_colourCaption);
    grid->addWidget(m_colourCaption, Cwiat::kOptions + Cwiat::kSliders, 0, 1, 4);

    m_preview = new QLineEdit(this);
    m_preview->setReadOnly(true);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setAccessibleName(QStringLiteral("Образец на шрифта"));
    m_preview->setMinimumHeight(40);
    m_widgets.insert(QStringLiteral("Text_Cv(0)"), m_preview);

    m_fonts = new QListWidget(this);
    m_fonts->setAccessibleName(QStringLiteral("Шрифт"));
    m_fonts->setMinimumWidth(200);
    m_widgets.insert(QStringLiteral("List_font(0)"), m_fonts);
    // A row of -1, as when the list is cleared or has no current item, is not sent to the model.
    connect(m_fonts, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            forward([=, this] { m_model.List_font_Click(0, row); });
    });

    m_sizes = new QListWidget(this);
    m_sizes->setAccessibleName(QStringLiteral("Размер на шрифта"));
    m_sizes->addItems(m_model.sizeNames);
    m_sizes->setMaximumWidth(60);
    // All seven sizes in view, without a scroll bar.
    m_sizes->setMinimumHeight(m_sizes->sizeHintForRow(0) * int(m_model.sizeNames.size()) +
                              2 * m_sizes->frameWidth() + 2);
    m_widgets.insert(QStringLiteral("List_font(1)"), m_sizes);
    connect(m_sizes, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            forward([=, this] { m_model.List_font_Click(1, row); });
    });

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(m_preview, 2);
    fontRow->addWidget(m_fonts, 2);
    fontRow->addWidget(m_sizes, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addLayout(grid);
    layout->addLayout(fontRow, 1);
}

void CwiatDialog::render() {
    // m_rendering stays true for the whole refresh and is reset at its end.
    m_rendering = true;
    setWindowTitle(m_model.caption);
    setFont(toQFont(m_model.font));
    const QColor back = toQColor(m_model.backColour);
    // The dialog's text is black or white, whichever readableOn picks for the model's background.
    paint(this, back, readableOn(back));

    for (int i = 0; i < Cwiat::kOptions; ++i) {
        // The blocker stops setChecked from emitting toggled for the duration of this iteration.
        const QSignalBlocker block(m_options[i]);
        const QColor c = toQColor(m_model.optionColours[i]);
        paint(m_options[i], c, readableOn(c));
        // The round mark keeps black on white, so that it shows on every colour.
        QPalette pal = m_options[i]->palette();
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, Qt::black);
        m_options[i]->setPalette(pal);
        // Only the option equal to selectedOption is checked; a value outside 0 to kOptions - 1
        // leaves all of them unchecked.
        m_options[i]->setChecked(i == m_model.selectedOption);
    }
    for (int k = 0; k < Cwiat::kSliders; ++k) {
        // Without the blocker, setValue would emit valueChanged and send the model's own value
        // back to it as a scroll.
        const QSignalBlocker block(m_sliders[k]);
        m_sliders[k]->setValue(m_model.sliders[k]);
        m_sliderTexts[k]->setText(m_model.sliderTexts[k]);
        // A bare number is no name: the reader hears which part of the colour it is.
        m_sliderTexts[k]->setAccessibleName(
            QStringLiteral("%1: %2").arg(m_sliders[k]->accessibleName(), m_model.sliderTexts[k]));
    }
    // The swatch is filled with picColor; its text colour is fixed at black.
    paint(m_swatch, toQColor(m_model.picColor), Qt::black);
    m_colourCaption->setText(m_model.colourCaption);

    m_preview->setText(m_model.previewText);
    m_preview->setFont(toQFont(m_model.previewFont));
    paint(m_preview, toQColor(m_model.previewBack), toQColor(m_model.previewFore));

    {
        const QSignalBlocker block(m_fonts);
        QStringList shown;
        for (int i = 0; i < m_fonts->count(); ++i)
            shown << m_fonts->item(i)->text();
        // The list is rebuilt only when the model's names differ from those shown, so an unchanged
        // list keeps its items and scroll position.
        if (shown != m_model.fontNames) {
            m_fonts->clear();
            m_fonts->addItems(m_model.fontNames);
        }
        // The blocker around this scope keeps clear, addItems and the row change from reaching
        // List_font_Click.
        selectRow(m_fonts, m_model.fontIndex);
        // The lists keep the dialog's colours, whatever the window colour being mixed.
        paint(m_fonts, QColor(Qt::white), QColor(Qt::black));
    }
    {
        const QSignalBlocker block(m_sizes);
        // As with the font list, the size row is set with signals blocked, and -1 clears the
        // selection.
        selectRow(m_sizes, m_model.sizeIndex);
        paint(m_sizes, QColor(Qt::white), QColor(Qt::black));
    }
    m_rendering = false;
}

} // namespace orvanta
