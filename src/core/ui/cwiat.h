#pragma once
// The colour and font dialog as plain data and handlers: four colours of the main window mixed
// from red, green and blue, and the font and size of its text boxes. It edits a private copy
// of rows 0..18 of the appearance list and writes it back only on "Запис".

#include "bank/test_bank.h"
#include "window/window_model.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace orvanta {

class Cwiat {
public:
    static constexpr int kRows = 19; // V0..V18
    static constexpr int kOptions = 4;
    static constexpr int kSliders = 3;

    // The point size at which the platform actually shows a font asked for at some size; the
    // stored size is what the student sees, not what was asked for.
    using FontSizeProbe = std::function<double(const FontSpec& requested)>;

    explicit Cwiat(TestBank& bank);

    const QString caption = QStringLiteral("Формиране на цвят/избор на шрифт");
    // The dialog's own font; the font list opens on it.
    const FontSpec font{QStringLiteral("Times New Roman"), 10.0f};
    static const std::array<QString, kOptions> optionToolTips;
    static const std::array<QString, kOptions> optionCaptions;
    static const QString menuSave;   // mnu_zapis
    static const QString menuCancel; // mnu_Otkaz
    static const QString menuData;   // mnu_Danni

    void setFontSizeProbe(FontSizeProbe probe) { m_probe = std::move(probe); }

    // Loaded once at start-up, hidden; "Запис" and "Отказ" unload it, so that the next opening
    // starts again from the appearance list.
    bool loaded() const { return m_loaded; }
    void load();
    void unload() { m_loaded = false; }
    // Set by "Запис" and "Отказ": the view closes the window.
    bool closeRequested() const { return m_closeRequested; }

    // Event handlers and procedures of the dialog.
    void Form_Load();
    void Option1_Click(int index);
    void Slider1_Scroll(int index, int value);
    // index 0: the font list, index 1: the size list; row is the entry clicked.
    void List_font_Click(int index, int row);
    void mnu_zapis_Click();
    void mnu_Otkaz_Click();
    void mnu_Danni_Click() {}
    void Update();
    void Fill_Font_List();

    // Working copy and current colour.
    std::array<qint32, kRows> V{};
    qint32 currentColour = 0;

    // What the view draws.
    ColourValue backColour = 0; // the dialog's own background
    int selectedOption = 0;     // Option1(0..3)
    std::array<ColourValue, kOptions> optionColours{};
    std::array<int, kSliders> sliders{};       // Slider1(0..2), 0..255
    std::array<QString, kSliders> sliderTexts; // Label_ST(0..2)
    ColourValue picColor = 0;
    QString colourCaption;                               // Label_Cv(3)
    const QString previewText = QStringLiteral("Шрифт"); // Text_Cv(0)
    FontSpec previewFont;
    ColourValue previewBack = 0;
    ColourValue previewFore = 0;
    QStringList fontNames; // List_font(0)
    int fontIndex = -1;
    const QStringList sizeNames = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
                                   QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                   QStringLiteral("14")}; // List_font(1)
    int sizeIndex = -1;

    // "Цвят в 10/16-тичен код =" with the colour in decimal and in upper-case hexadecimal.
    static QString colourText(qint32 colour);

private:
    TestBank& m_bank;
    FontSizeProbe m_probe;
    bool m_loaded = false;
    bool m_closeRequested = false;
};

} // namespace orvanta
