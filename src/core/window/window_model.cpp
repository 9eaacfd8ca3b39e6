#include "window/window_model.h"

#include <QtGlobal>
#include <cstdlib>

namespace orvanta {

namespace {

constexpr ColourValue rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// The colours the window was designed with; the appearance list starts from them.
constexpr ColourValue kWindowGrey = rgb(128, 128, 128);
constexpr ColourValue kBoxGrey = rgb(200, 200, 200);
constexpr ColourValue kButtonGrey = rgb(202, 202, 202);

const QString kTimeTip =
    QStringLiteral("Показва съотношение между изтекло и общо време отделени за въпроса/теста");

Control make(const QString& name, int index, ControlKind kind, float l, float t, float w, float h) {
    Control c;
    c.name = name;
    c.index = index;
    c.kind = kind;
    c.left = l;
    c.top = t;
    c.width = w;
    c.height = h;
    return c;
}

Control shape(int index, float l, float t, float w, float h, ColourValue colour) {
    Control c = make(QStringLiteral("Shape_Lenta"), index, ControlKind::Shape, l, t, w, h);
    c.backColour = colour;
    return c;
}

QStringList numberedRows(int from, int to, bool padOneDigit) {
    QStringList rows;
    for (int i = from; i <= to; ++i)
        rows << (padOneDigit && i < 10 ? QStringLiteral(" %1").arg(i) : QString::number(i));
    return rows;
}

} // namespace

QString Control::key() const {
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

QString Control::shownName() const {
    const bool captioned = kind == ControlKind::CommandButton || kind == ControlKind::Label;
    return captioned && !text.isEmpty() ? text : accessibleName;
}

QString Control::shownValue() const {
    if (kind == ControlKind::Label && !text.isEmpty())
        return text;
    return accessibleValue;
}

WindowModel WindowModel::design() {
    WindowModel m;
    m.backColour = kWindowGrey;
    QVector<Control>& cs = m.controls;

    // Question, answers and information box.
    {
        Control q = make(QStringLiteral("Text_otg"), 0, ControlKind::TextBox, 1500, 20, 9800, 750);
        q.font.bold = true;
        q.accessibleName = QStringLiteral("Въпрос");
        cs << q;
    }
    const float answerTops[] = {800, 1450, 2100, 2750, 3400, 4050};
    for (int i = 1; i <= 6; ++i) {
        Control a = make(QStringLiteral("Text_otg"), i, ControlKind::TextBox, 1500,
                         answerTops[i - 1], 9800, 600);
        a.accessibleName = QStringLiteral("Отговор %1").arg(i);
        cs << a;
    }
    {
        Control info =
            make(QStringLiteral("Text_otg"), 7, ControlKind::TextBox, 3700, 4800, 7600, 1700);
        info.font.italic = true;
        info.accessibleName = QStringLiteral("Обяснение");
        cs << info;
    }
    for (int i = 0; i <= 7; ++i) {
        Control& t = cs[i];
        t.locked = true;
        t.multiLine = true;
        t.backColour = kBoxGrey;
        t.foreColour = rgb(0, 0, 0);
    }

    {
        Control f = make(QStringLiteral("Frame1"), -1, ControlKind::Frame, 1000, 800, 480, 3800);
        f.font.size = 8.25f;
        f.backColour = kWindowGrey;
        f.accessibleName = QStringLiteral("Избор на отговор");
        cs << f;
    }
    const float optionTops[] = {150, 850, 1450, 2050, 2700, 3350};
    for (int i = 1; i <= 6; ++i) {
        Control o = make(QStringLiteral("Otgowor"), i, ControlKind::OptionButton, 200,
                         optionTops[i - 1], 200, 250);
        o.container = QStringLiteral("Frame1");
        o.font.size = 8.25f;
        o.backColour = kWindowGrey;
        o.toolTip = QStringLiteral("За въвеждане номера на правилния отговор ");
        o.accessibleName = QStringLiteral("Избор на отговор %1").arg(i);
        o.enabled = false; // nothing is answered before the start opens them
        cs << o;
    }

    {
        Control p =
            make(QStringLiteral("Picture_T"), -1, ControlKind::PictureBox, 150, 4680, 3400, 3350);
        p.backColour = kWindowGrey;
        p.toolTip = QStringLiteral(" За да разгледате съдържанието на графиката посредством "
                                   "курсора преместете  плъзгачите или щракнете с левия бутон ");
        p.accessibleName = QStringLiteral("Картина");
        cs << p;
        Control h =
            make(QStringLiteral("HScroll_T"), -1, ControlKind::HScrollBar, 150, 1, 3250, 150);
        h.container = QStringLiteral("Picture_T");
        h.accessibleName = QStringLiteral("Хоризонтално превъртане на картината");
        cs << h;
        Control v =
            make(QStringLiteral("VScroll_T"), -1, ControlKind::VScrollBar, 1, 100, 150, 3250);
        v.container = QStringLiteral("Picture_T");
        v.accessibleName = QStringLiteral("Вертикално превъртане на картината");
        cs << v;
    }

    // Registration.
    {
        Control name =
            make(QStringLiteral("Text_Dru"), 0, ControlKind::TextBox, 3650, 7050, 4300, 400);
        name.font.size = 11.25f;
        name.backColour = kSysWindow;
        name.toolTip =
            QStringLiteral("Необходимо е да въведете името си във формат: Име Презиме Фамилия");
        name.accessibleName = QStringLiteral("Име");
        cs << name;

        Control number =
            make(QStringLiteral("klas"), 0, ControlKind::ComboBox, 8000, 7050, 900, 405);
        number.items = numberedRows(1, 30, true);
        number.backColour = kSysWindow;
        number.toolTip = QStringLiteral("Необходимо е да въведете и/или изберете (с плъзгача) и "
                                        "посочите (с курсора) номера си в клас");
        number.accessibleName = QStringLiteral("№ в клас");
        cs << number;

        Control klass =
            make(QStringLiteral("klas"), 1, ControlKind::ComboBox, 8950, 7050, 900, 405);
        const QString letters = QStringLiteral("абвгде");
        for (int grade = 9; grade <= 12; ++grade) {
            for (QChar letter : letters)
                klass.items << (grade < 10 ? QStringLiteral(" %1").arg(grade)
                                           : QString::number(grade)) +
                                   letter;
        }
        klass.backColour = kSysWindow;
        klass.toolTip = QStringLiteral("Необходимо е да въведете и/или изберете (с плъзгача) и "
                                       "посочите (с курсора) клас");
        klass.accessibleName = QStringLiteral("Клас");
        cs << klass;

        Control line =
            make(QStringLiteral("Text_Dru"), 4, ControlKind::TextBox, 3650, 7500, 6300, 400);
        line.text = QStringLiteral("/Трябва да се въведат Име, презиме, фамилия;    №;    клас/");
        line.locked = true;
        line.backColour = kWindowGrey;
        line.accessibleName = QStringLiteral("Указание");
        cs << line;
    }

    // Position, percentage and grade.
    {
        Control pos =
            make(QStringLiteral("Text_Dru"), 1, ControlKind::TextBox, 5200, 6600, 1200, 400);
        pos.text = QStringLiteral("№ въпрос");
        pos.accessibleName = QStringLiteral("Номер на въпроса");
        Control pct =
            make(QStringLiteral("Text_Dru"), 2, ControlKind::TextBox, 6480, 6600, 600, 400);
        pct.accessibleName = QStringLiteral("Процент");
        Control grade =
            make(QStringLiteral("Text_Dru"), 3, ControlKind::TextBox, 7150, 6600, 1600, 400);
        grade.text = QStringLiteral("Оценка");
        grade.accessibleName = QStringLiteral("Оценка");
        for (Control* c : {&pos, &pct, &grade}) {
            c->locked = true;
            c->backColour = kSysWindow;
            cs << *c;
        }
    }

    // The six command buttons.
    struct Button {
        int index;
        float l, t, w, h;
        const char16_t* caption;
        const char* picture;
        const char16_t* tip;
        const char16_t* accessible;
    };
    const Button buttons[] = {
        {0, 10000, 7050, 1100, 400, u"Въведи", "",
         u"Едва след въвеждане на данни за име, № в клас и клас ще стартира задаването на "
         u"въпроси!",
         u"Въведи"},
        {1, 10000, 6600, 1100, 400, u"Оцени", "", u"Извежда текущата оценка", u"Оцени"},
        {2, 8850, 6600, 1000, 400, u"Обясни", "", u"Извежда обяснения към зададения въпрос",
         u"Обясни"},
        {3, 3650, 6600, 690, 400, u"", "arrow-left",
         u"Позволява връщане към предходен въпрос за корекция/преглед", u"Предходен въпрос"},
        {4, 4450, 6600, 690, 400, u"", "arrow-right", u"Позволява преминаване към следващ въпрос",
         u"Следващ въпрос"},
        {5, 11400, 6580, 375, 540, u"?", "", u"Маха грешен отговор, но намалява оценката",
         u"Махни грешен отговор"},
    };
    for (const Button& b : buttons) {
        Control c = make(QStringLiteral("cmdTest"), b.index, ControlKind::CommandButton, b.l, b.t,
                         b.w, b.h);
        c.text = QString::fromUtf16(b.caption);
        c.pictureName = QLatin1String(b.picture);
        c.toolTip = QString::fromUtf16(b.tip);
        c.accessibleName = QString::fromUtf16(b.accessible);
        c.backColour = kButtonGrey;
        c.enabled = b.index == 0;
        c.visible = b.index != 5;
        if (b.index == 5) {
            c.font.size = 24;
            c.font.bold = true;
        }
        cs << c;
    }

    // Labels.
    {
        Control clock =
            make(QStringLiteral("Label1"), 0, ControlKind::Label, 10100, 7600, 1700, 400);
        clock.toolTip = kTimeTip;
        clock.accessibleName = QStringLiteral("Час");
        Control fontCaption =
            make(QStringLiteral("Label1"), 1, ControlKind::Label, 11295, 7180, 495, 300);
        fontCaption.text = QStringLiteral("Избор на шрифт");
        fontCaption.font.size = 9.75f;
        fontCaption.accessibleName = QStringLiteral("Избор на шрифт");
        Control strip =
            make(QStringLiteral("Label1"), 2, ControlKind::Label, 11400, 240, 700, 6300);
        strip.font.size = 9.75f;
        strip.toolTip = QStringLiteral("Показва съотношение междувъпроси/отговори: бяло - "
                                       "оставащи въпроси, зелено - верни отговори, червено - "
                                       "неверни");
        strip.accessibleName = QStringLiteral("Напредък");
        Control timeLabel =
            make(QStringLiteral("Label1"), 3, ControlKind::Label, 240, 840, 495, 3780);
        timeLabel.font.size = 9.75f;
        timeLabel.toolTip = kTimeTip;
        timeLabel.accessibleName = QStringLiteral("Оставащо време");
        for (Control* c : {&clock, &fontCaption, &strip, &timeLabel}) {
            c->backColour = kWindowGrey;
            cs << *c;
        }
    }

    // Time bar, progress strip and save bar.
    cs << shape(0, 300, 500, 200, 4100, rgb(192, 192, 0));
    cs << shape(1, 300, 4580, 200, 20, rgb(224, 224, 224));
    cs << shape(2, 11500, 6400, 250, 20, rgb(192, 0, 0));
    cs << shape(3, 11500, 6400, 250, 20, rgb(0, 192, 0));
    cs << shape(4, 11500, 400, 250, 6000, rgb(255, 255, 255));
    cs << shape(5, 3720, 7950, 6600, 195, rgb(192, 0, 0));
    cs << shape(6, 3720, 7950, 20, 200, rgb(0, 192, 0));
    for (int i = 0; i <= 6; ++i)
        m.Shape_Lenta(i).accessibleName = QString(); // decoration: named by their labels
    // The save bar appears only while results are being written.
    m.Shape_Lenta(5).visible = false;
    m.Shape_Lenta(6).visible = false;

    // Keyboard order follows the reading order of the window.
    const char* tabOrder[][2] = {
        {"Text_Dru", "0"}, {"klas", "0"},    {"klas", "1"},    {"cmdTest", "0"},
        {"Otgowor", "1"},  {"Otgowor", "2"}, {"Otgowor", "3"}, {"Otgowor", "4"},
        {"Otgowor", "5"},  {"Otgowor", "6"}, {"cmdTest", "3"}, {"cmdTest", "4"},
        {"cmdTest", "2"},  {"cmdTest", "1"}, {"cmdTest", "5"}, {"Picture_T", ""},
    };
    int tab = 0;
    for (const auto& [name, index] : tabOrder)
        m.c(QLatin1String(name), *index ? QByteArray(index).toInt() : -1).tabIndex = tab++;

    // Menus.
    auto item = [&m](const char* name, const char16_t* caption, const char* parent = "",
                     bool enabled = true) {
        MenuItem it;
        it.name = QLatin1String(name);
        it.caption = QString::fromUtf16(caption);
        it.parent = QLatin1String(parent);
        it.enabled = enabled;
        m.menus << it;
    };
    item("mnuKrajtest", u"Изход");
    item("mnu_cwiat_fint", u"Цвят/шрифт");
    item("mnu_help", u"Помощ");
    item("mnu_help_Za_Test", u"За теста", "mnu_help");
    item("mnu_Test_Dis_Otgowori0", u"Одобрени учебници", "mnu_help");
    item("mnu_help_Ochakw_rez", u"Очаквани резултати", "mnu_help");
    item("mnu_help_dopuln_pomosh", u"Информация за материала на теста", "mnu_help");
    item("mnu_help_dopuln_wypros", u"Помощен  материал за въпроса", "mnu_help", false);
    item("mnu_Test_Dis_OtgoworiN", u"Помощен  материал за отговорите", "mnu_help", false);
    item("mnu_help_dopuln_pomoshN", u"Помощен  материал", "mnu_help", false);
    item("mnu_awtori", u"Автори");
    item("awtor_T", u"", "mnu_awtori");

    m.Timer1.interval = 1000;
    return m;
}

Control* WindowModel::find(const QString& name, int index) {
    for (Control& c : controls) {
        if (c.index == index && c.name == name)
            return &c;
    }
    return nullptr;
}

const Control* WindowModel::find(const QString& name, int index) const {
    return const_cast<WindowModel*>(this)->find(name, index);
}

Control& WindowModel::c(const QString& name, int index) {
    Control* c = find(name, index);
    if (!c)
        qFatal("No control %s(%d) in the window model", qPrintable(name), index);
    return *c;
}

const Control& WindowModel::c(const QString& name, int index) const {
    return const_cast<WindowModel*>(this)->c(name, index);
}

MenuItem& WindowModel::menu(const QString& name) {
    for (MenuItem& it : menus) {
        if (it.name == name)
            return it;
    }
    qFatal("No menu item %s in the window model", qPrintable(name));
    std::abort();
}

const MenuItem& WindowModel::menu(const QString& name) const {
    return const_cast<WindowModel*>(this)->menu(name);
}

} // namespace orvanta
