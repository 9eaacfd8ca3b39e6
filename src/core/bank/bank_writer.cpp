/*
 * Writes a TestBank as a folder on disk. writeBank first gathers every picture's bytes, from the
 * in-memory map or from its path, and takes the suffix from the bytes' signature. Only when no
 * picture failed does it create the folders, write the pictures and then bank.json. bankJson gets
 * the same suffix map, so the file names in the JSON match the files written. JsonOut builds the
 * fixed layout by nested lists whose items are callbacks given the next depth.
 */
#include "bank/bank_writer.h"

#include "bank/bank_loader.h"
#include "platform/file_problem.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace orvanta {

// GIF is recognised by either version header, and JPEG by FF D8 followed by FF. Anything else,
// including input shorter than three bytes, gives an empty suffix, which writeBank reports as a
// fault.
QString pictureSuffix(const QByteArray& encoded) {
    if (encoded.startsWith("GIF87a") || encoded.startsWith("GIF89a"))
        return QStringLiteral("gif");
    if (encoded.size() >= 3 && quint8(encoded[0]) == 0xFF && quint8(encoded[1]) == 0xD8 &&
        quint8(encoded[2]) == 0xFF)
        return QStringLiteral("jpg");
    return {};
}

// Question numbers get at least two digits: explanation picture, question 7, "jpg" gives
// pictures/e07.jpg. Only the question picture of question 0 becomes title; an explanation picture
// of question 0 would be e00.
QString bankPictureFile(bool explanation, int q, const QString& suffix) {
    if (!explanation && q == 0)
        return QStringLiteral("pictures/title.") + suffix;
    return QStringLiteral("pictures/%1%2.%3")
        .arg(explanation ? QLatin1Char('e') : QLatin1Char('q'))
        .arg(q, 2, 10, QLatin1Char('0'))
        .arg(suffix);
}

namespace {

// A JSON writer for the bank's fixed shape, in the layout of Python's json.dump with indent=1
// and ensure_ascii off: each value on its own line, one blank per level, empty lists as [].
class JsonOut {
public:
    // The output in UTF-8; numbers are appended to it directly as bytes.
    QByteArray text;

    void string(const QString& s) {
        text += '"';
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s.at(i);
            const char16_t u = c.unicode();
            // Quote, backslash and five control characters get their short escapes; continue skips
            // the general path below.
            switch (u) {
            case '"':
                text += "\\\"";
                continue;
            case '\\':
                text += "\\\\";
                continue;
            case '\n':
                text += "\\n";
                continue;
            case '\r':
                text += "\\r";
                continue;
            case '\t':
                text += "\\t";
                continue;
            case '\b':
                text += "\\b";
                continue;
            case '\f':
                text += "\\f";
                continue;
            default:
                break;
            }
            const bool pairedSurrogate =
                (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ||
                (c.isLowSurrogate() && i > 0 && s.at(i - 1).isHighSurrogate());
            if (u < 0x20 || (c.isSurrogate() && !pairedSurrogate)) {
                text += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0')).toLatin1();
            } else if (c.isHighSurrogate()) {
                text += QString(s.mid(i, 2)).toUtf8();
                ++i;
            } else {
                text += QString(c).toUtf8();
            }
        }
        text += '"';
    }

    // A list of `count` items, each written by `item` at the next level.
    void list(int depth, qsizetype count, const std::function<void(qsizetype, int)>& item,
              char open = '[', char close = ']') {
        // An empty list stays on one line as [] or {}, with no newline inside.
        if (count == 0) {
            text += open;
            text += close;
            return;
        }
        text += open;
        // Items are separated by ",\n" and indented one level deeper, and the closing bracket goes
        // on its own line at this depth. Rows "a","b" at depth 1 give [, newline, two blanks "a",
        // comma, newline, two blanks "b", newline, one blank ].
        for (qsizetype i = 0; i < count; ++i) {
            text += i == 0 ? "\n" : ",\n";
            indent(depth + 1);
            item(i, depth + 1);
        }
        text += '\n';
        indent(depth);
        text += close;
    }

    void rows(int depth, const QStringList& rows) {
        list(depth, rows.size(), [&](qsizetype i, int) { string(rows.at(i)); });
    }

    void key(const QString& name) {
        string(name);
        text += ": ";
    }

    void indent(int depth) { text += QByteArray(depth, ' '); }
};

} // namespace

QByteArray bankJson(const TestBank& b, const QHash<QString, QString>& suffixes) {
    JsonOut j;
    // An entry list of the bank: a list of entries, each written as a list of rows, two levels
    // deep.
    auto collection = [&](const QVector<QStringList>& c) {
        return [&c, &j](qsizetype, int depth) {
            j.list(depth, c.size(), [&](qsizetype q, int d) { j.rows(d, c.at(q)); });
        };
    };
    auto pictures = [&](const QMap<int, BankPicture>& set, bool explanation) {
        return [&set, explanation, &j, &suffixes](qsizetype, int depth) {
            // QMap keys come in ascending order, so pictures appear by question number. Each one
            // is an object keyed by that number, holding file, outer and inner.
            const QList<int> keys = set.keys();
            j.list(
                depth, keys.size(),
                [&](qsizetype i, int d) {
                    const int q = keys.at(i);
                    const BankPicture& p = set[q];
                    // The tag must match the key writeBank puts into suffixes. Without a match the
                    // suffix is empty and the file name ends in a dot.
                    const QString tag = (explanation ? QStringLiteral("O") : QStringLiteral("W")) +
                                        QString::number(q);
                    j.key(QString::number(q));
                    const QString file = bankPictureFile(explanation, q, suffixes.value(tag));
                    const QVector<std::pair<QString, std::function<void(int)>>> fields = {
                        {QStringLiteral("file"), [&](int) { j.string(file); }},
                        {QStringLiteral("outer"),
                         [&](int dd) {
                             const int v[] = {p.box.outerWidth, p.box.outerHeight};
                             j.list(dd, 2,
                                    [&](qsizetype k, int) { j.text += QByteArray::number(v[k]); });
                         }},
                        {QStringLiteral("inner"),
                         [&](int dd) {
                             const int v[] = {p.box.innerWidth, p.box.innerHeight};
                             j.list(dd, 2,
                                    [&](qsizetype k, int) { j.text += QByteArray::number(v[k]); });
                         }},
                    };
                    j.list(
                        d, fields.size(),
                        [&](qsizetype f, int dd) {
                            j.key(fields.at(f).first);
                            fields.at(f).second(dd);
                        },
                        '{', '}');
                },
                '{', '}');
        };
    };
    // The order here fixes the key order in bank.json. List_awtori and Otgowori are written as
    // exactly their entries 0 and 1.
    const QVector<std::pair<QString, std::function<void(qsizetype, int)>>> top = {
        {QStringLiteral("List_awtori"),
         [&](qsizetype, int depth) {
             j.list(depth, 2, [&](qsizetype i, int d) { j.rows(d, b.List_awtori[i]); });
         }},
        {QStringLiteral("Text_wyp"), collection(b.Text_wyp)},
        {QStringLiteral("Distrak"), collection(b.Distrak)},
        {QStringLiteral("Text_Opis"), collection(b.Text_Opis)},
        {QStringLiteral("Otgowori"),
         [&](qsizetype, int depth) {
             j.list(depth, 2, [&](qsizetype i, int d) { j.rows(d, b.Otgowori[i]); });
         }},
        {QStringLiteral("Grafika_Spi_W"), [&](qsizetype, int d) { j.rows(d, b.Grafika_Spi_W); }},
        {QStringLiteral("Grafika_Spi_O"), [&](qsizetype, int d) { j.rows(d, b.Grafika_Spi_O); }},
        {QStringLiteral("Grafika_W"), pictures(b.Grafika_W, false)},
        {QStringLiteral("Grafika_O"), pictures(b.Grafika_O, true)},
        {QStringLiteral("List_font"), [&](qsizetype, int d) { j.rows(d, b.List_font); }},
    };
    j.list(
        0, top.size(),
        [&](qsizetype i, int d) {
            j.key(top.at(i).first);
            top.at(i).second(i, d);
        },
        '{', '}');
    // The closing brace of the top object is followed by one newline.
    j.text += '\n';
    return j.text;
}

namespace {

bool writeFile(const QString& path, const QByteArray& bytes, QStringList& errors) {
    QString why;
    if (!platform::writeWholeFile(path, bytes, &why)) {
        // The message names the full path and the platform's reason.
        errors << QStringLiteral("%1: не може да се запише (%2)").arg(path, why);
        return false;
    }
    return true;
}

} // namespace

QStringList writeBank(const TestBank& bank, const QString& folder, const PictureBytes& inMemory) {
    QStringList errors;
    struct Pending {
        QString file;
        QByteArray bytes;
    };
    QVector<Pending> pending;
    QHash<QString, QString> suffixes;
    // Question pictures are tagged W and explanation pictures O, in both the messages and the
    // suffix keys.
    for (const auto& [explanation, set] :
         {std::pair{false, &bank.Grafika_W}, std::pair{true, &bank.Grafika_O}}) {
        const QString list =
            explanation ? QStringLiteral("Grafika_O") : QStringLiteral("Grafika_W");
        for (auto it = set->begin(); it != set->end(); ++it) {
            const QString where = QStringLiteral("%1(%2)").arg(list).arg(it.key());
            QByteArray bytes;
            // Bytes held in memory take precedence over the file at the picture's path.
            if (inMemory.contains(it->path)) {
                bytes = inMemory.value(it->path);
            } else {
                QFile f(it->path);
                if (!f.open(QIODevice::ReadOnly)) {
                    errors << QStringLiteral("%1: картината %2 не може да се прочете (%3)")
                                  .arg(where, it->path,
                                       platform::fileProblem(f, platform::FileAccess::Read));
                    // A failing picture is recorded and the loop goes on, so one call reports
                    // every unreadable or unsupported picture.
                    continue;
                }
                bytes = f.readAll();
            }
            const QString suffix = pictureSuffix(bytes);
            if (suffix.isEmpty()) {
                errors << QStringLiteral("%1: картината %2 не е JPEG или GIF").arg(where, it->path);
                continue;
            }
            suffixes.insert((explanation ? QStringLiteral("O") : QStringLiteral("W")) +
                                QString::number(it.key()),
                            suffix);
            pending.append({bankPictureFile(explanation, it.key(), suffix), bytes});
        }
    }
    // Nothing is written when any picture failed. All bytes are in memory by now, so pictures
    // loaded from this same folder are not overwritten before they are read.
    if (!errors.isEmpty())
        return errors;
    if (!QDir().mkpath(folder)) {
        errors << QStringLiteral("%1: папката не може да се създаде").arg(folder);
        return errors;
    }
    // The pictures subfolder is created only when there is a picture to put in it.
    if (!pending.isEmpty() && !QDir(folder).mkpath(QStringLiteral("pictures"))) {
        errors << QStringLiteral("%1/pictures: папката не може да се създаде").arg(folder);
        return errors;
    }
    // The first failed write stops the loop. bank.json is written last, so it is never rewritten
    // after a picture failed.
    for (const Pending& p : pending) {
        if (!writeFile(folder + QLatin1Char('/') + p.file, p.bytes, errors))
            return errors;
    }
    // The result is not needed: writeFile has already added any failure to errors, which is
    // returned either way.
    writeFile(folder + QLatin1Char('/') + QLatin1String(kBankFileName), bankJson(bank, suffixes),
              errors);
    return errors;
}

} // namespace orvanta
