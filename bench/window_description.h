#pragma once
// The student's window written down as plain Qt sees it: for every control its Qt class, place,
// font, colours and texts, and the menus. The yardstick of the start-up figures builds a plain
// Qt window of the same controls from it, with no test, bank or configuration behind it.
//
// One item a line, fields split by tabs, texts with \\, \t and \n escaped:
//   window  <width> <height> <caption>
//   menu    <title>                      action <text>   (the menu's items, in order)
//   widget  <id> <parent id> <class> <x> <y> <width> <height> <visible> <font family>
//           <point size> <weight> <italic> <underline> <background #rrggbb> <text #rrggbb>
//           <tooltip> <text>
//   item    <text>                       (the rows of the combo box above)
// The central widget is id 0 and has no line of its own beyond its colours on the window line.

#include <QString>
#include <QStringList>

namespace orvanta::bench {

inline QString escapeField(QString text) {
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text;
}

inline QString unescapeField(const QString& field) {
    QString text;
    text.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] != QLatin1Char('\\') || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        const QChar next = field[++i];
        text += next == QLatin1Char('t')   ? QChar('\t')
                : next == QLatin1Char('n') ? QChar('\n')
                                           : next;
    }
    return text;
}

} // namespace orvanta::bench
