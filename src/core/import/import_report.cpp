#include "import/import_report.h"

namespace orvanta {

namespace {

void appendItems(QString& text, const char* heading, const QVector<ImportItem>& items) {
    if (items.isEmpty())
        return;
    text += QStringLiteral("%1 (%2):\n").arg(QString::fromUtf8(heading)).arg(items.size());
    for (const ImportItem& i : items)
        text += QStringLiteral("  ") + i.text + QLatin1Char('\n');
}

} // namespace

QString importReportText(const ImportReport& report) {
    QString text;
    appendItems(text, "Взети въпроси", report.taken);
    appendItems(text, "Пропуснато", report.leftOut);
    appendItems(text, "Променено", report.changed);
    return text;
}

} // namespace orvanta
