/*
 * Turns the results settings into a file name, an extension and a field separator, and tells
 * whether a path names an existing plain file.
 */
#include "config/results_format.h"
#include "text/numbers.h"

#include <QDir>
#include <QFileInfo>

namespace orvanta {

QString resultsNumberText(qint16 n) {
    QString text = signedNumberText(qint64(n));
    // The last character is never changed, so only the blanks before it become zeros.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u' ')
            text[i] = u'0';
    }
    return text;
}

QString resultsExtension(qint16 format) {
    return format == 1 || format == 2 ? QStringLiteral(".CSV") : QStringLiteral(".TXT");
}

QString resultsSeparator(qint16 format) {
    return format == 1 || format == 2 ? QStringLiteral(",") : QStringLiteral("\t");
}

QString resultsPathFor(const Settings& settings, const QString& testFolder,
                       const QString& codeName) {
    // The name is code name, number text and extension, in that order, placed inside testFolder.
    return QDir(testFolder)
        .filePath(codeName + resultsNumberText(settings[Results_File_Number]) +
                  resultsExtension(settings[Results_Format]));
}

quint8 ReportFileStatus(const QString& path) {
    // A folder of that name is not the file asked for.
    return QFileInfo(path).isFile() ? 0 : 1;
}

} // namespace orvanta
