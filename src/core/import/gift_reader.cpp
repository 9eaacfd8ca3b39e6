/*
 * Reads a GIFT question file and hands each question to a sink as it is read. The bytes are
 * decoded (UTF-8, else Windows-1251) and split into lines: blank lines end a question block, lines
 * starting with "//" are skipped, and a $CATEGORY line between blocks goes to the sink as a
 * category. Each block's backslash escapes are first turned into private-use characters by
 * protect(), so QuestionParser can split title, text and answers on plain characters; unprotect()
 * restores them in each piece. Progress is reported at each blank line, and a false answer ends
 * the reading with the file marked cancelled.
 */
#include "import/gift_reader.h"

#include "text/cp1251.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace orvanta::import {

// A byte order mark is dropped first; a stateless UTF-8 decoder flags any bad sequence, and then
// the whole file, not just the bad part, is read as code page 1251, with a note when notes is
// given.
QString decodeQuestionFile(const QByteArray& data, QStringList* notes) {
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    if (notes)
        *notes << QStringLiteral("файлът не е в UTF-8; прочетен е като Windows-1251 (кирилица)");
    return cp1251::decode(bytes);
}

namespace {

// While a question is taken apart, an escaped special character stands in it as a character
// of a private-use range, so that no split sees it; it becomes itself again in each piece.
constexpr char16_t kEscapeBase = 0xF8F0;
// Each special's index is its offset from kEscapeBase: "\=" becomes U+F8F1 and "\n" becomes
// U+F8F6, which unprotect() turns into a line feed.
const QString kSpecials = QStringLiteral("~=#{}:n");

// A backslash before any character not in kSpecials, or at the very end, is kept as it is. A
// character already in the escape range becomes U+FFFD, so that unprotect() cannot turn it into a
// special it never was.
QString protect(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.unicode() >= kEscapeBase && c.unicode() < kEscapeBase + kSpecials.size()) {
            out += QChar(0xFFFD); // cannot be told from an escape; shown as unreadable
            continue;
        }
        const qsizetype special =
            i + 1 < s.size() && c == QLatin1Char('\\') ? kSpecials.indexOf(s.at(i + 1)) : -1;
        if (special >= 0) {
            out += QChar(char16_t(kEscapeBase + special));
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// k is negative for any character below the range, so one comparison pair tests membership;
// escapes come back without their backslash.
QString unprotect(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        const int k = int(c.unicode()) - kEscapeBase;
        if (k >= 0 && k < kSpecials.size())
            out += kSpecials.at(k) == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : kSpecials.at(k);
        else
            out += c;
    }
    return out;
}

// lineAt counts the line feeds before index to find which joined line holds it: an index in the
// third line gives k = 2 and so lines[2]; past the end it falls back to the last line, and to 0
// for a block without lines.
struct Block {
    QString text;       // the lines of the question, joined by line feeds, escapes protected
    QVector<int> lines; // file line of each of those lines
    int lineAt(qsizetype index) const {
        const qsizetype k = text.left(index).count(QLatin1Char('\n'));
        return k < lines.size() ? lines.at(k) : lines.value(lines.size() - 1);
    }
};

// A leading [html], [moodle], [plain] or [markdown]: the format, and the text without it.
std::pair<TextFormat, QString> splitFormat(const QString& text, TextFormat fallback) {
    // The tag counts only at the very start, after whitespace; its name is mapped with the
    // fallback for a name it does not know.
    static const QRegularExpression prefix(
        QStringLiteral("^\\s*\\[(html|moodle|plain|markdown)\\]"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = prefix.match(text);
    if (!m.hasMatch())
        return {fallback, text};
    return {textFormatFromName(m.captured(1), fallback), text.mid(m.capturedEnd())};
}

class QuestionParser {
public:
    QuestionParser(const Block& block, int ordinal) : m_block(block) {
        m_q.ordinal = ordinal;
        m_q.line = block.lines.value(0);
        m_q.type = QStringLiteral("multichoice");
    }

    // A question is an optional ::title::, its text up to the first "{", the answers up to the
    // first "}" and text after it. Without "{" it is a description. Each fault returns at once
    // through fail() with the file line where it was found.
    SourceQuestion parse() {
        const QString& s = m_block.text;
        qsizetype pos = 0;
        while (pos < s.size() && s.at(pos).isSpace())
            ++pos;
        if (s.mid(pos, 2) == QLatin1String("::")) {
            const qsizetype end = s.indexOf(QLatin1String("::"), pos + 2);
            if (end < 0)
                return fail(QStringLiteral("заглавието, започнато с „::“, няма затварящо „::“"),
                            pos);
            m_q.name = unprotect(s.mid(pos + 2, end - pos - 2)).simplified();
            pos = end + 2;
        }
        const qsizetype open = s.indexOf(QLatin1Char('{'), pos);
        if (open < 0) {
            m_q.type = QStringLiteral("description");
            m_q.text = formattedToText(unprotect(s.mid(pos)), TextFormat::Moodle).rows;
            return m_q;
        }
        const qsizetype close = s.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            return fail(QStringLiteral("отговорите, отворени с „{“, нямат затварящо „}“"), open);
        const qsizetype nested = s.indexOf(QLatin1Char('{'), open + 1);
        if (nested >= 0 && nested < close)
            return fail(QStringLiteral("„{“ в отговорите (като текст се пише „\\{“)"), nested);
        const QString after = s.mid(close + 1).trimmed();
        if (after.contains(QLatin1Char('{')))
            return fail(QStringLiteral("след „}“ следват още отговори: въпросите се разделят с "
                                       "празен ред, а въпрос с няколко празни места банката не "
                                       "държи"),
                        s.indexOf(QLatin1Char('{'), close + 1));
        if (after.contains(QLatin1Char('}')))
            return fail(QStringLiteral("„}“ без отваряща „{“ (като текст се пише „\\}“)"),
                        s.indexOf(QLatin1Char('}'), close + 1));

        auto [format, before] = splitFormat(s.mid(pos, open - pos), TextFormat::Moodle);
        m_format = format;
        answers(s.mid(open + 1, close - open - 1), open + 1);
        // Only a question the bank may take needs its text made plain: a file of thousands of
        // other questions is read the faster.
        if (m_q.type != QLatin1String("multichoice") || !m_q.problem.isEmpty())
            return m_q;
        QString raw = before.trimmed();
        // Text after the answers makes a sentence with a gap where the answers go.
        if (!after.isEmpty())
            raw += QStringLiteral(" _____ ") + splitFormat(after, format).second.trimmed();
        const PlainText text = formattedToText(unprotect(raw), format);
        m_q.text = text.rows;
        for (const TextImage& image : text.images)
            m_q.textPictures << pictureFor(image, {});
        return m_q;
    }

private:
    // The problem names the file line of offset at, and the question is returned so that a caller
    // can return fail(...) directly.
    SourceQuestion fail(const QString& why, qsizetype at) {
        m_q.problem = QStringLiteral("%1 (ред %2)").arg(why).arg(m_block.lineAt(at));
        return m_q;
    }

    // A piece may carry its own format tag, else the question's. Pictures in answers and feedback
    // are only reported as left out; the rows alone are returned.
    QStringList plain(const QString& protectedText, const QString& where) {
        auto [format, text] = splitFormat(protectedText, m_format);
        const PlainText t = formattedToText(unprotect(text), format);
        for (const TextImage& image : t.images) {
            const SourcePicture p = pictureFor(image, {});
            m_q.leftOut << QStringLiteral("картината %1 в %2: банката държи картини само към "
                                          "въпроса и към обяснението")
                               .arg(p.name, where);
        }
        return t.rows;
    }

    // offset is where the block starts within the question's text, so a fault found at i names the
    // right file line.
    void answers(QString block, qsizetype offset) {
        const qsizetype general = block.indexOf(QLatin1String("####"));
        if (general >= 0) {
            m_generalFeedback = block.mid(general + 4);
            block.truncate(general);
        }
        const QString body = block.trimmed();
        static const QRegularExpression trueFalse(
            QStringLiteral("^(T|F|TRUE|FALSE)\\s*(#.*)?$"),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::DotMatchesEverythingOption);
        // The type is chosen in order: nothing between the braces makes an essay, a leading "#" a
        // numerical question, a lone T, F, TRUE or FALSE (with optional feedback) a true/false
        // one.
        if (body.isEmpty()) {
            m_q.type = QStringLiteral("essay");
            return;
        }
        if (body.startsWith(QLatin1Char('#'))) {
            m_q.type = QStringLiteral("numerical");
            return;
        }
        if (trueFalse.match(body).hasMatch()) {
            m_q.type = QStringLiteral("truefalse");
            return;
        }
        qsizetype first = 0;
        while (first < block.size() && block.at(first).isSpace())
            ++first;
        // body is not empty here, so some character that is not a space exists and first stays
        // within the block.
        if (block.at(first) != QLatin1Char('=') && block.at(first) != QLatin1Char('~')) {
            fail(QStringLiteral("отговорите трябва да започват с „=“ (верен) или „~“ (грешен)"),
                 offset + first);
            return;
        }
        bool anyWrong = false, anyPair = false;
        qsizetype i = first;
        // Each answer runs from its "=" or "~" up to the next one; escaped signs were protected,
        // so they never split an answer.
        while (i < block.size()) {
            const bool right = block.at(i) == QLatin1Char('=');
            anyWrong = anyWrong || !right;
            qsizetype next = i + 1;
            while (next < block.size() && block.at(next) != QLatin1Char('=') &&
                   block.at(next) != QLatin1Char('~'))
                ++next;
            QString piece = block.mid(i + 1, next - i - 1);
            SourceAnswer a;
            a.fraction = right ? 100 : 0;
            static const QRegularExpression weight(
                QStringLiteral("^\\s*%(-?\\d{1,3}(?:[.,]\\d+)?)%"));
            // A weight comes first in its piece: "~%50%half" gives fraction 50 and text "half"; a
            // decimal comma is read as a point, so "%33,3%" gives 33.3. A "%" that does not fit
            // the pattern fails the question.
            if (piece.trimmed().startsWith(QLatin1Char('%'))) {
                const auto m = weight.match(piece);
                if (!m.hasMatch()) {
                    fail(QStringLiteral("делът на отговора се пише „%число%“"), offset + i);
                    return;
                }
                a.fraction = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
                piece = piece.mid(m.capturedEnd());
            }
            // The first unescaped "#" ends the answer text; what follows is that answer's
            // feedback.
            const qsizetype hash = piece.indexOf(QLatin1Char('#'));
            QString answerText = hash < 0 ? piece : piece.left(hash);
            anyPair = anyPair || answerText.contains(QLatin1String("->"));
            const QString where = QStringLiteral("отговор %1").arg(m_q.answers.size() + 1);
            a.rows = plain(answerText, where);
            if (hash >= 0)
                a.feedback = plain(piece.mid(hash + 1), QStringLiteral("отзива на ") + where);
            m_q.answers << a;
            i = next;
        }
        // Only "~" sets anyWrong, so a list of "=" answers alone is short answer, or matching when
        // some answer holds "->".
        if (!anyWrong) {
            m_q.type = anyPair ? QStringLiteral("matching") : QStringLiteral("shortanswer");
            return;
        }
        // The general feedback is made plain only for a question that has a wrong answer; the
        // others return before it.
        if (!m_generalFeedback.isNull()) {
            auto [format, text] = splitFormat(m_generalFeedback, m_format);
            const PlainText t = formattedToText(unprotect(text), format);
            m_q.generalFeedback = t.rows;
            for (const TextImage& image : t.images)
                m_q.feedbackPictures << pictureFor(image, {});
        }
    }

    const Block& m_block;
    SourceQuestion m_q;
    TextFormat m_format = TextFormat::Moodle;
    QString m_generalFeedback; // as written, after "####"; null without one
};

} // namespace

// ordinal counts every block handed to the sink, descriptions and faulty questions included, but
// not categories.
SourceFile readGift(const QByteArray& data, SourceSink& sink) {
    SourceFile file;
    const QString text = decodeQuestionFile(data, &file.notes);
    Block block;
    int ordinal = 0;
    auto flush = [&] {
        if (block.lines.isEmpty())
            return;
        sink.question(QuestionParser(block, ++ordinal).parse());
        block = Block();
    };
    static const QRegularExpression category(QStringLiteral("^\\s*\\$CATEGORY:\\s*(.*)$"));
    const qsizetype size = text.size();
    int n = 0;
    // from <= size lets a last line without a line end be read; stepping one past size ends the
    // loop. For "a\r\nb", end is 1 and CR LF moves from to 3.
    for (qsizetype from = 0; from <= size;) {
        // Lines end in CR LF, LF or CR alone.
        qsizetype end = from;
        while (end < size && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        const QStringView line = QStringView(text).mid(from, end - from);
        ++n;
        from = end + (end + 1 < size && text.at(end) == u'\r' && text.at(end + 1) == u'\n' ? 2 : 1);
        const QStringView trimmed = line.trimmed();
        // A comment line is skipped even inside a block and does not end it.
        if (trimmed.startsWith(QLatin1String("//")))
            continue;
        if (trimmed.isEmpty()) {
            flush();
            // Progress is in characters of the decoded text; from can pass size by one at the end,
            // hence the min.
            if (!sink.progress(std::min(from, size), size)) {
                file.cancelled = true;
                return file;
            }
            continue;
        }
        // $CATEGORY is only seen between questions; inside a block it is part of the question's
        // text.
        if (block.lines.isEmpty() && trimmed.startsWith(QLatin1String("$CATEGORY:"))) {
            const auto m = category.match(line);
            if (m.hasMatch()) {
                sink.category(m.captured(1).trimmed(), n);
                continue;
            }
        }
        // Each line is protected on its own before joining, so a backslash at a line's end never
        // escapes the next line's first character.
        if (!block.lines.isEmpty())
            block.text += QLatin1Char('\n');
        block.text += protect(line.toString());
        block.lines << n;
    }
    flush();
    return file;
}

} // namespace orvanta::import
