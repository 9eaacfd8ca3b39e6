#include "colours.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QPalette>
#include <QWidget>

namespace orvanta {

QColor toQColor(ColourValue value) {
    if (value >= 0)
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    const QPalette p = QApplication::palette();
    switch (value & 0xFF) {
    case 5: // window background
        return p.color(QPalette::Base);
    case 8: // window text
        return p.color(QPalette::Text);
    case 15: // button face
        return p.color(QPalette::Button);
    case 18: // button text
        return p.color(QPalette::ButtonText);
    default:
        return p.color(QPalette::Window);
    }
}

namespace {

// Test designs name the fonts of Windows. Where one is missing, fontconfig stands in its free
// twin of the same metrics, but Qt learns that only after sorting every installed font by
// likeness, once for each style of the family: asking for the twin by name draws the same
// letters and saves those searches at start-up.
QString installedFamily(const QString& name) {
    static const char* const kTwins[][3] = {
        {"Times New Roman", "Liberation Serif", "Tinos"},
        {"Arial", "Liberation Sans", "Arimo"},
        {"Courier New", "Liberation Mono", "Cousine"},
    };
    static QHash<QString, QString> chosen;
    if (const auto it = chosen.constFind(name); it != chosen.cend())
        return *it;
    QString family = name;
    for (const auto& twins : kTwins) {
        if (name.compare(QLatin1String(twins[0]), Qt::CaseInsensitive) != 0)
            continue;
        const QStringList installed = QFontDatabase::families();
        if (installed.contains(name, Qt::CaseInsensitive))
            break;
        for (const char* twin : {twins[1], twins[2]}) {
            if (installed.contains(QLatin1String(twin), Qt::CaseInsensitive)) {
                family = QLatin1String(twin);
                break;
            }
        }
        break;
    }
    chosen.insert(name, family);
    return family;
}

} // namespace

QFont toQFont(const FontSpec& f) {
    QFont font(installedFamily(f.name));
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

QColor blend(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

QColor readableOn(const QColor& back) {
    const double luminance = 0.299 * back.red() + 0.587 * back.green() + 0.114 * back.blue();
    return luminance < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

void paintControl(QWidget* w, const Control& c) {
    QPalette pal = w->palette();
    const QColor back = toQColor(c.backColour);
    const QColor fore = toQColor(c.foreColour);
    // A locked control keeps its background, so the window shows no patches, and its ink goes
    // halfway into that background, as the platform greys any disabled control; the colours
    // the student chose in the dialog stay recognisable either way.
    const QColor lockedInk = blend(fore, back, 0.5);
    // An option's circle is drawn in Base: the platform's white while it can be chosen, sunk
    // into the frame's colour when it cannot.
    const bool circle = c.kind == ControlKind::OptionButton;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool locked = group == QPalette::Disabled;
        for (auto role : {QPalette::Window, QPalette::Button})
            pal.setColor(group, role, back);
        if (circle)
            pal.setColor(group, QPalette::Base,
                         locked ? back : QApplication::palette().color(group, QPalette::Base));
        else
            pal.setColor(group, QPalette::Base, locked ? blend(back, lockedInk, 0.25) : back);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(group, role, locked ? lockedInk : fore);
    }
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void paint(QWidget* w, const QColor& back, const QColor& text) {
    QPalette pal = w->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, back);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, text);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace orvanta
