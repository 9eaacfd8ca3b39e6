/*
 * Turns a GIFT or Moodle XML question file into a test bank and a report of what was taken,
 * changed and left out. importQuestionFile and importQuestions pick a reader, and that reader
 * feeds each question and category to a Builder through the SourceSink calls. The Builder checks
 * each question and turns it into a Candidate, then groups the candidates by answer count. Its
 * build keeps the most common count, caps the bank at 70 questions, pads a short bank with empty
 * questions and fills the TestBank lists and pictures. preparePicture scales and converts pictures
 * to fit within twice the picture panel. ImportItems stores the first few report items of each
 * kind while counting all of them.
 */
#include "import/bank_import.h"

#include "import/gift_reader.h"
#include "import/moodle_xml_reader.h"
#include "import/symbols.h"
#include "platform/file_problem.h"
#include "text/count_words.h"
#include "window/panel_state.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace orvanta {

using namespace import;

namespace {

// Bounds the bank keeps: 5 to 70 questions, 2 to 6 answers per question and weights from 1 to 100;
// pixels convert to twips at 15 per pixel.
constexpr int kMinQuestions = 5;
constexpr int kMaxQuestions = 70;
constexpr int kMinAnswers = 2;
constexpr int kMaxAnswers = 6;
constexpr int kMaxWeight = 100;
constexpr int kTwipsPerPixel = 15;
// The picture panel as designed, outer size in twips.
constexpr int kPanelWidth = 3400;
constexpr int kPanelHeight = 3350;

// Row-zero texts for the lists of right answers, weights and explanation picture flags; makeBank
// puts each first, so bank question k sits at index k.
const char kCorrectNote[] =
    "Верните отговори - въвеждат се с цифри, като този ред се счита за нулев";
const char kWeightNote[] =
    "Тежест на въпрои - въвеждат се с цифри, като този ред се счита за нулев";
const char kExplanationFlagsNote[] =
    "Всеки ред отразява вида графика за въпрос като този ред е нулев";

// The bank's appearance list, copied as it stands into List_font of each imported bank.
QStringList defaultAppearance() {
    return {"Times New Roman",
            "",
            "12",
            "8421504",
            "128",
            "128",
            "128",
            "13158600",
            "200",
            "200",
            "200",
            "0",
            "0",
            "0",
            "0",
            "13486794",
            "202",
            "202",
            "202"};
}

// Names a Moodle question type for the report in Bulgarian, with the raw type in brackets: "essay"
// becomes „есе“ (essay). An unknown type is quoted as it stands, and an empty one reads "без вид".
QString typeName(const QString& type) {
    static const QHash<QString, QString> names = {
        {"truefalse", "вярно/невярно"},
        {"shortanswer", "кратък отговор"},
        {"matching", "съпоставяне"},
        {"numerical", "числов отговор"},
        {"essay", "есе"},
        {"description", "описание без отговори"},
        {"multianswer", "вградени отговори"},
        {"calculated", "изчисляем"},
        {"calculatedsimple", "прост изчисляем"},
        {"calculatedmulti", "изчисляем с избор"},
        {"ddwtos", "плъзгане в текст"},
        {"gapselect", "избор на липсващи думи"},
        {"ddimageortext", "плъзгане върху картина"},
        {"ddmarker", "плъзгане на маркери"},
        {"randomsamatch", "случайно съпоставяне"},
        {"ordering", "подреждане"},
        {"random", "случаен въпрос"},
    };
    if (type.isEmpty())
        return QStringLiteral("без вид");
    return names.contains(type) ? QStringLiteral("„%1“ (%2)").arg(names.value(type), type)
                                : QStringLiteral("„%1“").arg(type);
}

// A question as the report names it, kept for the questions whose line may come later.
struct QuestionRef {
    // Position of the question in the file; makeBank uses it to match report items with bank
    // numbers.
    int ordinal = 0;
    int line = 0;
    QString name;
    // The answer count, quoted when a question is left out for having another count.
    int answers = 0;
};

QuestionRef refOf(const SourceQuestion& q) {
    return {q.ordinal, q.line, q.name, int(q.answers.size())};
}

// Gives, for example, "въпрос 3 (ред 12, „Дроби“)"; the name part is dropped when the question has
// no name.
QString describe(const QuestionRef& q) {
    QString where = QStringLiteral("ред %1").arg(q.line);
    if (!q.name.isEmpty())
        where += QStringLiteral(", „%1“").arg(q.name);
    return QStringLiteral("въпрос %1 (%2)").arg(q.ordinal).arg(where);
}

// Uses up to ten significant digits in the shortest form, so 50 prints as 50 and 33.333 as 33.333,
// without rounding noise.
QString number(double v) {
    return QString::number(v, 'g', 10);
}

// One case-insensitive pattern, built once, for $course$, $cat$ or $cat$ with digits, $module$,
// $system$, $coursecategory$, $user$ and $@NULL@$.
const QRegularExpression& placeholder() {
    static const QRegularExpression p(
        QStringLiteral("\\$(?:course|cat\\d*|module|system|coursecategory|user|@NULL@)\\$"),
        QRegularExpression::CaseInsensitiveOption);
    return p;
}

// Takes Moodle's placeholders out of text, with the blanks they leave, and keeps its rows;
// the ones taken.
QStringList withoutPlaceholders(QString& text) {
    QStringList found;
    for (auto it = placeholder().globalMatch(text); it.hasNext();)
        found << it.next().captured();
    // Text without placeholders comes back untouched, so its spacing is never changed.
    if (found.isEmpty())
        return found;
    // Removing a placeholder between words leaves two spaces. Runs of spaces between non-space
    // characters become one: "Виж $course$ тук" gives "Виж  тук", then "Виж тук". Double spaces
    // that were already in such a text are joined too.
    static const QRegularExpression doubled(QStringLiteral("(?<=\\S) {2,}(?=\\S)"));
    // With MultilineOption, spaces are trimmed at the start and end of each line, not only of the
    // whole text.
    static const QRegularExpression atEnds(QStringLiteral("^ +| +$"),
                                           QRegularExpression::MultilineOption);
    text.remove(placeholder());
    text.replace(doubled, QStringLiteral(" "));
    text.remove(atEnds);
    return found;
}

// A category's path as a teacher reads it: "Математика / Дроби" of "$course$/top/Математика/Дроби",
// without Moodle's placeholders and its parts that name no subject.
QString readableCategory(const QString& path) {
    QString p = path;
    // Moodle writes a slash inside a category name as "//". It is swapped for the private-use
    // character U+E000 so the split on "/" leaves it inside its part, and then it is restored.
    // "a//b/c" gives the parts "a/b" and "c".
    p.replace(QLatin1String("//"), QChar(0xE000));
    QStringList parts;
    for (QString part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        part = part.replace(QChar(0xE000), QLatin1Char('/')).trimmed();
        // Drops empty parts, placeholders, "top" and Moodle's default categories in English or
        // Bulgarian, so "$course$/top/Default for Math/Дроби" reads "Дроби".
        if (part.isEmpty() || placeholder().match(part).hasMatch() ||
            part.compare(QLatin1String("top"), Qt::CaseInsensitive) == 0 ||
            part.startsWith(QLatin1String("Default for"), Qt::CaseInsensitive) ||
            part.startsWith(QStringLiteral("По подразбиране"), Qt::CaseInsensitive))
            continue;
        parts << part;
    }
    return parts.join(QStringLiteral(" / "));
}

// A question that passed every check, its texts already in the bank's form. changes and
// partsLeftOut wait for the bank number the question gets in makeBank.
struct Candidate {
    SourceQuestion source;
    QString question;
    QStringList answers;
    // The 1-based index of the one answer with full credit.
    int right = 0;
    QStringList explanation;
    // A whole number from 1 to 100; see weight().
    int weight = 1;
    QVector<ImportItem> changes;
    QVector<ImportItem> partsLeftOut;
};

// The candidates of one answer count: the first 70 whole, for they may make the bank; of the
// rest the first few named, for the report, and all counted.
struct CountGroup {
    QVector<Candidate> first;
    QVector<QuestionRef> more;
    qsizetype total = 0;
};

// Collects the reader's calls through SourceSink into per-answer-count groups and into the report,
// then build turns the winning group into the bank. All question and category calls come before
// build, which runs once.
class Builder : public SourceSink {
public:
    Builder(const QString& fileName, QuestionFileFormat format, const ImportOptions& options)
        : m_fileName(fileName), m_format(format), m_options(options) {}

    // Each usable question is filed under its own answer count. With 70 candidates of 4 answers
    // already kept, the 71st is only named in more, and once more is full, further ones are only
    // counted in total.
    void question(SourceQuestion&& q) override {
        std::optional<Candidate> c = candidate(std::move(q));
        if (!c)
            return;
        CountGroup& group = m_groups[int(c->answers.size())];
        ++group.total;
        if (group.first.size() < kMaxQuestions)
            group.first << std::move(*c);
        else if (group.more.size() < ImportItems::kKept)
            group.more << refOf(c->source);
    }

    // Keeps the first 20 distinct category names for the title and the bank's description, and
    // marks that there were more. Each category call is also reported as left out: worded while
    // the report keeps that kind, only counted after.
    void category(const QString& name, int line) override {
        if (!m_categories.contains(name)) {
            if (m_categories.size() < kCategoriesNamed)
                m_categories << name;
            else
                m_moreCategories = true;
        }
        if (!m_result.report.leftOut.keeps(ImportKind::NotAQuestion))
            m_result.report.leftOut.addUnkept(ImportKind::NotAQuestion, 1);
        else
            m_result.report.leftOut.append(fileItem(
                QStringLiteral("категорията „%1“ (ред %2) не е въпрос").arg(name).arg(line),
                ImportKind::NotAQuestion));
    }

    bool progress(qint64 done, qint64 total) override {
        // Told on: a few hundred times over a whole file, whatever its size.
        const int step = total > 0 ? int(done * 500 / total) : 0;
        // Without a callback, or on an unchanged step, reading goes on. m_progressStep starts at
        // -1, so the first step 0 is passed on.
        if (step == m_progressStep || !m_options.progress)
            return true;
        m_progressStep = step;
        return m_options.progress(done, total);
    }

    // Chooses the answer count, reports every question of another count or beyond the seventieth,
    // refuses a file with no usable question, and otherwise builds the bank. The result is
    // returned by value, report included.
    ImportResult build(const SourceFile& file) {
        ImportReport& r = m_result.report;
        // A cancelled read returns at once, marked stopped, with no bank and no refusal.
        if (file.cancelled) {
            m_result.stopped = true;
            return m_result;
        }
        for (const QString& note : file.notes)
            r.changed.append(fileItem(note, ImportKind::Encoding));
        // A read that stopped part-way still builds from the questions read before the stop.
        if (!file.stopped.isEmpty())
            r.leftOut.append(fileItem(QStringLiteral("четенето на файла спря (%1); въпросите "
                                                     "след това място не са прочетени")
                                          .arg(file.stopped),
                                      ImportKind::Stopped));

        const int answers = chooseAnswerCount();
        // The questions of other answer counts in the order of the file, as many as are named.
        QVector<QuestionRef> otherCount;
        qsizetype otherTotal = 0;
        // Only the first 70 and the named extra questions of each group are listed here; total
        // counts all of them, so the unnamed ones are added as a count below.
        for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
            if (it.key() == answers)
                continue;
            for (const Candidate& c : it->first)
                otherCount << refOf(c.source);
            otherCount << it->more;
            otherTotal += it->total;
        }
        // Groups come in answer-count order, so the names are sorted back into file order before
        // the first kKept are kept.
        std::sort(otherCount.begin(), otherCount.end(),
                  [](const QuestionRef& a, const QuestionRef& b) { return a.ordinal < b.ordinal; });
        if (otherCount.size() > ImportItems::kKept)
            otherCount.resize(ImportItems::kKept);
        for (const QuestionRef& q : otherCount)
            r.leftOut.append(item(q,
                                  QStringLiteral("има %1 отговора, а банката е с по %2 отговора на "
                                                 "всеки въпрос (най-честият брой във файла)")
                                      .arg(q.answers)
                                      .arg(answers),
                                  ImportKind::OtherCount));
        r.leftOut.addUnkept(ImportKind::OtherCount, otherTotal - otherCount.size());

        // take removes the winning group. With no candidates at all, key 0 gives an empty group
        // and the file is refused below.
        CountGroup taken = m_groups.take(answers);
        for (const QuestionRef& q : taken.more)
            r.leftOut.append(item(q,
                                  QStringLiteral("след 70-ия взет въпрос; банката побира "
                                                 "най-много 70 въпроса"),
                                  ImportKind::BeyondLimit));
        // With 100 candidates, 70 taken and k named, the remaining 30 − k are counted without a
        // line.
        r.leftOut.addUnkept(ImportKind::BeyondLimit,
                            taken.total - taken.first.size() - taken.more.size());
        // Frees the other groups once they have been reported.
        m_groups.clear();

        if (taken.first.isEmpty()) {
            QString why = QStringLiteral("Във файла няма въпрос, който банката да може да вземе");
            // When nothing was read at all and reading stopped, the refusal names the reading
            // problem instead.
            if (m_questionsRead == 0 && !file.stopped.isEmpty())
                why = QStringLiteral("Файлът не може да се прочете: %1").arg(file.stopped);
            r.refused = why + QStringLiteral("; тестът трябва да има поне 5 въпроса.");
            return m_result;
        }
        // Too few for a test: a draft the teacher finishes by hand, with the questions it
        // lacks empty; the checker keeps it out of a program until they are written.
        const int empty = std::max(0, kMinQuestions - int(taken.first.size()));
        if (empty > 0)
            r.draft = QStringLiteral("във файла има само %1, които банката може да вземе, а "
                                     "тестът трябва да има поне 5. Добавени са %2 за попълване "
                                     "в „Въпроси“; дотогава проверката и създаването на "
                                     "програма отказват банката.")
                          .arg(countWords(taken.first.size(), "въпрос", "въпроса"),
                               countWords(empty, "празен въпрос", "празни въпроса"));
        // makeBank may still refuse the bank if the code yields no usable letters.
        makeBank(taken.first, answers, empty);
        return m_result;
    }

private:
    // Caps the number of category names kept for the title and the description.
    static constexpr int kCategoriesNamed = 20;

    // Carries no question numbers; such items stand for the whole file.
    ImportItem fileItem(const QString& text, ImportKind kind) const {
        return {0, 0, 0, text, kind};
    }
    ImportItem item(const QuestionRef& q, const QString& text, ImportKind kind) const {
        return {q.ordinal, q.line, 0, describe(q) + QStringLiteral(": ") + text, kind};
    }
    ImportItem item(const SourceQuestion& q, const QString& text, ImportKind kind) const {
        return item(refOf(q), text, kind);
    }

    // Checks run in a fixed order: unreadable, type, several chosen, no text, answer count, empty
    // answer, then the number of right answers. The first failing check is the one reported, and a
    // failing question never reaches the text work. Anything left out yields nullopt.
    std::optional<Candidate> candidate(SourceQuestion&& q) {
        ++m_questionsRead;
        ImportReport& r = m_result.report;
        // Each rejection is reported under the question and yields no candidate.
        auto leave = [&](const QString& why, ImportKind kind) {
            r.leftOut.append(item(q, why, kind));
            return std::nullopt;
        };
        // The most common kinds of a big file are counted without wording each line.
        if (q.problem.isEmpty() && q.type != QLatin1String("multichoice") &&
            !r.leftOut.keeps(ImportKind::OtherType)) {
            r.leftOut.addUnkept(ImportKind::OtherType, 1);
            return std::nullopt;
        }
        if (!q.problem.isEmpty())
            return leave(QStringLiteral("не може да се прочете: ") + q.problem,
                         ImportKind::Unreadable);
        if (q.type != QLatin1String("multichoice"))
            return leave(QStringLiteral("вид %1; банката държи само въпроси с избор на един "
                                        "верен отговор")
                             .arg(typeName(q.type)),
                         ImportKind::OtherType);
        if (!q.single)
            return leave(QStringLiteral("в него се избират няколко отговора; банката държи "
                                        "само въпроси с един верен отговор"),
                         ImportKind::SeveralChosen);
        if (q.text.isEmpty())
            return leave(QStringLiteral("няма текст"), ImportKind::NoText);
        if (q.answers.size() < kMinAnswers || q.answers.size() > kMaxAnswers)
            return leave(QStringLiteral("броят на отговорите е %1; въпрос в банката има от 2 до 6")
                             .arg(q.answers.size()),
                         ImportKind::AnswerCount);
        Candidate c;
        QStringList rights;
        for (qsizetype k = 0; k < q.answers.size(); ++k) {
            const SourceAnswer& a = q.answers.at(k);
            if (a.rows.isEmpty())
                return leave(QStringLiteral("отговор %1 е празен").arg(k + 1),
                             ImportKind::EmptyAnswer);
            // Full credit is taken from 99.995 up, so a fraction stored as 99.999 still counts as
            // right.
            if (a.fraction >= 99.995) {
                rights << QStringLiteral("„%1“").arg(joinedLine(a.rows));
                c.right = int(k) + 1;
            } else if (a.fraction > 0) {
                c.changes << item(q,
                                  QStringLiteral("отговор %1 носи %2 % от точките; в банката е "
                                                 "грешен (верен е само един отговор)")
                                      .arg(k + 1)
                                      .arg(number(a.fraction)),
                                  ImportKind::PartialCredit);
            }
        }
        if (rights.isEmpty())
            return leave(QStringLiteral("няма верен отговор (отговор със 100 % от точките)"),
                         ImportKind::NoRightAnswer);
        if (rights.size() > 1)
            return leave(QStringLiteral("има %1 верни отговора (%2); банката държи въпроси с "
                                        "точно един верен отговор")
                             .arg(rights.size())
                             .arg(rights.join(QStringLiteral(", "))),
                         ImportKind::SeveralRight);

        // Question rows are joined by newlines, and each answer's rows by joinedLine.
        c.question = q.text.join(QLatin1Char('\n'));
        for (const SourceAnswer& a : q.answers)
            c.answers << joinedLine(a.rows);
        // The explanation starts with the general feedback. Each answer's feedback follows, its
        // first row prefixed with the answer text, as in Отговор „5“: Вярно.
        c.explanation = q.generalFeedback;
        for (qsizetype k = 0; k < q.answers.size(); ++k) {
            const QStringList& f = q.answers.at(k).feedback;
            if (f.isEmpty())
                continue;
            c.explanation << QStringLiteral("Отговор „%1“: %2").arg(c.answers.at(k), f.first());
            c.explanation << f.mid(1);
        }
        // Placeholders go before fitTexts, so their characters are never checked or replaced.
        dropPlaceholders(q, c);
        // A question with characters the code page cannot take is dropped here, its reasons
        // already in the report.
        if (!fitTexts(q, c))
            return std::nullopt;
        c.weight = weight(q, c.changes);
        for (const QString& part : q.leftOut)
            c.partsLeftOut << item(q, part, ImportKind::PartLeftOut);
        // q is moved only at the end, because the report items above were built from it.
        c.source = std::move(q);
        return c;
    }

    // Moodle's placeholders ($course$, $cat1$, …) stand for places in Moodle: a student never
    // sees them.
    void dropPlaceholders(const SourceQuestion& q, Candidate& c) {
        // Collects pointers to the question, each answer and each explanation row, so every text
        // is cleaned in place.
        QVector<QString*> texts = {&c.question};
        for (QString& a : c.answers)
            texts << &a;
        for (QString& e : c.explanation)
            texts << &e;
        QStringList dropped;
        for (QString* t : texts) {
            for (const QString& p : withoutPlaceholders(*t))
                if (!dropped.contains(p))
                    dropped << p;
        }
        // Rows that held only a placeholder become empty and are removed; the question and answers
        // keep their places.
        c.explanation.removeAll(QString());
        if (!dropped.isEmpty())
            c.changes << item(q,
                              QStringLiteral("заместителите на Moodle %1 са махнати от текстовете")
                                  .arg(dropped.join(QStringLiteral(", "))),
                              ImportKind::Placeholder);
    }

    // Replaces what the table replaces, when asked, and refuses any character left that code
    // page 1251 cannot write, naming each.
    bool fitTexts(const SourceQuestion& q, Candidate& c) {
        QVector<QString*> texts = {&c.question};
        QStringList names = {QStringLiteral("текстът на въпроса")};
        for (qsizetype k = 0; k < c.answers.size(); ++k) {
            texts << &c.answers[k];
            names << QStringLiteral("отговор %1").arg(k + 1);
        }
        for (qsizetype k = 0; k < c.explanation.size(); ++k) {
            texts << &c.explanation[k];
            names << QStringLiteral("обяснението, ред %1").arg(k + 1);
        }
        QVector<ImportItem> bad;
        for (qsizetype t = 0; t < texts.size(); ++t) {
            if (m_options.replaceSymbols) {
                QVector<CharacterAt> done;
                *texts[t] = replaceSymbols(*texts[t], &done);
                for (const CharacterAt& d : done)
                    c.changes << item(q,
                                      QStringLiteral("%1, знак %2: %3 е заменен с „%4“")
                                          .arg(names.at(t))
                                          .arg(d.position)
                                          .arg(describeCharacter(d.symbol), d.replacement),
                                      ImportKind::Replaced);
            }
            for (const CharacterAt& u : unwritableCharacters(*texts[t])) {
                bad << item(q,
                            QStringLiteral("%1, знак %2: %3 не може да се запише в кодовата "
                                           "таблица 1251%4")
                                .arg(names.at(t))
                                .arg(u.position)
                                .arg(describeCharacter(u.symbol))
                                .arg(!m_options.replaceSymbols && hasReplacement(u.symbol)
                                         ? QStringLiteral(" (има замяна в таблицата на "
                                                          "знаците)")
                                         : QString()),
                            ImportKind::Unwritable);
                // Flags the report so it can point out that turning replacement on would have
                // saved this question.
                if (!m_options.replaceSymbols && hasReplacement(u.symbol))
                    m_result.report.replacementWouldHelp = true;
            }
        }
        if (bad.isEmpty())
            return true;
        // Each bad character becomes its own left-out line, ending with the note that the question
        // was not taken.
        for (ImportItem& b : bad) {
            b.text += QStringLiteral("; въпросът не е взет");
            m_result.report.leftOut.append(b);
        }
        return false;
    }

    // A missing weight gives 1, with a note only when some text was given but could not be read as
    // a number. Otherwise values above 100 become 100 and values below 1 become 1. Others round to
    // the nearest whole number, halves away from zero. So 2.5 gives 3 and 150 gives 100, each
    // reported, while 4 passes silently.
    int weight(const SourceQuestion& q, QVector<ImportItem>& changes) const {
        if (!q.weightGiven) {
            if (!q.weightText.isEmpty())
                changes << item(
                    q, QStringLiteral("тежестта „%1“ не е число; в банката е 1").arg(q.weightText),
                    ImportKind::Weight);
            return 1;
        }
        const double w = q.weight;
        int r = w > kMaxWeight ? kMaxWeight : w < 1 ? 1 : int(std::lround(w));
        if (r != w) {
            changes << item(q,
                            QStringLiteral("тежестта %1 е записана като %2 (цяло число от 1 до %3)")
                                .arg(number(w))
                                .arg(r)
                                .arg(kMaxWeight),
                            ImportKind::Weight);
        }
        return r;
    }

    // The bank has one answer count: the most common one wins, a tie goes to the larger.
    int chooseAnswerCount() const {
        int best = 0;
        qsizetype bestCount = 0;
        for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
            if (it->total >= bestCount) {
                best = it.key();
                bestCount = it->total;
            }
        }
        return best;
    }

    // Text of the bank's own: it must fit the code page like the questions.
    QString ownText(const QString& text, const QString& what) {
        QString t = text;
        if (m_options.replaceSymbols) {
            QVector<CharacterAt> done;
            t = replaceSymbols(t, &done);
            for (const CharacterAt& d : done)
                m_result.report.changed.append(
                    fileItem(QStringLiteral("%1, знак %2: %3 е заменен с „%4“")
                                 .arg(what)
                                 .arg(d.position)
                                 .arg(describeCharacter(d.symbol), d.replacement),
                             ImportKind::Replaced));
        }
        const QVector<CharacterAt> bad = unwritableCharacters(t);
        if (bad.isEmpty())
            return t;
        QString out;
        qsizetype position = 0;
        // position counts a surrogate pair as one character so it can be compared with the
        // reported positions. "a", then a pair, then "b", with the pair unwritable at position 2,
        // becomes "a?b".
        for (qsizetype i = 0; i < t.size(); ++i) {
            ++position;
            const bool pair =
                t.at(i).isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate();
            const bool isBad = std::any_of(bad.begin(), bad.end(), [&](const CharacterAt& c) {
                return c.position == position;
            });
            out += isBad ? QStringLiteral("?") : t.mid(i, pair ? 2 : 1);
            if (pair)
                ++i;
        }
        for (const CharacterAt& c : bad)
            m_result.report.changed.append(fileItem(
                QStringLiteral("%1, знак %2: %3 не може да се запише в кодовата таблица 1251 и е "
                               "заменен с „?“")
                    .arg(what)
                    .arg(c.position)
                    .arg(describeCharacter(c.symbol)),
                ImportKind::OwnText));
        return out;
    }

    // A given title wins. Otherwise the last part of the first category whose last part names a
    // subject is used. Failing that, the file's base name with underscores as spaces is used, or
    // "Тест".
    QString title() {
        if (!m_options.title.trimmed().isEmpty())
            return m_options.title.trimmed();
        for (const QString& category : m_categories) {
            QString path = category;
            path.replace(QLatin1String("//"), QChar(0xE000));
            QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            // Only the last part of each path is tried. If it is a placeholder, "top" or a default
            // part, the loop moves on to the next category.
            while (!parts.isEmpty()) {
                QString last = parts.takeLast().replace(QChar(0xE000), QLatin1Char('/')).trimmed();
                if (last.isEmpty() || last.startsWith(QLatin1Char('$')) ||
                    last == QLatin1String("top") ||
                    last.startsWith(QLatin1String("Default for"), Qt::CaseInsensitive) ||
                    last.startsWith(QStringLiteral("По подразбиране"), Qt::CaseInsensitive))
                    break;
                return last;
            }
        }
        QString base = QFileInfo(m_fileName).completeBaseName();
        base.replace(QLatin1Char('_'), QLatin1Char(' '));
        return base.simplified().isEmpty() ? QStringLiteral("Тест") : base.simplified();
    }

    // A given code is passed through codeNameFrom and reported when the result differs from the
    // given text in upper case. An empty result makes makeBank refuse the bank. Without a given
    // code the file's base name is used, falling back to "TEST".
    QString codeName() {
        if (!m_options.code.trimmed().isEmpty()) {
            const QString given = m_options.code.trimmed();
            const QString code = codeNameFrom(given);
            if (code.isEmpty())
                return {};
            if (code != given.toUpper())
                m_result.report.changed.append(
                    fileItem(QStringLiteral("кодът „%1“ е записан като „%2“: само латински букви "
                                            "и цифри, най-много 8")
                                 .arg(given, code),
                             ImportKind::CodeName));
            return code;
        }
        const QString code = codeNameFrom(QFileInfo(m_fileName).completeBaseName());
        return code.isEmpty() ? QStringLiteral("TEST") : code;
    }

    void leavePicture(const SourceQuestion& q, const QString& why) {
        m_result.report.leftOut.append(item(q, why, ImportKind::PictureLeftOut));
    }

    // Only the first picture of the question text and the first of the explanation are taken.
    // Later pictures, pictures with a read problem, pictures when there is no converter and failed
    // conversions are reported as left out. A taken picture is stored under its file name in
    // m_result.pictures and recorded by bank question number q in Grafika_W or Grafika_O.
    void pictures(Candidate& c, int q, const QVector<SourcePicture>& found, bool explanation) {
        const SourceQuestion& s = c.source;
        const QString where = explanation ? QStringLiteral("общия отзив (обяснението)")
                                          : QStringLiteral("текста на въпроса");
        for (qsizetype i = 0; i < found.size(); ++i) {
            const SourcePicture& p = found.at(i);
            if (i > 0) {
                leavePicture(s, QStringLiteral("картината %1 в %2: банката държи по една картина "
                                               "там; взета е първата")
                                    .arg(p.name, where));
                continue;
            }
            if (!p.problem.isEmpty()) {
                leavePicture(s,
                             QStringLiteral("картината в %1 не е взета: %2").arg(where, p.problem));
                continue;
            }
            if (!m_options.pictures) {
                leavePicture(s, QStringLiteral("картината %1 в %2 не е взета: картините не се "
                                               "обработват")
                                    .arg(p.name, where));
                continue;
            }
            const PreparedPicture prepared = preparePicture(
                p.bytes, p.name, QSize(p.widthHint, p.heightHint), *m_options.pictures);
            if (!prepared.ok()) {
                leavePicture(s, QStringLiteral("картината %1 в %2 не е взета: %3")
                                    .arg(p.name, where, prepared.error));
                continue;
            }
            if (!prepared.change.isEmpty())
                m_result.report.changed.append(
                    item(s, prepared.change, ImportKind::PictureChanged));
            const QString file = bankPictureFile(explanation, q, pictureSuffix(prepared.bytes));
            m_result.pictures.insert(file, prepared.bytes);
            (explanation ? m_result.bank.Grafika_O : m_result.bank.Grafika_W)
                .insert(q, BankPicture{file, prepared.box});
        }
    }

    // words is indexed by the answer count, which is 2 to 6 after candidate's checks. numbered
    // keeps counting across calls, so the picture item, when present, shifts the numbers of the
    // items after it.
    QStringList startInstructions(const QString& title, int n, int a, bool withPictures) const {
        const char* words[] = {"", "", "два", "три", "четири", "пет", "шест"};
        int row = 0;
        auto numbered = [&row](const QString& s) { return QString::number(++row) + ". " + s; };
        QStringList out;
        out << QStringLiteral("Добре дошли в теста „%1“! Тестът съдържа %2 въпроса с по %3 "
                              "отговора, от които само един е верен.")
                   .arg(title)
                   .arg(n)
                   .arg(QString::fromUtf8(words[a]));
        out << numbered(QStringLiteral(
            "Регистрация: въведете трите си имена, изберете класа и номера си в класа и "
            "натиснете бутона „Въведи“. След това данните не могат да се променят."));
        out << numbered(withPictures
                            ? QStringLiteral("Отговаряне: прочетете въпроса и разгледайте "
                                             "картината, ако има такава. Изберете отговора, "
                                             "който смятате за верен, като щракнете върху "
                                             "кръгчето пред него.")
                            : QStringLiteral("Отговаряне: прочетете въпроса и изберете "
                                             "отговора, който смятате за верен, като щракнете "
                                             "върху кръгчето пред него."));
        out << numbered(QStringLiteral(
            "Докато е разрешено, можете да промените избора си, като щракнете върху друг "
            "отговор. Верността на отговорите се проверява едва при оценяване или в края на "
            "теста."));
        out << numbered(QStringLiteral(
            "Бутоните със стрелки ви местят към предишния и към следващия въпрос. Върнете се "
            "към пропуснатите въпроси, преди да завършите теста."));
        out << numbered(QStringLiteral(
            "Когато е разрешен, бутонът „?“ премахва един грешен отговор, но за тази помощ се "
            "отнемат точки."));
        out << numbered(QStringLiteral(
            "Бутонът „Обясни“ показва обяснение на въпроса, когато тестът е за тренировка. "
            "Бутонът „Оцени“ показва какъв процент от точките сте събрали досега и каква оценка "
            "ви съответства."));
        if (withPictures)
            out << numbered(QStringLiteral(
                "Ако картината е по-голяма от полето за картина, използвайте плъзгачите или "
                "щракнете върху нея, за да я видите в цял размер в отделен прозорец."));
        out << numbered(QStringLiteral(
            "Часовникът показва изтеклото време. Не бързайте прекалено: при твърде бързо "
            "отговаряне програмата може да ви задържи за кратко."));
        out << numbered(QStringLiteral(
            "Тестът завършва с „Изход“ от менюто или когато времето изтече. Резултатите се "
            "записват автоматично. Успех!"));
        return out;
    }

    // Question k of taken becomes bank question k+1, and the empty questions follow. Its pending
    // changes, parts left out and pictures are reported with that number. Each list then gets a
    // row zero and one row per question, taken first and empty after, so all lists stay the same
    // length.
    void makeBank(QVector<Candidate>& taken, int a, int empty) {
        ImportReport& r = m_result.report;
        TestBank& b = m_result.bank;
        const int n = int(taken.size()) + empty;

        for (qsizetype i = 0; i < taken.size(); ++i) {
            Candidate& c = taken[i];
            const int q = int(i) + 1;
            for (ImportItem it : c.changes) {
                it.bankQuestion = q;
                r.changed.append(it);
            }
            for (ImportItem it : c.partsLeftOut) {
                it.bankQuestion = q;
                r.leftOut.append(it);
            }
            pictures(c, q, c.source.textPictures, false);
            pictures(c, q, c.source.feedbackPictures, true);
            ImportItem t =
                item(c.source, QStringLiteral("взет като въпрос %1").arg(q), ImportKind::Taken);
            t.bankQuestion = q;
            r.taken << t;
        }
        QStringList withFeedback, withHints;
        for (const Candidate& c : taken) {
            // Combined feedback and hints are named once for the whole file rather than per
            // question.
            if (c.source.combinedFeedback)
                withFeedback << QString::number(c.source.ordinal);
            if (c.source.hints)
                withHints << QString::number(c.source.ordinal);
        }
        if (!withFeedback.isEmpty())
            r.leftOut.append(fileItem(QStringLiteral("общите отзиви за верен, частично верен и "
                                                     "грешен отговор (във въпроси %1 от файла)")
                                          .arg(withFeedback.join(QStringLiteral(", "))),
                                      ImportKind::PartLeftOut));
        if (!withHints.isEmpty())
            r.leftOut.append(fileItem(QStringLiteral("подсказките за повторните опити (във "
                                                     "въпроси %1 от файла)")
                                          .arg(withHints.join(QStringLiteral(", "))),
                                      ImportKind::PartLeftOut));
        // Items made before numbering, such as unwritable characters or pictures left out, get the
        // bank number of their file question here. A question that was not taken maps to 0.
        QHash<int, int> bankNumber; // by the question's number in the file
        for (const ImportItem& t : r.taken)
            bankNumber.insert(t.sourceQuestion, t.bankQuestion);
        // Only stored items are updated; items that were only counted have no line to update.
        for (ImportItems* items : {&r.leftOut, &r.changed}) {
            for (ImportItem& it : items->kept()) {
                if (it.bankQuestion == 0 && it.sourceQuestion != 0)
                    it.bankQuestion = bankNumber.value(it.sourceQuestion);
            }
        }

        // The refusal comes after the report is filled, so the teacher still sees what would have
        // been taken.
        const QString code = codeName();
        if (code.isEmpty()) {
            r.refused = QStringLiteral("Кодът „%1“ няма латински букви или цифри, а от тях се "
                                       "прави името на файловете на теста.")
                            .arg(m_options.code);
            return;
        }
        // Own texts go through ownText, so a title or author with characters outside code page
        // 1251 is written with "?" instead.
        const QString testTitle = ownText(title(), QStringLiteral("заглавието"));
        const QString author = m_options.author.trimmed().isEmpty()
                                   ? QStringLiteral("Автор: не е посочен")
                                   : ownText(m_options.author.trimmed(), QStringLiteral("авторът"));
        const QString fileName =
            ownText(QFileInfo(m_fileName).fileName(), QStringLiteral("името на файла"));
        const QString formatName = m_format == QuestionFileFormat::Gift
                                       ? QStringLiteral("GIFT")
                                       : QStringLiteral("Moodle XML");

        // List_awtori[0] holds the title with a trailing space, the title, the author, the code,
        // and the question and answer counts as text.
        b.List_awtori[0] = {testTitle + QLatin1Char(' '), testTitle,         author, code,
                            QString::number(n),           QString::number(a)};
        // The start instructions mention pictures only when some question text has one;
        // explanation pictures do not count.
        const bool withPictures = !b.Grafika_W.isEmpty();
        b.List_awtori[1] = startInstructions(testTitle, n, a, withPictures);

        b.Text_wyp = {{QString(), QStringLiteral("ОЧАКВАНИ РЕЗУЛТАТИ ОТ ОБУЧЕНИЕТО"), QString(),
                       QStringLiteral("Очакваните резултати за този тест не са описани.")}};
        b.Distrak = {{QStringLiteral("ОДОБРЕНИ УЧЕБНИЦИ И ПОМАГАЛА"), QString(),
                      QStringLiteral("Учебниците и помагалата за този тест не са посочени.")}};
        QStringList reference = {QStringLiteral("ИНФОРМАЦИЯ ЗА МАТЕРИАЛА НА ТЕСТА"), QString(),
                                 QStringLiteral("Тестът „%1“ е внесен от файла „%2“ (%3).")
                                     .arg(testTitle, fileName, formatName)};
        QStringList categories;
        for (const QString& c : m_categories) {
            const QString t = ownText(readableCategory(c), QStringLiteral("категорията"));
            if (!t.isEmpty() && !categories.contains(t))
                categories << t;
        }
        if (!categories.isEmpty())
            reference << QStringLiteral("Категории във файла: %1%2.")
                             .arg(categories.join(QStringLiteral("; ")),
                                  m_moreCategories ? QStringLiteral(" и други") : QString());
        QString counts = QStringLiteral("Въпросите са %1, всеки с %2 отговора, от които точно "
                                        "един е верен.")
                             .arg(n)
                             .arg(a);
        if (!b.Grafika_W.isEmpty())
            counts += QStringLiteral(" Към %1 от въпросите има картина.").arg(b.Grafika_W.size());
        if (!b.Grafika_O.isEmpty())
            counts += QStringLiteral(" Към %1 от обясненията има картина.").arg(b.Grafika_O.size());
        reference << counts;
        b.Text_Opis = {reference};

        // Row zero of these lists is a note or "0", so the row for bank question q sits at index
        // q.
        b.Otgowori[0] = QStringList{QString::fromUtf8(kCorrectNote)};
        b.Otgowori[1] = QStringList{QString::fromUtf8(kWeightNote)};
        b.Grafika_Spi_W = QStringList{QStringLiteral("0")};
        b.Grafika_Spi_O = QStringList{QString::fromUtf8(kExplanationFlagsNote)};
        for (qsizetype i = 0; i < taken.size(); ++i) {
            const Candidate& c = taken.at(i);
            const int q = int(i) + 1;
            b.Text_wyp << QStringList{QString(), c.question};
            b.Distrak << (QStringList{QString()} + c.answers);
            b.Text_Opis << (QStringList{QString()} + c.explanation);
            b.Otgowori[0] << QString::number(c.right);
            b.Otgowori[1] << QString::number(c.weight);
            b.Grafika_Spi_W << (b.Grafika_W.contains(q) ? QStringLiteral("1")
                                                        : QStringLiteral("0"));
            b.Grafika_Spi_O << (b.Grafika_O.contains(q) ? QStringLiteral("1")
                                                        : QStringLiteral("0"));
        }
        for (int i = 0; i < empty; ++i) {
            b.Text_wyp << QStringList{QString(), QString()};
            // An empty question gets a+1 empty strings: the leading slot every Distrak row has,
            // plus a answers. Right answer 1 and weight 1 keep it within the ranges.
            b.Distrak << QStringList(a + 1);
            b.Text_Opis << QStringList{QString()};
            b.Otgowori[0] << QStringLiteral("1");
            b.Otgowori[1] << QStringLiteral("1");
            b.Grafika_Spi_W << QStringLiteral("0");
            b.Grafika_Spi_O << QStringLiteral("0");
        }
        b.List_font = defaultAppearance();
    }

    QString m_fileName;
    QuestionFileFormat m_format;
    // Held by reference, so the options must outlive the Builder, as they do where importQuestions
    // and importQuestionFile create it as a local.
    const ImportOptions& m_options;
    ImportResult m_result;
    // Ordered by answer count, which chooseAnswerCount's tie rule relies on.
    QMap<int, CountGroup> m_groups; // by answer count
    QStringList m_categories;       // the first ones, each once
    bool m_moreCategories = false;
    int m_questionsRead = 0;
    int m_progressStep = -1;
};

} // namespace

// The suffix decides first: xml means Moodle XML, while gift or txt means GIFT. Otherwise the
// first 512 bytes are trimmed, three leading marker bytes are dropped when present, and a start of
// "<?xml" or "<quiz" means Moodle XML. Anything else, empty data included, is read as GIFT.
QuestionFileFormat questionFileFormat(const QString& fileName, const QByteArray& data) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xml"))
        return QuestionFileFormat::MoodleXml;
    if (suffix == QLatin1String("gift") || suffix == QLatin1String("txt"))
        return QuestionFileFormat::Gift;
    QByteArray start = data.left(512).trimmed();
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.mid(3).trimmed();
    return start.startsWith("<?xml") || start.startsWith("<quiz") ? QuestionFileFormat::MoodleXml
                                                                  : QuestionFileFormat::Gift;
}

// gift and xml files count at once. A txt file counts only if it opens and a brace appears within
// its first mebibyte.
bool isQuestionFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("gift") || suffix == QLatin1String("xml"))
        return true;
    if (suffix != QLatin1String("txt"))
        return false;
    // Every GIFT question has its answers in braces; a results file never has one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(1 << 20).contains('{');
}

// Works on bytes already in memory; Moodle XML goes through a QBuffer because its reader takes a
// device.
ImportResult importQuestions(const QByteArray& data, QuestionFileFormat format,
                             const QString& fileName, const ImportOptions& options) {
    Builder builder(fileName, format, options);
    if (format == QuestionFileFormat::Gift)
        return builder.build(readGift(data, builder));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return builder.build(readMoodleXml(buffer, builder));
}

ImportResult importQuestionFile(const QString& path, const ImportOptions& options) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ImportResult r;
        r.report.refused = QStringLiteral("„%1“ не може да се отвори: %2.")
                               .arg(QDir::toNativeSeparators(path),
                                    platform::fileProblem(f, platform::FileAccess::Read));
        return r;
    }
    // peek leaves the 512 bytes in the file, so the reader still starts at the beginning.
    const QuestionFileFormat format = questionFileFormat(path, f.peek(512));
    Builder builder(path, format, options);
    // Moodle XML is read as it comes from the disk; GIFT whole, for its text decides its
    // encoding, and it is given up as soon as it is decoded.
    if (format == QuestionFileFormat::MoodleXml)
        return builder.build(readMoodleXml(f, builder));
    return builder.build(readGift(f.readAll(), builder));
}

// Twice the picture panel's inner size in pixels: the frame is subtracted in twips, the result is
// doubled and then divided by 15, with integer division last.
QSize importPictureLimit() {
    return QSize(2 * (kPanelWidth - kPictureFrameTwips) / kTwipsPerPixel,
                 2 * (kPanelHeight - kPictureFrameTwips) / kTwipsPerPixel);
}

PreparedPicture preparePicture(const QByteArray& encoded, const QString& name, QSize shownAt,
                               const PictureConverter& converter) {
    PreparedPicture out;
    const QSize limit = importPictureLimit();
    // Each side is the size the text shows the picture at, if given and smaller than the limit, or
    // else the limit. A width hint of 300 under a larger limit gives 300, and a missing height
    // gives the limit.
    const QSize target(
        shownAt.width() > 0 ? std::min(shownAt.width(), limit.width()) : limit.width(),
        shownAt.height() > 0 ? std::min(shownAt.height(), limit.height()) : limit.height());
    const ConvertedPicture c = converter.convert(encoded, target);
    if (!c.ok()) {
        out.error =
            c.error.isEmpty() ? QStringLiteral("картината не може да се обработи") : c.error;
        return out;
    }
    out.bytes = c.bytes;
    // The box is in twips: 100 × 80 pixels give an inner 1500 × 1200, and the frame is added for
    // the outer size.
    out.box.innerWidth = c.size.width() * kTwipsPerPixel;
    out.box.innerHeight = c.size.height() * kTwipsPerPixel;
    out.box.outerWidth = out.box.innerWidth + kPictureFrameTwips;
    out.box.outerHeight = out.box.innerHeight + kPictureFrameTwips;

    QStringList done;
    const QString suffix = pictureSuffix(c.bytes);
    // When pictureSuffix finds no suffix for the source bytes, the picture was converted, and the
    // note names the format it became.
    if (pictureSuffix(encoded).isEmpty())
        done << QStringLiteral("е превърната в %1")
                    .arg(suffix == QLatin1String("gif") ? QStringLiteral("GIF")
                                                        : QStringLiteral("JPEG"));
    if (c.size != c.sourceSize) {
        // byText tells whether a shown size smaller than the limit caused the shrink, so the note
        // gives the right reason.
        const bool byText = (shownAt.width() > 0 && shownAt.width() < limit.width()) ||
                            (shownAt.height() > 0 && shownAt.height() < limit.height());
        done << QStringLiteral("е намалена от %1 × %2 на %3 × %4 точки%5")
                    .arg(c.sourceSize.width())
                    .arg(c.sourceSize.height())
                    .arg(c.size.width())
                    .arg(c.size.height())
                    .arg(byText ? QStringLiteral(", размера, в който я показва текстът")
                                : QStringLiteral(", за да не е много по-голяма от полето за "
                                                 "картина (най-много %1 × %2)")
                                      .arg(limit.width())
                                      .arg(limit.height()));
    }
    if (!done.isEmpty())
        out.change = QStringLiteral("картината %1 %2").arg(name, done.join(QStringLiteral(" и ")));
    return out;
}

// Each item is counted in the total and under its kind, but only the first kKept of each kind are
// stored. n++ compares the count before this item, so the item arriving at count kKept − 1 is the
// last one stored.
void ImportItems::append(ImportItem item) {
    ++m_total;
    qsizetype& n = m_counts[item.kind];
    if (n++ < kKept)
        m_kept << std::move(item);
}

// Adds to the counts without storing anything; a count of zero or less changes nothing. It raises
// the kind's count, so later appends of that kind are stored only while that count is still below
// kKept.
void ImportItems::addUnkept(ImportKind kind, qsizetype count) {
    if (count <= 0)
        return;
    m_counts[kind] += count;
    m_total += count;
}

} // namespace orvanta
