/*
 * Holds the colour and font dialog's state and its handlers. Form_Load fills the working array V
 * from appearance rows 2..18 and builds the font list. Option1_Click picks which of the four
 * colours the three sliders edit, and Slider1_Scroll moves one slider. Update then packs the
 * sliders into a colour and writes it into V and the preview fields. V keeps option i's colour at
 * V[4i+3] and its red, green and blue at V[4i+4..4i+6], with V[1] the font row and V[2] the size.
 * mnu_zapis_Click is the only handler that writes V back to the bank.
 */
#include "ui/cwiat.h"

#include "text/numbers.h"
#include "ui/appearance.h"

namespace orvanta {

const std::array<QString, Cwiat::kOptions> Cwiat::optionToolTips = {
    QStringLiteral(" За настройване цвета на фона на формата "),
    QStringLiteral(" За настройване цвета на фона в текстовите полета "),
    QStringLiteral(" За настройване цвета на текста в текстовите полета "),
    QStringLiteral(" За настройване цвета на фона на бутоните "),
};
const std::array<QString, Cwiat::kOptions> Cwiat::optionCaptions = {
    QStringLiteral("Фон на формата"),
    QStringLiteral("Фон на текста"),
    QStringLiteral("Текст"),
    QStringLiteral("Фон на бутоните"),
};
const QString Cwiat::menuSave = QStringLiteral("Запис");
const QString Cwiat::menuCancel = QStringLiteral("Отказ");
const QString Cwiat::menuData = QStringLiteral("Данни");

// The preview starts in the dialog's own font until Form_Load sets the stored size.
Cwiat::Cwiat(TestBank& bank) : m_bank(bank) {
    previewFont = font;
}

QString Cwiat::colourText(qint32 colour) {
    // Hexadecimal of the 32-bit pattern, as the platform prints a negative value.
    return QStringLiteral("Цвят в 10/16-тичен код =") + QString::number(colour) +
           QStringLiteral(" /H") + QString::number(quint32(colour), 16).toUpper();
}

// Form_Load runs only while m_loaded is false, so an open dialog keeps its edits until unload
// clears the flag.
void Cwiat::load() {
    if (!m_loaded)
        Form_Load();
}

void Cwiat::Form_Load() {
    m_loaded = true;
    m_closeRequested = false;
    fontNames.clear();
    fontIndex = -1;

    // Rows 0 and 1 are not read from the bank, so they stay 0 until a font click sets V[1]; a row
    // appearanceInteger cannot read also gives 0.
    V = {};
    for (int n = 2; n < kRows; ++n)
        V[n] = appearanceInteger(m_bank.appearanceRow(n)).value_or(0);

    Fill_Font_List();

    previewFont = font;
    previewFont.size = float(V[2]);
    // sizeIndex is -1 when the stored size is not one of 8..14.
    sizeIndex = int(sizeNames.indexOf(QString::number(V[2])));

    picColor = V[3];
    optionColours[0] = V[3];
    previewBack = V[7];
    optionColours[1] = V[7];
    previewFore = V[11];
    optionColours[2] = V[11];
    optionColours[3] = V[15];

    // The window colour is the one being edited when the dialog opens.
    selectedOption = 0;
    // The sliders start from option 0's slots V[4..6]. Update below recomputes V[3] from them, so
    // a stored V[3] that disagrees with its components is replaced.
    for (int k = 0; k < kSliders; ++k)
        sliders[k] = V[4 + k];
    Update();
    Fill_Font_List();
}

void Cwiat::Fill_Font_List() {
    // Every row from the first font name on is a name: the list carries no empty padding.
    fontNames.clear();
    // Rows are read up to appearanceRowCount. fontIndex is -1 when the dialog font's name is not
    // among them.
    for (int row = AppearanceRow::FirstFontName; row < m_bank.appearanceRowCount(); ++row)
        fontNames << m_bank.appearanceRow(row);
    fontIndex = int(fontNames.indexOf(font.name));
}

void Cwiat::Option1_Click(int index) {
    if (index < 0 || index >= kOptions)
        return;
    selectedOption = index;
    for (int k = 0; k < kSliders; ++k)
        sliders[k] = V[4 * index + 4 + k];
    Update();
}

void Cwiat::Slider1_Scroll(int index, int value) {
    if (index < 0 || index >= kSliders)
        return;
    // Clamping keeps each component in one byte, so the packed colour below never spills into the
    // next component.
    sliders[index] = qBound(0, value, 255);
    Update();
}

void Cwiat::Update() {
    for (int k = 0; k < kSliders; ++k)
        sliderTexts[k] = QString::number(sliders[k]);
    // Red is the low byte: sliders 16, 32 and 64 give 16 + 8192 + 4194304 = 4202512.
    currentColour = sliders[0] + 256 * sliders[1] + 65536 * sliders[2];

    // An out-of-range option falls back to the window colour, so the V writes below stay inside
    // 3..18.
    const int i = selectedOption >= 0 && selectedOption < kOptions ? selectedOption : 0;
    switch (i) {
    case 0:
        backColour = currentColour;
        break;
    case 1:
        previewBack = currentColour;
        break;
    case 2:
        previewFore = currentColour;
        break;
    default:
        break; // the buttons are not previewed
    }
    optionColours[i] = currentColour;
    picColor = currentColour;

    // Option 3, the button colour, is only stored here and in optionColours, with no preview
    // field.
    V[4 * i + 3] = currentColour;
    for (int k = 0; k < kSliders; ++k)
        V[4 * i + 4 + k] = sliders[k];
    colourCaption = colourText(currentColour);
}

void Cwiat::List_font_Click(int index, int row) {
    if (index == 0) {
        if (row < 0 || row >= fontNames.size())
            return;
        fontIndex = row;
        previewFont.name = fontNames.at(row);
        V[1] = row;
    } else if (index == 1) {
        if (row < 0 || row >= sizeNames.size())
            return;
        sizeIndex = row;
        previewFont.size = sizeNames.at(row).toFloat();
        // Without a probe the requested size is stored. A probed 10.5 rounds half to even to 10,
        // and 11.5 to 12.
        const double shown = m_probe ? m_probe(previewFont) : double(previewFont.size);
        V[2] = qint32(roundHalfEven(shown));
    }
}

// All nineteen rows are written first, then the font-name row with the chosen name, or empty when
// no font is chosen.
void Cwiat::mnu_zapis_Click() {
    for (int n = 0; n < kRows; ++n)
        m_bank.setAppearanceRow(n, QString::number(V[n]));
    m_bank.setAppearanceRow(AppearanceRow::FontName, fontIndex >= 0 && fontIndex < fontNames.size()
                                                         ? fontNames.at(fontIndex)
                                                         : QString());
    m_closeRequested = true;
}

// Nothing reaches the bank; the edited V is replaced on the next Form_Load.
void Cwiat::mnu_Otkaz_Click() {
    m_closeRequested = true;
}

} // namespace orvanta
