/*
 * Turns an ImportReport into the plain text shown to the teacher. The taken questions come first,
 * then the left-out items, then the changed items, then a draft line if there is one. A short list
 * is written item by item through appendSection. Once an ImportItems holds more than
 * ImportItems::kKept items, appendItems writes a count for each kind instead, with at most
 * kFirstLines example lines under each. kindTitle supplies the heading of each kind in that
 * summary.
 */
#include "import/import_report.h"

namespace orvanta {

namespace {

// Lines of one kind listed when a part of the report is summarised.
constexpr int kFirstLines = 5;

// The heading of one kind in the by-kind summary. A value not handled by the switch falls through
// to an empty heading.
QString kindTitle(ImportKind kind) {
    switch (kind) {
    case ImportKind::Taken:
        return QStringLiteral("взети въпроси");
    case ImportKind::NotAQuestion:
        return QStringLiteral("категории (те не са въпроси)");
    case ImportKind::OtherType:
        return QStringLiteral("въпроси от вид, който банката не държи");
    case ImportKind::SeveralChosen:
        return QStringLiteral("въпроси с избор на няколко отговора");
    case ImportKind::Unreadable:
        return QStringLiteral("въпроси, които не могат да се прочетат");
    case ImportKind::NoText:
        return QStringLiteral("въпроси без текст");
    case ImportKind::AnswerCount:
        return QStringLiteral("въпроси с по-малко от 2 или повече от 6 отговора");
    case ImportKind::EmptyAnswer:
        return QStringLiteral("въпроси с празен отговор");
    case ImportKind::NoRightAnswer:
        return QStringLiteral("въпроси без верен отговор");
    case ImportKind::SeveralRight:
        return QStringLiteral("въпроси с няколко верни отговора");
    case ImportKind::Unwritable:
        return QStringLiteral("знаци, които кодовата таблица 1251 не пише");
    case ImportKind::OtherCount:
        return QStringLiteral("въпроси с друг брой отговори от този на банката");
    case ImportKind::BeyondLimit:
        return QStringLiteral("въпроси след 70-ия взет");
    case ImportKind::PictureLeftOut:
        return QStringLiteral("картини");
    case ImportKind::PartLeftOut:
        return QStringLiteral("части от въпроси, за които банката няма място");
    case ImportKind::Stopped:
        return QStringLiteral("спряно четене");
    case ImportKind::Encoding:
        return QStringLiteral("кодиране на файла");
    case ImportKind::Replaced:
        return QStringLiteral("заменени знаци");
    case ImportKind::PartialCredit:
        return QStringLiteral("отговори с част от точките, станали грешни");
    case ImportKind::Weight:
        return QStringLiteral("тежести");
    case ImportKind::PictureChanged:
        return QStringLiteral("превърнати или намалени картини");
    case ImportKind::CodeName:
        return QStringLiteral("кодово име");
    case ImportKind::OwnText:
        return QStringLiteral("знаци в текстовете на теста, заменени с „?“");
    case ImportKind::Placeholder:
        return QStringLiteral("махнати заместители на Moodle");
    }
    return {};
}

// The count is passed apart from the list because the caller decides what it is: the vector's size
// for taken questions, total() for an ImportItems. A count of 0 writes nothing at all, not even
// the heading.
void appendSection(QString& text, const char* heading, const QVector<ImportItem>& items,
                   qsizetype total) {
    if (total == 0)
        return;
    text += QStringLiteral("%1 (%2):\n").arg(QString::fromUtf8(heading)).arg(total);
    for (const ImportItem& i : items)
        text += QStringLiteral("  ") + i.text + QLatin1Char('\n');
}

// A part of every line while it is short; counted by kind, with the first lines of each,
// once it is long.
void appendItems(QString& text, const char* heading, const ImportItems& items) {
    // While the total fits within kKept, the kept items are listed one by one under the full
    // total, with no grouping.
    if (items.total() <= ImportItems::kKept) {
        appendSection(text, heading, items.kept(), items.total());
        return;
    }
    text +=
        QStringLiteral("%1 (%2), по видове:\n").arg(QString::fromUtf8(heading)).arg(items.total());
    // Each kind gets one summary line and up to kFirstLines example lines. The examples are taken
    // in the order the items iterate.
    for (const ImportKind kind : items.kinds()) {
        const qsizetype count = items.count(kind);
        QStringList first;
        for (const ImportItem& i : items) {
            if (i.kind == kind && first.size() < kFirstLines)
                first << i.text;
        }
        text += QStringLiteral("  %1: %2").arg(kindTitle(kind)).arg(count);
        // The "first n" wording is added only when lines are held back. For example, 12 items of
        // one kind with 5 shown give "; първите 5:", five indented lines, then "… и още 7".
        text += count > first.size() ? QStringLiteral("; първите %1:\n").arg(first.size())
                                     : QStringLiteral(":\n");
        for (const QString& line : first)
            text += QStringLiteral("    ") + line + QLatin1Char('\n');
        if (count > first.size())
            text += QStringLiteral("    … и още %1\n").arg(count - first.size());
    }
}

} // namespace

// Sections come in a fixed order: taken, left out, changed, then the draft. An empty section adds
// nothing, so an empty report gives an empty string.
QString importReportText(const ImportReport& report) {
    QString text;
    appendSection(text, "Взети въпроси", report.taken, report.taken.size());
    appendItems(text, "Пропуснато", report.leftOut);
    appendItems(text, "Променено", report.changed);
    if (!report.draft.isEmpty())
        text += QStringLiteral("Чернова: ") + report.draft + QLatin1Char('\n');
    return text;
}

} // namespace orvanta
