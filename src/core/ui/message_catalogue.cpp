/*
 * Maps each message code to its text and message box style. Codes 1, 25, 54 and 58 insert run-time
 * values from the context. Codes 1, 54 and 58 also put the code number on a line of its own above
 * the text. Lines are separated by CR LF. A code not listed gets an empty text with the plain
 * style.
 */
#include "ui/message_catalogue.h"

#include "ui/host.h"

namespace orvanta {

MessageText messageFor(quint8 code, const MessageContext& ctx) {
    const QString crlf = QStringLiteral("\r\n");
    // Only codes 1, 54 and 58 use the number.
    const QString number = QString::number(code);
    switch (code) {
    case 1:
        // The configuration path and folder are shown as given in the context, and a space follows
        // the folder.
        return {number + crlf + QStringLiteral("Липсва конфигурационният файл  ") + ctx.configPath +
                    crlf + QStringLiteral("Моля, копирайте изпълнимия и конфигурационния файл") +
                    crlf + QStringLiteral("в основната директория ") + ctx.testFolder +
                    QLatin1Char(' '),
                StyleCriticalOk};
    case 2:
        // askYes returns true only for this Yes/No style, so callers learn the user's choice.
        return {QStringLiteral("Желаете ли изход от теста?"), StyleYesNo};
    case 4:
        return {QStringLiteral("Липсват пълни данни за име, клас и номер!"), StyleOk};
    case 8:
        return {QStringLiteral("Да премина ли към следващия въпрос?"), StyleYesNo};
    case 10:
        // The same warning is given twice, first in Latin letters and then in Cyrillic.
        return {QStringLiteral("Opitwate se neregllamentirano da") + crlf +
                    QStringLiteral("startirate powtorno syshiq test!") + crlf +
                    QStringLiteral("Опитвате се нерегламентирано да ") + crlf +
                    QStringLiteral("стартирате повторно същия тест!!"),
                StyleCritical};
    case 18:
        return {QStringLiteral("В този режим на теста нямате възможност да се върнете към "
                               "текущия въпрос!") +
                    crlf + QStringLiteral("Действително ли ще оставите този въпрос без отговор?"),
                StyleYesNo};
    case 20:
        return {QStringLiteral("Прекалено честото повтаряне на един и същ материал") + crlf +
                    QStringLiteral("не довежда до разбиране на материята, а до наизустяване му!"),
                StyleCritical};
    case 22:
        return {QStringLiteral("Чрез този бутон ще изключите един от неверните отговори,") + crlf +
                    QStringLiteral("но ще получите по-малък брой точки за този въпрос!") + crlf +
                    QStringLiteral("    Желаете ли подобна помощ?"),
                StyleYesNo};
    case 23:
        return {QStringLiteral("Това беше последният въпрос от") + crlf +
                    QStringLiteral("теста. Използвайте бутон оцени."),
                StyleOk};
    case 24:
        return {QStringLiteral("Трябва първо да отговорите на") + crlf +
                    QStringLiteral("поставения въпрос от теста."),
                StyleOk};
    case 25:
        // The count ends the text with no punctuation, so a count of 12 shows "В случая те са 12".
        return {QStringLiteral("Трябва да сте отговорили на задължителния") + crlf +
                    QStringLiteral("брой въпроси от теста. В случая те са ") +
                    QString::number(ctx.mandatoryCount),
                StyleOk};
    case 26:
        return {QStringLiteral("В момента работи обучителен режим на теста и е препоръчително") +
                    crlf +
                    QStringLiteral("да се запознаете с приложените разяснения чрез бутон "
                                   "''Обясни''") +
                    crlf +
                    QStringLiteral("Действително ли не желаете да се запознаете с обясненията? "),
                StyleYesNo};
    case 54:
        return {number + crlf +
                    QStringLiteral("Моля, възстановете оригиналния конфигурационен файл") + crlf +
                    ctx.codeName + QStringLiteral(".CFG и едва след това стартирайте теста"),
                StyleCritical};
    case 58:
        return {number + crlf +
                    QStringLiteral("Моля, актуализирайте инсталацията на конфигурационен файл") +
                    crlf + ctx.codeName +
                    QStringLiteral(".CFG и съответстващият му изпълним файл. Различни версии."),
                StyleCritical};
    default:
        // An unlisted code such as 3 gives an empty text in style 0, which the header calls an
        // empty box.
        return {QString(), StylePlainOk};
    }
}

} // namespace orvanta
