/*
 * Reads a Moodle XML question export through QXmlStreamReader and hands each question or category
 * to the SourceSink as soon as it is read. The result is a SourceFile that records a cancellation
 * or the place a fault stopped the reading. XmlReader::read checks for the <quiz> root and walks
 * its children. question() reads one <question>, calling formatted() for each formatted text and
 * answer() for each answer, and formattedToText turns their content into rows. enter and leave
 * keep m_path, the open elements, so stop() can name them in its message, while xmlProblem puts
 * the reader's English message into Bulgarian.
 */
#include "import/moodle_xml_reader.h"

#include <QSet>
#include <QXmlStreamReader>
#include <cmath>

namespace orvanta::import {

namespace {

struct FormattedText {
    PlainText text;
    QVector<SourcePicture> pictures;
    QStringList unusedFiles;
};

// What the stream reader found wrong, in the teacher's words: its own words are English. The
// reader says no more than its message, so the message is what is read.
QString xmlProblem(const QXmlStreamReader& x) {
    if (x.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return QStringLiteral("файлът свършва, преди да са затворени всички елементи (той може "
                              "да е непълен: копиран или изтеглен наполовина)");
    const QString what = x.errorString();
    // The name a message quotes ('name'), when it quotes one.
    const qsizetype q0 = what.indexOf(u'\'');
    const qsizetype q1 = q0 < 0 ? -1 : what.indexOf(u'\'', q0 + 1);
    const QString quoted = q1 > q0 ? what.mid(q0 + 1, q1 - q0 - 1) : QString();
    // The reader quotes a control character as nothing at all.
    if (q1 == q0 + 1 && what.startsWith(QLatin1String("Unexpected")))
        return QStringLiteral("неочакван невидим (управляващ) знак");
    const struct {
        const char* english;
        const char* bulgarian;
    } known[] = {
        {"Premature end", "файлът свършва, преди да са затворени всички елементи (той може да е "
                          "непълен: копиран или изтеглен наполовина)"},
        {"tag mismatch", "затварящият елемент не отговаря на отворения"},
        {"expansion limit", "обект (&…;) се разгръща в твърде много знаци: такъв файл не е "
                            "износ от Moodle и не се чете"},
        {"Recursive entity", "обект (&…;) се позовава сам на себе си"},
        {"not declared", "използвано е необявено име „%1“"},
        {"unparsed entity", "позоваване на външен обект „%1“"},
        {"external entity", "позоваване на външен обект „%1“"},
        {"character reference", "недопустим номер на знак (&#…;)"},
        {"Invalid XML character", "във файла има знак, който XML не допуска"},
        {"incorrectly encoded", "файлът не е в кодирането, което обявява (например не е UTF-8)"},
        {"encoding", "кодирането, което файлът обявява, не се поддържа"},
        {"Extra content", "след края на главния елемент има още съдържание"},
        {"XML declaration not at start", "обявлението <?xml …?> не е в началото на файла"},
        {"redefined", "атрибутът „%1“ е даден два пъти"},
        {"Namespace", "необявено пространство от имена „%1“"},
        {"namespace", "неправилно обявено пространство от имена"},
        {"Start tag expected", "файлът не е XML: липсва начален елемент"},
        {"Invalid document", "файлът не е XML документ"},
        {"version", "неподдържана версия на XML"},
        {"]]>", "„]]>“ не е допустимо в текста"},
        {"Unexpected", "неочакван знак „%1“"},
        {"Expected", "липсва очакван знак или елемент"},
    };
    for (const auto& k : known) {
        if (what.contains(QLatin1String(k.english)))
            return QString::fromUtf8(k.bulgarian).replace(QLatin1String("%1"), quoted);
    }
    return QStringLiteral("файлът не е правилно оформен XML");
}

// The picture of an older export: <image> names it, <image_base64> carries it.
SourcePicture olderPicture(const QString& name, const QString& data) {
    SourcePicture p;
    p.name = name.isEmpty() ? QStringLiteral("картината от <image_base64>") : name;
    if (data.trimmed().isEmpty()) {
        p.problem =
            QStringLiteral("картината %1 не е вписана във файла (без <image_base64>)").arg(p.name);
        return p;
    }
    const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1());
    if (!decoded || decoded.decoded.isEmpty())
        p.problem =
            QStringLiteral("картината %1 в <image_base64> не е правилен base64").arg(p.name);
    else
        p.bytes = decoded.decoded;
    return p;
}

class XmlReader {
public:
    XmlReader(QIODevice& device, SourceSink& sink) : m_x(&device), m_device(device), m_sink(sink) {}

    // Order of checks: there must be some element, it must be <quiz>, and then its children are
    // read one after another. If there is no element at all, stop() reports a reader fault when
    // there was one; otherwise a plain note is given.
    SourceFile read() {
        if (!m_x.readNextStartElement()) {
            stop();
            if (m_file.stopped.isEmpty())
                m_file.stopped = QStringLiteral("файлът няма XML елементи");
            return m_file;
        }
        if (m_x.name() != QLatin1String("quiz")) {
            m_file.stopped = QStringLiteral("ред %1: коренният елемент е <%2>, а файл с въпроси "
                                            "на Moodle започва с <quiz>")
                                 .arg(m_x.lineNumber())
                                 .arg(m_x.name().toString());
            return m_file;
        }
        m_path << QStringLiteral("quiz");
        while (m_x.readNextStartElement()) {
            if (m_x.name() == QLatin1String("question"))
                question();
            else
                skip();
            // Progress is reported after each child of <quiz>. A false answer ends the reading at
            // once, with cancelled set and no stop message.
            if (!m_sink.progress(m_device.pos(), m_device.size())) {
                m_file.cancelled = true;
                return m_file;
            }
        }
        stop();
        // Anything but the end of <quiz> here would be a question read out of step.
        if (m_file.stopped.isEmpty() &&
            !(m_x.isEndElement() && m_x.name() == QLatin1String("quiz")))
            m_file.stopped = QStringLiteral("ред %1: неочакван край на <%2>")
                                 .arg(m_x.lineNumber())
                                 .arg(m_x.name().toString());
        return m_file;
    }

private:
    // Where a fault stopped the reading: its line and column and the elements it was in.
    void stop() {
        if (!m_x.hasError())
            return;
        const QStringList& path = m_errorPath.isEmpty() ? m_path : m_errorPath;
        m_file.stopped =
            QStringLiteral("ред %1, знак %2%3: %4")
                .arg(m_x.lineNumber())
                .arg(m_x.columnNumber())
                .arg(path.isEmpty()
                         ? QString()
                         : QStringLiteral(", в <%1>").arg(path.join(QLatin1String("> <"))))
                .arg(xmlProblem(m_x));
    }

    void skip() { m_x.skipCurrentElement(); }

    // The text of a leaf element, or of the <text> child of an element that has one.
    QString plainElement() { return m_x.readElementText(QXmlStreamReader::SkipChildElements); }

    FormattedText formatted() {
        const TextFormat format = textFormatFromName(
            m_x.attributes().value(QLatin1String("format")).toString(), TextFormat::Html);
        QString text;
        QHash<QString, QByteArray> files;
        enter();
        while (m_x.readNextStartElement()) {
            if (m_x.name() == QLatin1String("text")) {
                text = m_x.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (m_x.name() == QLatin1String("file")) {
                QString path = m_x.attributes().value(QLatin1String("path")).toString();
                if (!path.startsWith(QLatin1Char('/')))
                    path.prepend(QLatin1Char('/'));
                if (!path.endsWith(QLatin1Char('/')))
                    path += QLatin1Char('/');
                const QString name = m_x.attributes().value(QLatin1String("name")).toString();
                const auto decoded = QByteArray::fromBase64Encoding(
                    m_x.readElementText(QXmlStreamReader::SkipChildElements).toLatin1());
                files.insert(path + name, decoded ? decoded.decoded : QByteArray());
            } else {
                skip();
            }
        }
        leave();
        FormattedText out;
        out.text = formattedToText(text, format);
        QSet<QString> used;
        for (const TextImage& image : out.text.images) {
            out.pictures << pictureFor(image, files);
            used.insert(out.pictures.back().name);
        }
        // A file counts as used when some picture's name equals its name, the part of the key
        // after the last '/'.
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const QString name = it.key().mid(it.key().lastIndexOf(QLatin1Char('/')) + 1);
            if (!used.contains(name))
                out.unusedFiles << name;
        }
        return out;
    }

    void enter() { m_path << m_x.name().toString(); }
    // The elements open when a fault is met are kept for the message.
    void leave() {
        if (m_x.hasError() && m_errorPath.isEmpty())
            m_errorPath = m_path;
        m_path.removeLast();
    }

    // Category entries go to sink.category with the text of their <category> child. Any other type
    // is read field by field into a SourceQuestion. In both cases nothing is handed on when the
    // reader failed inside the element.
    void question() {
        SourceQuestion q;
        q.line = int(m_x.lineNumber());
        q.type = m_x.attributes().value(QLatin1String("type")).toString();
        enter();
        if (q.type == QLatin1String("category")) {
            QString name;
            while (m_x.readNextStartElement()) {
                if (m_x.name() == QLatin1String("category"))
                    name = formatted().text.rows.join(QLatin1Char(' '));
                else
                    skip();
            }
            leave();
            if (m_x.hasError())
                return;
            m_sink.category(name, q.line);
            return;
        }
        // Ordinals count only non-category questions and start at 1.
        q.ordinal = ++m_ordinal;
        bool combinedFeedback = false, hints = false;
        // Older Moodle exports carry the question's picture beside its text.
        QString imageName, imageData;
        bool imageGiven = false;
        while (m_x.readNextStartElement()) {
            const auto name = m_x.name();
            if (name == QLatin1String("name")) {
                q.name = formatted().text.rows.join(QLatin1Char(' '));
            } else if (name == QLatin1String("questiontext")) {
                FormattedText t = formatted();
                q.text = t.text.rows;
                q.textPictures = t.pictures;
                for (const QString& f : t.unusedFiles)
                    q.leftOut << QStringLiteral("файлът %1, приложен към текста на въпроса, но "
                                                "непоказан в него")
                                     .arg(f);
            } else if (name == QLatin1String("generalfeedback")) {
                FormattedText t = formatted();
                q.generalFeedback = t.text.rows;
                q.feedbackPictures = t.pictures;
                for (const QString& f : t.unusedFiles)
                    q.leftOut << QStringLiteral("файлът %1, приложен към общия отзив, но "
                                                "непоказан в него")
                                     .arg(f);
            } else if (name == QLatin1String("defaultgrade")) {
                // The raw text is kept whether or not it parses. weightGiven is set only for a
                // finite number: "1.5" gives 1.5, while "abc" or "inf" leave weight as it was.
                q.weightText = plainElement().trimmed();
                bool ok = false;
                const double w = q.weightText.toDouble(&ok);
                q.weightGiven = ok && std::isfinite(w);
                if (q.weightGiven)
                    q.weight = w;
            } else if (name == QLatin1String("single")) {
                const QString v = plainElement().trimmed().toLower();
                // Only "false" or "0" (trimmed, any case) clear single. Any other value, an empty
                // element included, counts as single.
                q.single = !(v == QLatin1String("false") || v == QLatin1String("0"));
            } else if (name == QLatin1String("answer")) {
                answer(q);
            } else if (name == QLatin1String("correctfeedback") ||
                       name == QLatin1String("partiallycorrectfeedback") ||
                       name == QLatin1String("incorrectfeedback")) {
                // Read in any case: the element must be consumed.
                const bool given = !formatted().text.rows.isEmpty();
                combinedFeedback = combinedFeedback || given;
            } else if (name == QLatin1String("image")) {
                imageName = plainElement().trimmed();
                imageGiven = imageGiven || !imageName.isEmpty();
            } else if (name == QLatin1String("image_base64")) {
                imageData = plainElement();
                imageGiven = imageGiven || !imageData.trimmed().isEmpty();
            } else if (name == QLatin1String("hint")) {
                const bool given = !formatted().text.rows.isEmpty();
                hints = hints || given;
            } else {
                skip();
            }
        }
        leave();
        if (m_x.hasError())
            return;
        q.combinedFeedback = combinedFeedback;
        q.hints = hints;
        // The picture of the older format is added after any pictures found in the question text.
        if (imageGiven)
            q.textPictures << olderPicture(imageName, imageData);
        m_sink.question(std::move(q));
    }

    void answer(SourceQuestion& q) {
        SourceAnswer a;
        bool ok = false;
        // A fraction that is missing, not numeric or not finite is taken as 0.
        a.fraction = m_x.attributes().value(QLatin1String("fraction")).toDouble(&ok);
        if (!ok || !std::isfinite(a.fraction))
            a.fraction = 0;
        // The answer's 1-based position, used in the left-out messages. It is worked out before
        // this answer is appended.
        const int number = int(q.answers.size()) + 1;
        // The answer element is itself a formatted text whose children include the feedback.
        const TextFormat format = textFormatFromName(
            m_x.attributes().value(QLatin1String("format")).toString(), TextFormat::Html);
        QString text;
        enter();
        while (m_x.readNextStartElement()) {
            if (m_x.name() == QLatin1String("text")) {
                text = m_x.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (m_x.name() == QLatin1String("feedback")) {
                FormattedText f = formatted();
                a.feedback = f.text.rows;
                for (const SourcePicture& p : f.pictures)
                    q.leftOut << QStringLiteral(
                                     "картината %1 в отзива на отговор %2: банката държи "
                                     "картини само към въпроса и към обяснението")
                                     .arg(p.name)
                                     .arg(number);
            } else {
                skip();
            }
        }
        leave();
        const PlainText t = formattedToText(text, format);
        a.rows = t.rows;
        for (const TextImage& image : t.images) {
            const SourcePicture p = pictureFor(image, {});
            q.leftOut << QStringLiteral("картината %1 в отговор %2: банката държи картини само "
                                        "към въпроса и към обяснението")
                             .arg(p.name)
                             .arg(number);
        }
        q.answers << a;
    }

    // Reader state: m_path lists the elements open right now, m_errorPath is the copy taken at the
    // first fault, and m_ordinal is the last question number given.
    QXmlStreamReader m_x;
    QIODevice& m_device;
    SourceSink& m_sink;
    SourceFile m_file;
    QStringList m_path;
    QStringList m_errorPath;
    int m_ordinal = 0;
};

} // namespace

// Each call builds a fresh reader over the device and reads the whole file in one go.
SourceFile readMoodleXml(QIODevice& device, SourceSink& sink) {
    return XmlReader(device, sink).read();
}

} // namespace orvanta::import
