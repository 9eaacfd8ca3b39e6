/*
 * Turns the address of an <img> in a question text into a SourcePicture, carrying the size hints
 * over and taking the bytes from a data: address, from the files embedded with the text, or from
 * nowhere. Every picture that ends without bytes gets a problem saying why.
 */
#include "import/source_questions.h"

#include <QUrl>

namespace orvanta::import {

SourcePicture pictureFor(const TextImage& image, const QHash<QString, QByteArray>& files) {
    SourcePicture p;
    p.widthHint = image.width;
    p.heightHint = image.height;
    const QString src = image.src.trimmed();
    if (src.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        p.name = QStringLiteral("картина, вписана в текста");
        const qsizetype comma = src.indexOf(QLatin1Char(','));
        // For "data:image/png;base64,iVBOR…" the comma is at 21 and the header is
        // "image/png;base64". With no comma, mid gets a negative length and returns the rest of
        // the string, but the check below rejects that case first.
        const QString header = src.mid(5, comma - 5);
        if (comma < 0 || !header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
            p.problem = QStringLiteral("картината в адрес data: не е в base64");
            return p;
        }
        const auto decoded = QByteArray::fromBase64Encoding(src.mid(comma + 1).toLatin1());
        // A result that reports failure and one that decodes to nothing are both refused.
        if (!decoded || decoded.decoded.isEmpty())
            p.problem = QStringLiteral("картината в адрес data: не е правилен base64");
        else
            p.bytes = decoded.decoded;
        return p;
    }
    static const QLatin1String plugin("@@PLUGINFILE@@");
    if (src.startsWith(plugin)) {
        // For "@@PLUGINFILE@@/my%20pic.png?time=1" the query is cut, the escapes are decoded and
        // the path becomes "/my pic.png", named "my pic.png". The leading slash is added so that
        // "@@PLUGINFILE@@pic.png" still finds the key "/pic.png".
        QString path = src.mid(plugin.size());
        const qsizetype query = path.indexOf(QLatin1Char('?'));
        if (query >= 0)
            path.truncate(query);
        path = QUrl::fromPercentEncoding(path.toUtf8());
        if (!path.startsWith(QLatin1Char('/')))
            path.prepend(QLatin1Char('/'));
        p.name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        if (!files.contains(path))
            p.problem = QStringLiteral("файлът %1 не е приложен към текста").arg(p.name);
        else if (files.value(path).isEmpty())
            p.problem = QStringLiteral("файлът %1 е празен или не е правилен base64").arg(p.name);
        else
            p.bytes = files.value(path);
        return p;
    }
    // Any other address, such as http: or a relative path, is outside the file.
    p.name = src.isEmpty() ? QStringLiteral("картина без адрес") : src;
    p.problem = QStringLiteral("картината е на адрес %1, а не във файла").arg(src);
    return p;
}

} // namespace orvanta::import
