// Question files in, banks out: each source of the table is imported with enough plain
// questions after it to make a bank, and its first question is compared with the rows it
// must give, or found in the report when the bank cannot hold it.

#include "bank/bank_loader.h"
#include "import/bank_import.h"
#include "import_support.h"
#include "picture_convert.h"

#include <QImage>
#include <gtest/gtest.h>
#include <optional>

using namespace orvanta;
using namespace orvanta::importtest;

namespace {

// The rows that the question under test must give once it lands in bank row 1. Each list begins
// with an empty entry for row 0.
struct Rows {
    QStringList question;    // Text_wyp(1)
    QStringList answers;     // Distrak(1)
    // This is the 1-based place of the right answer among the answers, as text. "{~3 ~5 =4}" gives
    // "3".
    QString right;           // Otgowori(0), row 1
    // The weight is rounded and zero becomes 1: a grade of 1.5 gives "2" and a grade of 0 gives
    // "1".
    QString weight;          // Otgowori(1), row 1
    // General feedback comes first, then one "Отговор „x“: …" line for each answer that has
    // feedback.
    QStringList explanation; // Text_Opis(1)
};

// One source under test. It is compared by rows when taken, or by report texts when the bank
// cannot hold it.
struct Case {
    const char* name;
    QuestionFileFormat format;
    QString source;           // the question under test (GIFT text or XML <question> elements)
    // This must equal the tested question's own answer count. Otherwise that question is left out,
    // because every question in a bank has the same number of answers.
    int answers;              // answer count of the filler questions
    // When this is empty, the first filler must take row 1 and the bank must hold exactly the five
    // fillers.
    std::optional<Rows> rows; // nothing: the question is not taken
    QStringList leftOut = {}; // each a part of some left-out line
    // When this list is empty, the test fails on any changed item at all, not only on unexpected
    // ones.
    QStringList changed = {}; // each a part of some changed line
    // This is copied into ImportOptions::replaceSymbols, the same switch as the tool's
    // --replace-symbols.
    bool replaceSymbols = false;
};

// The placeholders are filled in the order text, extra, answers. So `extra` (feedback, grade) goes
// right after the question text, and the answers go after <single>.
QString mc(const QString& text, const QString& answersXml, const QString& extra = {}) {
    return QStringLiteral("<question type=\"multichoice\"><name><text>Под тест</text></name>"
                          "<questiontext format=\"html\"><text><![CDATA[%1]]></text>"
                          "</questiontext>%2<single>true</single>%3</question>\n")
        .arg(text, extra, answersXml);
}

// arg(fraction) fills %1 first, so the next arg call puts the html into %2 and the feedback into
// %3. CDATA keeps the markup from being read as XML.
QString answer(int fraction, const QString& html, const QString& feedback = {}) {
    return QStringLiteral("<answer fraction=\"%1\" format=\"html\"><text><![CDATA[%2]]></text>"
                          "<feedback format=\"html\"><text><![CDATA[%3]]></text></feedback>"
                          "</answer>")
        .arg(fraction)
        .arg(html, feedback);
}

// The explanation row of a question with no feedback holds only the row-0 entry.
const QStringList kNoExplanation = {""};

std::vector<Case> cases() {
    const auto G = QuestionFileFormat::Gift;
    const auto X = QuestionFileFormat::MoodleXml;
    // Three html answers with "а" right, shared by the XML cases that test only the question text.
    const QString abc = answer(100, "<p>а</p>") + answer(0, "<p>б</p>") + answer(0, "<p>в</p>");
    return {
        {"GIFT: right answer first", G, "::Q1:: Колко е 2+2? {=4 ~3 ~5}", 3,
         Rows{{"", "Колко е 2+2?"}, {"", "4", "3", "5"}, "1", "1", kNoExplanation}},
        {"GIFT: right answer last", G, "Колко е 2+2? {~3 ~5 =4}", 3,
         Rows{{"", "Колко е 2+2?"}, {"", "3", "5", "4"}, "3", "1", kNoExplanation}},
        {"GIFT: escapes", G,
         "::Знаци\\: всички:: Какво е \\{a\\} и 1\\=1, \\~ и \\#? {=знак \\= ~знак \\~ ~x\\#y "
         "~a\\:b}",
         4,
         Rows{{"", "Какво е {a} и 1=1, ~ и #?"},
              {"", "знак =", "знак ~", "x#y", "a:b"},
              "1",
              "1",
              kNoExplanation}},
        {"GIFT: \\n makes a line break", G, "Ред едно\\nред две {=а ~б ~в}", 3,
         Rows{{"", "Ред едно\nред две"}, {"", "а", "б", "в"}, "1", "1", kNoExplanation}},
        {"GIFT: a question over several lines", G,
         "// бележка на автора\n::Дълъг::Първи ред\n  втори ред\n{\n  =а\n  ~б\n  ~в\n}", 3,
         Rows{{"", "Първи ред\nвтори ред"}, {"", "а", "б", "в"}, "1", "1", kNoExplanation}},
        {"GIFT: general and answer feedback", G,
         "Кое е вярно? {=а#Браво. ~б#Не, защото… ~в ####Общото обяснение.}", 3,
         Rows{{"", "Кое е вярно?"},
              {"", "а", "б", "в"},
              "1",
              "1",
              {"", "Общото обяснение.", "Отговор „а“: Браво.", "Отговор „б“: Не, защото…"}}},
        {"GIFT: html text", G,
         "[html]<p>Колко е <b>2</b><sup>3</sup>?</p><p>Втори &amp; ред&nbsp;тук</p>"
         "{=<i>8</i> ~6 ~9}",
         3,
         Rows{
             {"", "Колко е 2^3?\nВтори & ред тук"}, {"", "8", "6", "9"}, "1", "1", kNoExplanation}},
        {"GIFT: html lists and tables", G,
         "[html]<p>Кое?</p><ul><li><p>едно</p></li><li>две</li><li></li></ul><table><tr><td>a"
         "</td><td>b</td></tr><tr><td>c</td></tr></table>e<sup>x+1</sup>, H<sub>2</sub>O"
         "<script>x = 1;</script><!-- бележка -->{=а ~б ~в}",
         3,
         Rows{{"", "Кое?\n– едно\n– две\na | b\nc\ne^(x+1), H2O"},
              {"", "а", "б", "в"},
              "1",
              "1",
              kNoExplanation}},
        {"GIFT: plain and markdown texts", G, "[markdown]**Кое** е `x`? {=[plain]<b>а</b> ~б ~в}",
         3, Rows{{"", "Кое е x?"}, {"", "<b>а</b>", "б", "в"}, "1", "1", kNoExplanation}},
        {"GIFT: moodle text keeps a lone <", G,
         "[moodle]Кое е по-голямо: a < b или b > a? {=a ~b ~c}", 3,
         Rows{{"", "Кое е по-голямо: a < b или b > a?"},
              {"", "a", "b", "c"},
              "1",
              "1",
              kNoExplanation}},
        {"GIFT: text after the answers leaves a gap", G,
         "Столицата {=София ~Пловдив ~Варна} е най-големият град.", 3,
         Rows{{"", "Столицата _____ е най-големият град."},
              {"", "София", "Пловдив", "Варна"},
              "1",
              "1",
              kNoExplanation}},
        {"GIFT: a partial-credit answer becomes wrong",
         G,
         "Кое? {=а ~%50%б ~%-25%в}",
         3,
         Rows{{"", "Кое?"}, {"", "а", "б", "в"}, "1", "1", kNoExplanation},
         {},
         {"отговор 2 носи 50 % от точките"}},
        {"GIFT: an answer at 100 % is the right one", G, "Кое? {~б ~%100%а ~в}", 3,
         Rows{{"", "Кое?"}, {"", "б", "а", "в"}, "2", "1", kNoExplanation}},
        {"GIFT: true/false",
         G,
         "::ВН::Земята е кръгла. {T#Да.}",
         3,
         std::nullopt,
         {"въпрос 1 (ред 1, „ВН“): вид „вярно/невярно“ (truefalse)"}},
        {"GIFT: short answer",
         G,
         "Столица на България? {=София =София град}",
         3,
         std::nullopt,
         {"„кратък отговор“ (shortanswer)"}},
        {"GIFT: matching",
         G,
         "Съпоставете. {=а -> 1 =б -> 2 =в -> 3}",
         3,
         std::nullopt,
         {"„съпоставяне“ (matching)"}},
        {"GIFT: numerical",
         G,
         "Колко е пи? {#3.14:0.01}",
         3,
         std::nullopt,
         {"„числов отговор“ (numerical)"}},
        {"GIFT: essay", G, "Опишете. {}", 3, std::nullopt, {"„есе“ (essay)"}},
        {"GIFT: description",
         G,
         "Само текст без отговори.",
         3,
         std::nullopt,
         {"„описание без отговори“ (description)"}},
        {"GIFT: two right answers",
         G,
         "Кои? {=а =б ~в}",
         3,
         std::nullopt,
         {"има 2 верни отговора („а“, „б“)"}},
        {"GIFT: no right answer",
         G,
         "Кои? {~%50%а ~%50%б ~в}",
         3,
         std::nullopt,
         {"няма верен отговор"}},
        {"GIFT: one answer",
         G,
         "Кое? {~а}",
         3,
         std::nullopt,
         {"броят на отговорите е 1; въпрос в банката има от 2 до 6"}},
        {"GIFT: two answers among questions of three",
         G,
         "Кое? {~а =б}",
         3,
         std::nullopt,
         {"има 2 отговора, а банката е с по 3 отговора на всеки въпрос"}},
        {"GIFT: seven answers",
         G,
         "Кое? {=1 ~2 ~3 ~4 ~5 ~6 ~7}",
         3,
         std::nullopt,
         {"броят на отговорите е 7; въпрос в банката има от 2 до 6"}},
        {"GIFT: unclosed answers",
         G,
         "Първи ред\nКое? {=а ~б",
         3,
         std::nullopt,
         {"въпрос 1 (ред 1): не може да се прочете: отговорите, отворени с „{“, нямат "
          "затварящо „}“ (ред 2)"}},
        {"GIFT: two questions without a blank line between them",
         G,
         "::Q1:: Едно? {=а ~б ~в}\n::Q2:: Две? {=а ~б ~в}",
         3,
         std::nullopt,
         {"въпрос 1 (ред 1, „Q1“): не може да се прочете: след „}“ следват още отговори: "
          "въпросите се разделят с празен ред, а въпрос с няколко празни места банката не държи "
          "(ред 2)"}},
        {"GIFT: text before the first answer",
         G,
         "Кое?\n{ а =б ~в }",
         3,
         std::nullopt,
         {"отговорите трябва да започват с „=“ (верен) или „~“ (грешен) (ред 2)"}},
        {"GIFT: a character outside 1251 leaves the question out",
         G,
         "Колко е √4? {=2 ~4 ~16}",
         3,
         std::nullopt,
         {"текстът на въпроса, знак 9: „√“ (U+221A) не може да се запише в кодовата таблица "
          "1251 (има замяна в таблицата на знаците); въпросът не е взет"}},
        {"GIFT: --replace-symbols",
         G,
         "Колко е √4, ако x≤5 и 2π? {=α ~30° ~5×3}",
         3,
         Rows{{"", "Колко е кв. корен от 4, ако x<=5 и 2 пи?"},
              {"", "алфа", "30°", "5 x 3"},
              "1",
              "1",
              kNoExplanation},
         {},
         {"текстът на въпроса, знак 9: „√“ (U+221A) е заменен с „кв. корен от“",
          "текстът на въпроса, знак 18: „≤“ (U+2264) е заменен с „<=“",
          "текстът на въпроса, знак 24: „π“ (U+03C0) е заменен с „пи“",
          "отговор 1, знак 1: „α“ (U+03B1) е заменен с „алфа“",
          "отговор 3, знак 2: „×“ (U+00D7) е заменен с „x“"},
         true},
        {"GIFT: a character the table lacks still leaves it out",
         G,
         "Кафе или café? {=а ~б ~в}",
         3,
         std::nullopt,
         {"знак 13: „é“ (U+00E9) не може да се запише"},
         {},
         true},
        {"GIFT: a picture that is not in the file",
         G,
         "[html]<p>Виж <img src=\"http://example.org/a.png\">.</p>{=а ~б ~в}",
         3,
         Rows{{"", "Виж ."}, {"", "а", "б", "в"}, "1", "1", kNoExplanation},
         {"картината в текста на въпроса не е взета: картината е на адрес "
          "http://example.org/a.png, а не във файла"}},

        {"XML: html texts and feedback, weight", X,
         mc("<p>Кое е <strong>вярно</strong>?</p>",
            answer(0, "<p>а</p>", "<p>Не.</p>") + answer(100, "<p>б</p><p>и още</p>") +
                answer(0, "в"),
            "<generalfeedback format=\"html\"><text><![CDATA[<p>Първо.</p><p>Второ<br>трето."
            "</p>]]></text></generalfeedback><defaultgrade>2.0000000</defaultgrade>"),
         3,
         Rows{{"", "Кое е вярно?"},
              {"", "а", "б и още", "в"},
              "2",
              "2",
              {"", "Първо.", "Второ", "трето.", "Отговор „а“: Не."}}},
        {"XML: entities and line breaks", X,
         mc("<p>a &lt; b &amp;&nbsp;c &#8211; &#x41;<br />нов ред</p>", abc), 3,
         Rows{{"", "a < b & c – A\nнов ред"}, {"", "а", "б", "в"}, "1", "1", kNoExplanation}},
        {"XML: weight rounded",
         X,
         mc("Кое?", abc, "<defaultgrade>1.5</defaultgrade>"),
         3,
         Rows{{"", "Кое?"}, {"", "а", "б", "в"}, "1", "2", kNoExplanation},
         {},
         {"тежестта 1.5 е записана като 2"}},
        {"XML: weight 0 becomes 1",
         X,
         mc("Кое?", abc, "<defaultgrade>0</defaultgrade>"),
         3,
         Rows{{"", "Кое?"}, {"", "а", "б", "в"}, "1", "1", kNoExplanation},
         {},
         {"тежестта 0 е записана като 1"}},
        {"XML: several answers may be chosen",
         X,
         "<question type=\"multichoice\"><questiontext><text>Кои?</text></questiontext>"
         "<single>false</single>" +
             answer(50, "а") + answer(50, "б") + answer(0, "в") + "</question>",
         3,
         std::nullopt,
         {"в него се избират няколко отговора"}},
        {"XML: another type",
         X,
         "<question type=\"truefalse\"><name><text>ВН</text></name><questiontext><text>Да?"
         "</text></questiontext>" +
             answer(100, "true") + answer(0, "false") + "</question>",
         3,
         std::nullopt,
         {"въпрос 1 (ред 3, „ВН“): вид „вярно/невярно“ (truefalse)"}},
        {"XML: category",
         X,
         "<question type=\"category\"><category><text>$course$/top/Геометрия</text></category>"
         "</question>",
         3,
         std::nullopt,
         {"категорията „$course$/top/Геометрия“ (ред 3) не е въпрос"}},
        {"XML: plain text format", X,
         "<question type=\"multichoice\"><questiontext format=\"plain_text\"><text>a &lt;b&gt; "
         "c</text></questiontext>" +
             abc + "</question>",
         3, Rows{{"", "a <b> c"}, {"", "а", "б", "в"}, "1", "1", kNoExplanation}},
    };
}

// Passes as soon as any item's text contains `part` as a substring. If none does, it reports
// `list` together with every item text, so a changed wording shows up at once.
void expectMentioned(const ImportItems& items, const QString& part, const char* list) {
    for (const ImportItem& i : items)
        if (i.text.contains(part))
            return;
    QString all;
    for (const ImportItem& i : items)
        all += QStringLiteral("\n  ") + i.text;
    ADD_FAILURE() << list << " does not mention: " << part.toStdString()
                  << "\nit holds:" << all.toStdString();
}

} // namespace

// SCOPED_TRACE adds the case name to every failure, so a failing row of the table can be told
// apart.
TEST(ImportTable, EachSourceGivesItsRows) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const bool gift = c.format == QuestionFileFormat::Gift;
        // Five fillers always follow the tested question, so the bank reaches five questions
        // whether or not the tested question is taken.
        const QString source = gift ? c.source + giftFiller(5, c.answers)
                                    : xmlQuiz(c.source + xmlFiller(5, c.answers));
        ImportOptions options;
        options.replaceSymbols = c.replaceSymbols;
        const ImportResult r =
            importQuestions(source.toUtf8(), c.format, gift ? "t.gift" : "t.xml", options);
        ASSERT_TRUE(r.ok()) << r.report.refused.toStdString();
        const TestBank& b = r.bank;
        if (c.rows) {
            // value() returns an empty list for a missing row, so a short bank fails the
            // comparison instead of reading past the end.
            EXPECT_EQ(b.Text_wyp.value(1), c.rows->question);
            EXPECT_EQ(b.Distrak.value(1), c.rows->answers);
            EXPECT_EQ(b.Otgowori[0].value(1), c.rows->right);
            EXPECT_EQ(b.Otgowori[1].value(1), c.rows->weight);
            EXPECT_EQ(b.Text_Opis.value(1), c.rows->explanation);
            // The tested question plus the five fillers gives six. The first taken item must come
            // from source question 1.
            EXPECT_EQ(b.questionCount(), 6);
            ASSERT_FALSE(r.report.taken.isEmpty());
            EXPECT_EQ(r.report.taken.first().sourceQuestion, 1);
        } else {
            // With the tested question left out, the first filler moves up to row 1.
            EXPECT_EQ(b.questionText(1), QStringLiteral("Въпрос за пълнеж 1"));
            EXPECT_EQ(b.questionCount(), 5);
        }
        for (const QString& part : c.leftOut)
            expectMentioned(r.report.leftOut, part, "left out");
        for (const QString& part : c.changed)
            expectMentioned(r.report.changed, part, "changed");
        // A case that lists no changes must produce none, so a silent rewrite of the text cannot
        // pass.
        if (c.changed.isEmpty())
            for (const ImportItem& i : r.report.changed)
                ADD_FAILURE() << "unexpected change: " << i.text.toStdString();
        // Every case, taken or not, must give a bank with no faults. On failure, the fault texts
        // are printed.
        EXPECT_TRUE(checkBank(b).isEmpty()) << faultTexts(checkBank(b)).join('\n').toStdString();
    }
}
