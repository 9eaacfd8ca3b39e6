// What an import makes of a whole file: the bank's own texts, its pictures, the rules that
// apply across questions, and files that are broken.

#include "bank/bank_faults.h"
#include "bank/bank_loader.h"
#include "import/bank_import.h"
#include "import/import_report.h"
#include "import_support.h"
#include "picture_convert.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::importtest;

namespace {

// The file name matters: the import takes the bank's code name, its title and its description from
// it.
ImportResult gift(const QString& text, const ImportOptions& options = {},
                  const QString& name = "t.gift") {
    return importQuestions(text.toUtf8(), QuestionFileFormat::Gift, name, options);
}

// Always named t.xml, so the XML tests never depend on a code name taken from the file name.
ImportResult xml(const QString& text, const ImportOptions& options = {}) {
    return importQuestions(text.toUtf8(), QuestionFileFormat::MoodleXml, "t.xml", options);
}

QStringList texts(const QVector<ImportItem>& items) {
    QStringList out;
    for (const ImportItem& i : items)
        out << i.text;
    return out;
}

// Only the items the report keeps are searched. A report keeps a limited number per kind, so
// mentions cannot find one that was only counted.
QStringList texts(const ImportItems& items) {
    return texts(items.kept());
}

template <class Items> bool mentions(const Items& items, const QString& part) {
    return texts(items).join('\n').contains(part);
}

// Builds a single-choice multichoice question with three answers, where the first is right.
// QString::arg with three strings fills %1 to %3 in one pass, so percent signs inside the inserted
// HTML, such as the percent-encoded src below, are not taken as further placeholders.
QString xmlQuestion(const QString& textHtml, const QString& files, const QString& feedback = {}) {
    return QStringLiteral("<question type=\"multichoice\"><name><text>С картина</text></name>"
                          "<questiontext format=\"html\"><text><![CDATA[%1]]></text>%2"
                          "</questiontext><generalfeedback format=\"html\">%3</generalfeedback>"
                          "<single>true</single>"
                          "<answer fraction=\"100\"><text>а</text></answer>"
                          "<answer fraction=\"0\"><text>б</text></answer>"
                          "<answer fraction=\"0\"><text>в</text></answer></question>\n")
        .arg(textHtml, files, feedback);
}

// Attaches bytes the way a Moodle XML export carries them: base64 inside a file element with path
// "/".
QString fileElement(const QString& name, const QByteArray& bytes) {
    return QStringLiteral("<file name=\"%1\" path=\"/\" encoding=\"base64\">%2</file>")
        .arg(name, QString::fromLatin1(bytes.toBase64()));
}

} // namespace

// The category $course$/top/Дроби//проценти yields the title Дроби/проценти. The leading
// $course$/top is dropped, and the doubled slash comes back as one slash inside the name.
TEST(ImportBank, TheBanksOwnTextsComeFromTheFileAndTheCounts) {
    ImportOptions options;
    options.author = "Автори: Мария Иванова";
    const ImportResult r = gift("$CATEGORY: $course$/top/Дроби//проценти\n" + giftFiller(6, 4),
                                options, "/some/where/drobi.gift");
    ASSERT_TRUE(r.ok()) << r.report.refused.toStdString();
    const TestBank& b = r.bank;
    EXPECT_EQ(b.List_awtori[0], QStringList({"Дроби/проценти ", "Дроби/проценти",
                                             "Автори: Мария Иванова", "DROBI", "6", "4"}));
    EXPECT_EQ(b.List_awtori[1].first(),
              "Добре дошли в теста „Дроби/проценти“! Тестът съдържа 6 въпроса с по четири "
              "отговора, от които само един е верен.");
    EXPECT_EQ(b.Text_Opis[0],
              QStringList({"ИНФОРМАЦИЯ ЗА МАТЕРИАЛА НА ТЕСТА", "",
                           "Тестът „Дроби/проценти“ е внесен от файла „drobi.gift“ (GIFT).",
                           "Категории във файла: Дроби/проценти.",
                           "Въпросите са 6, всеки с 4 отговора, от които точно един е верен."}));
    EXPECT_EQ(b.Text_wyp[0].last(), "Очакваните резултати за този тест не са описани.");
    EXPECT_EQ(b.Distrak[0].last(), "Учебниците и помагалата за този тест не са посочени.");
    EXPECT_EQ(b.Otgowori[0].first(),
              "Верните отговори - въвеждат се с цифри, като този ред се счита за нулев");
    // Seven entries for six questions: index 0 plus one per question. All are "0" because no
    // question has a picture.
    EXPECT_EQ(b.Grafika_Spi_W, QStringList({"0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(b.List_font.size(), 19);
    EXPECT_EQ(r.report.taken.size(), 6);
    // Bank question numbers count from 1, so the third question taken becomes bank question 3.
    EXPECT_EQ(r.report.taken.at(2).bankQuestion, 3);
    EXPECT_TRUE(checkBank(b).isEmpty()) << faultTexts(checkBank(b)).join('\n').toStdString();
}

// The code name comes from the file name, or from the code option when one is given. The Cyrillic
// file names become the Latin GEOMETRI and SHTURETS, each 8 letters long. "con" and "Lpt1" spell
// reserved DOS device names, and both come back with a T appended. A name with no letters at all
// falls back to TEST. The hyphen in "геом-1" is dropped.
TEST(ImportBank, CodeNamesAndTitlesWithoutOptions) {
    struct Case {
        const char* file;
        const char* code; // --code; empty: none
        const char* expected;
    } cases[] = {
        {"Геометрия 9 клас.gift", "", "GEOMETRI"},
        {"щурец_и-мравка.txt", "", "SHTURETS"},
        {"con.gift", "", "CONT"},
        {"___.gift", "", "TEST"},
        {"x.gift", "геом-1", "GEOM1"},
        {"x.gift", "Lpt1", "LPT1T"},
    };
    for (const Case& c : cases) {
        ImportOptions options;
        options.code = QString::fromUtf8(c.code);
        const ImportResult r = gift(giftFiller(5, 3), options, QString::fromUtf8(c.file));
        ASSERT_TRUE(r.ok()) << c.file;
        EXPECT_EQ(r.bank.codeName(), QString::fromUtf8(c.expected)) << c.file << " " << c.code;
    }
    // A code with no usable character refuses the import instead of falling back to the file name.
    ImportOptions bad;
    bad.code = "!!!";
    EXPECT_TRUE(gift(giftFiller(5, 3), bad).report.refused.contains("Кодът „!!!“"));

    // With no title option, the title is the file name without its extension, with underscores
    // turned into spaces.
    EXPECT_EQ(gift(giftFiller(5, 3), {}, "моят_тест.gift").bank.testTitle(), "моят тест");
    ImportOptions titled;
    titled.title = "Тест с √ в името";
    const ImportResult r = gift(giftFiller(5, 3), titled);
    // Position 8 counts from 1 in the requested title "Тест с √ в името", where the √ sits.
    EXPECT_EQ(r.bank.testTitle(), "Тест с ? в името");
    EXPECT_TRUE(mentions(r.report.changed, "заглавието, знак 8: „√“ (U+221A) не може да се "
                                           "запише в кодовата таблица 1251 и е заменен с „?“"));
}

// Three questions have 4 answers and five have 3. The count with more questions, 3, wins, and the
// three 4-answer questions are left out. In the tie, five against five, the larger count 4 wins,
// so the first question taken is source question 6.
TEST(ImportBank, TheMostCommonAnswerCountWinsAndATieGoesToTheLarger) {
    const ImportResult r = gift(giftFiller(3, 4) + giftFiller(5, 3));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.bank.answerCount(), 3);
    EXPECT_EQ(r.bank.questionCount(), 5);
    EXPECT_EQ(r.report.leftOut.total(), 3);
    EXPECT_TRUE(mentions(r.report.leftOut, "въпрос 1 (ред 3, „Пълнеж 1“): има 4 отговора, а "
                                           "банката е с по 3 отговора"));

    const ImportResult tie = gift(giftFiller(5, 3) + giftFiller(5, 4));
    ASSERT_TRUE(tie.ok());
    EXPECT_EQ(tie.bank.answerCount(), 4);
    EXPECT_EQ(tie.report.taken.first().sourceQuestion, 6);
}

// Of 73 questions, 70 are taken. Text_wyp has 71 entries, entry 0 plus one per question. The
// remaining 3 are left out, the first of them being source question 71.
TEST(ImportBank, SeventyQuestionsAreTakenAndFewerThanFiveMakeADraft) {
    const ImportResult many = gift(giftFiller(73, 2));
    ASSERT_TRUE(many.ok());
    EXPECT_EQ(many.bank.questionCount(), 70);
    EXPECT_EQ(many.bank.Text_wyp.size(), 71);
    ASSERT_EQ(many.report.leftOut.total(), 3);
    EXPECT_EQ(many.report.leftOut.kept().first().sourceQuestion, 71);
    EXPECT_TRUE(many.report.leftOut.kept().first().text.contains("след 70-ия взет въпрос"));
    EXPECT_TRUE(checkBank(many.bank).isEmpty());

    // Too few for a test: a draft, the questions it lacks empty, which the checker refuses.
    const ImportResult few = gift(giftFiller(4, 3) + "\n\nЗемята е кръгла. {T}\n");
    ASSERT_TRUE(few.ok()) << few.report.refused.toStdString();
    EXPECT_EQ(few.bank.questionCount(), 5);
    EXPECT_EQ(few.bank.questionText(4), "Въпрос за пълнеж 4");
    EXPECT_EQ(few.bank.questionText(5), "");
    EXPECT_EQ(few.bank.answerCount(), 3);
    EXPECT_TRUE(checkBank(few.bank).isEmpty());
    EXPECT_TRUE(few.report.draft.startsWith("във файла има само 4 въпроса, които банката може да "
                                            "вземе, а тестът трябва да има поне 5. Добавен"))
        << few.report.draft.toStdString();
    EXPECT_TRUE(few.report.draft.contains("1 празен въпрос"));
    EXPECT_TRUE(importReportText(few.report).contains("\nЧернова: във файла има само 4"));
    const QStringList faults = faultTexts(blockingFaults(bankFaults(few.bank)));
    EXPECT_EQ(faults.value(0), "Въпрос 5, текст на въпроса: празен")
        << faults.join('\n').toStdString();
    EXPECT_EQ(faults.size(), 4);
    EXPECT_TRUE(mentions(few.report.leftOut, "вярно/невярно"));
    // An empty file and a file with no question in it are both refused.
    EXPECT_FALSE(gift("").ok());
    EXPECT_FALSE(gift("само текст\n\nи още текст").ok());
}

TEST(ImportBank, PicturesOfTheQuestionAndOfTheFeedbackGoToTheirSets) {
    // Pictures are taken only when the options carry a converter. Without one, the question stays
    // and its picture is reported as left out.
    const gui::QtPictureConverter converter;
    ImportOptions options;
    options.pictures = &converter;
    // The img src percent-encodes the name that the file element carries, so the import has to
    // decode it to find the attachment.
    const QString question = xmlQuestion(
        "<p>Виж чертежа:</p><p><img src=\"@@PLUGINFILE@@/%D1%87%D0%B5%D1%80%D1%82%D0%B5%D0%B6%201"
        ".png\" alt=\"\" width=\"300\" role=\"presentation\"></p>",
        fileElement("чертеж 1.png", drawing(1000, 500)),
        "<text><![CDATA[<p>Обяснение.</p><img src=\"@@PLUGINFILE@@/b.jpg\"><img "
        "src=\"@@PLUGINFILE@@/c.png\">]]></text>" +
            fileElement("b.jpg", photo(40, 30, "jpeg")) + fileElement("c.png", drawing(5, 5)));
    const ImportResult r = xml(xmlQuiz(question + xmlFiller(4, 3)), options);
    ASSERT_TRUE(r.ok()) << r.report.refused.toStdString();
    const TestBank& b = r.bank;
    EXPECT_EQ(b.questionText(1), "Виж чертежа:");
    // The entry at index q belongs to question q. Index 1 is "1" because question 1 has a picture.
    EXPECT_EQ(b.Grafika_Spi_W.mid(0, 3), QStringList({"0", "1", "0"}));
    EXPECT_EQ(b.Grafika_Spi_O.mid(1, 2), QStringList({"1", "0"}));
    ASSERT_TRUE(b.questionPicture(1));
    EXPECT_EQ(b.questionPicture(1)->path, "pictures/q01.gif");
    // The 1000 × 500 PNG is scaled to the width attribute 300, keeping its aspect ratio, to 300 ×
    // 150. The inner width is 300 × 15 = 4500, and the outer height is 150 × 15 + 60 = 2310.
    EXPECT_EQ(b.questionPicture(1)->box.innerWidth, 300 * 15);
    EXPECT_EQ(b.questionPicture(1)->box.outerHeight, 150 * 15 + 60);
    EXPECT_EQ(decode(r.pictures.value("pictures/q01.gif")).size(), QSize(300, 150));
    ASSERT_TRUE(b.explanationPicture(1));
    EXPECT_EQ(b.explanationPicture(1)->path, "pictures/e01.jpg");
    // The JPEG from the feedback keeps its bytes unchanged. Only the PNG was converted to GIF.
    EXPECT_EQ(r.pictures.value("pictures/e01.jpg"), photo(40, 30, "jpeg"));
    EXPECT_TRUE(mentions(r.report.changed, "картината чертеж 1.png е превърната в GIF и е "
                                           "намалена от 1000 × 500 на 300 × 150 точки"));
    EXPECT_TRUE(mentions(r.report.leftOut, "картината c.png в общия отзив (обяснението): "
                                           "банката държи по една картина там; взета е първата"));

    QTemporaryDir dir;
    // The converted pictures exist only in r.pictures, so they are handed to the writer as
    // in-memory bytes keyed by their bank paths.
    ASSERT_TRUE(writeBank(b, dir.path(), r.pictures).isEmpty());
    const BankLoadResult loaded = loadBank(dir.path());
    ASSERT_TRUE(loaded.ok());
    EXPECT_TRUE(checkBank(loaded.bank).isEmpty())
        << faultTexts(checkBank(loaded.bank)).join('\n').toStdString();
    EXPECT_EQ(QImage(loaded.bank.questionPicture(1)->path).size(), QSize(300, 150));
}

// Moodle before 2.0 put a question's picture beside its text, in <image> and <image_base64>.
TEST(ImportBank, PicturesOfOlderMoodleExportsAreTakenOrReported) {
    const gui::QtPictureConverter converter;
    ImportOptions options;
    options.pictures = &converter;
    // An older export carries a question's picture in image_base64, beside its name in image. This
    // 30 × 20 drawing must be taken. The second question names lost.png but carries no data, so it
    // keeps its text, gets no picture, and is reported.
    const QString older =
        QStringLiteral(
            "<question type=\"multichoice\"><name><text>Стар</text></name><questiontext "
            "format=\"html\"><text>Какво е това?</text></questiontext><image>pic.png</image>"
            "<image_base64>%1</image_base64><answer fraction=\"100\"><text>а</text></answer>"
            "<answer fraction=\"0\"><text>б</text></answer><answer fraction=\"0\"><text>в</text>"
            "</answer></question>\n")
            .arg(QString::fromLatin1(drawing(30, 20).toBase64()));
    const QString named = QStringLiteral(
        "<question type=\"multichoice\"><name><text>Без картина</text></name><questiontext>"
        "<text>И това?</text></questiontext><image>lost.png</image><answer fraction=\"100\">"
        "<text>а</text></answer><answer fraction=\"0\"><text>б</text></answer>"
        "<answer fraction=\"0\"><text>в</text></answer></question>\n");
    const ImportResult r = xml(xmlQuiz(older + named + xmlFiller(3, 3)), options);
    ASSERT_TRUE(r.ok()) << r.report.refused.toStdString();
    ASSERT_TRUE(r.bank.questionPicture(1));
    EXPECT_EQ(decode(r.pictures.value(r.bank.questionPicture(1)->path)).size(), QSize(30, 20));
    EXPECT_FALSE(r.bank.questionPicture(2));
    EXPECT_TRUE(mentions(r.report.leftOut, "въпрос 2 (ред 4, „Без картина“): картината в текста "
                                           "на въпроса не е взета: картината lost.png не е "
                                           "вписана във файла"))
        << texts(r.report.leftOut).join('\n').toStdString();
}

// Moodle's placeholders stand for places in Moodle: no text a student sees keeps them.
TEST(ImportBank, MoodlesPlaceholdersNeverReachTheStudent) {
    // $course$ and $cat1$ are removed from the question text. Each HTML paragraph becomes one
    // line, joined with a newline. The category is shown with " / " between its levels.
    const ImportResult r = gift("$CATEGORY: $course$/top/Математика/Дроби\n\n"
                                "::П::[html]<p>$course$ Колко е</p><p>1/2 + $cat1$ 1/2?</p>"
                                "{=1 ~2 ~0}\n" +
                                giftFiller(4, 3));
    ASSERT_TRUE(r.ok()) << r.report.refused.toStdString();
    EXPECT_EQ(r.bank.questionText(1), "Колко е\n1/2 + 1/2?");
    EXPECT_TRUE(mentions(r.report.changed, "заместителите на Moodle $course$, $cat1$ са махнати"));
    const QString reference = r.bank.Text_Opis.value(0).join('\n');
    EXPECT_TRUE(reference.contains("Категории във файла: Математика / Дроби."))
        << reference.toStdString();
    // Neither the bank's description nor List_awtori[0] may keep any dollar sign.
    for (const QStringList& list : {r.bank.Text_Opis.value(0), r.bank.List_awtori[0]})
        EXPECT_FALSE(list.join('\n').contains('$')) << list.join('\n').toStdString();
}

TEST(ImportBank, PicturesThatCannotBeTakenAreReported) {
    const gui::QtPictureConverter converter;
    ImportOptions options;
    options.pictures = &converter;
    // Three different failures. The attached bytes are no picture at all, the src names no
    // attached file, and a picture sits in an answer. All questions are still taken, but no
    // picture reaches Grafika_W.
    const QString broken = xmlQuestion("<p>Една<img src=\"@@PLUGINFILE@@/x.png\"></p>",
                                       fileElement("x.png", "no picture here"));
    const QString missing = xmlQuestion("<p>Две<img src=\"@@PLUGINFILE@@/y.png\"></p>", "");
    const QString inAnswer =
        "<question type=\"multichoice\"><questiontext><text>Три</text></questiontext>"
        "<answer fraction=\"100\"><text><![CDATA[<img src=\"@@PLUGINFILE@@/z.png\">а]]></text>"
        "<file name=\"z.png\" path=\"/\" encoding=\"base64\">AAAA</file></answer>"
        "<answer fraction=\"0\"><text>б</text></answer><answer fraction=\"0\"><text>в</text>"
        "</answer></question>";
    const ImportResult r = xml(xmlQuiz(broken + missing + inAnswer + xmlFiller(2, 3)), options);
    ASSERT_TRUE(r.ok()) << r.report.refused.toStdString();
    EXPECT_TRUE(r.bank.Grafika_W.isEmpty());
    const QString all = texts(r.report.leftOut).join('\n');
    EXPECT_TRUE(all.contains("въпрос 1 (ред 3, „С картина“): картината x.png в текста на "
                             "въпроса не е взета: видът на картината не се разпознава"))
        << all.toStdString();
    EXPECT_TRUE(all.contains("въпрос 2 (ред 4, „С картина“): картината в текста на въпроса не е "
                             "взета: файлът y.png не е приложен към текста"))
        << all.toStdString();
    EXPECT_TRUE(all.contains("въпрос 3 (ред 5): картината z.png в отговор 1")) << all.toStdString();

    // Without a converter the question stays and its picture is named as left out.
    const ImportResult plain = xml(xmlQuiz(broken + xmlFiller(4, 3)));
    EXPECT_TRUE(mentions(plain.report.leftOut, "картините не се обработват"));
}

TEST(ImportBank, AGiftPictureInADataAddressIsTaken) {
    const gui::QtPictureConverter converter;
    ImportOptions options;
    options.pictures = &converter;
    const QString data = QString::fromLatin1(drawing(20, 10).toBase64());
    // The picture comes from a data address in the src, not from an attachment. The 20 × 10
    // drawing has no width attribute, so its inner width is 20 × 15 = 300.
    const ImportResult r = gift("[html]<p>Кое?<img src=\"data:image/png;base64," + data +
                                    "\"></p>{=а ~б ~в}" + giftFiller(4, 3),
                                options);
    ASSERT_TRUE(r.ok());
    ASSERT_TRUE(r.bank.questionPicture(1));
    EXPECT_EQ(r.bank.questionPicture(1)->box.innerWidth, 300);
}

TEST(ImportBank, AMalformedXmlFileStopsWhereTheFaultIs) {
    const QString good = xmlFiller(5, 3);
    // The fault comes after five whole questions: those five are kept, and the place where reading
    // stopped is reported as a line and character, with the open elements named in order.
    const QString broken = xmlQuiz(good + "<question type=\"multichoice\">\n<questiontext><text>"
                                          "x</questiontext></question>\n");
    const ImportResult r = xml(broken);
    ASSERT_TRUE(r.ok()) << r.report.refused.toStdString();
    EXPECT_EQ(r.bank.questionCount(), 5);
    EXPECT_TRUE(mentions(r.report.leftOut, "четенето на файла спря (ред 9, знак "))
        << texts(r.report.leftOut).join('\n').toStdString();
    EXPECT_TRUE(mentions(r.report.leftOut, ", в <quiz> <question> <questiontext>"))
        << texts(r.report.leftOut).join('\n').toStdString();

    // A file that fails before any question is refused. The third line, where </quiz> closes an
    // open <name>, is reported as the fault.
    const ImportResult none = xml("<quiz>\n<question type=\"multichoice\"><name>\n</quiz>");
    EXPECT_FALSE(none.ok());
    EXPECT_TRUE(none.report.refused.startsWith("Файлът не може да се прочете: ред 3"))
        << none.report.refused.toStdString();
    const ImportResult html = xml("<html><body>не е тест</body></html>");
    EXPECT_TRUE(html.report.refused.contains("коренният елемент е <html>"))
        << html.report.refused.toStdString();
}

// A broken file is named in the teacher's words, never the XML reader's English.
TEST(ImportBank, AnXmlFaultIsSaidInBulgarian) {
    // The entity chain grows tenfold per level from 20 characters: b is 200, c is 2,000, d is
    // 20,000, e is 200,000, and f is 2,000,000. Expanding it must be refused.
    const struct {
        QString file;
        const char* says;
    } cases[] = {
        {"<quiz>\n" + xmlFiller(1, 3), "файлът свършва, преди да са затворени всички елементи"},
        {"<quiz>\n<question type=\"multichoice\"><name></question>\n</quiz>",
         "затварящият елемент не отговаря на отворения"},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n<!ENTITY a \"aaaaaaaaaaaaaaaaaaaa\">\n"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c "
         "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
         "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n<!ENTITY e "
         "\"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
         "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n]>\n<quiz>&f;</quiz>",
         "се разгръща в твърде много знаци"},
        {"<quiz>\n<question type=\"multichoice\"><name><text>&nbsp;</text></name></question>"
         "</quiz>",
         "използвано е необявено име „nbsp“"},
        {"<quiz>\n<question type=\"multichoice\"><name><text>\x01</text></name></question>"
         "</quiz>",
         "неочакван невидим (управляващ) знак"},
    };
    for (const auto& c : cases) {
        const ImportResult r = xml(c.file);
        // A fault can end up either in the refusal or among the left-out items, so both are
        // searched.
        const QString said = r.report.refused + texts(r.report.leftOut).join('\n');
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        // None of the reader's English words.
        static const QRegularExpression english(
            QStringLiteral("\\b(the|of|end|document|expected|entity|tag|character|declared|"
                           "invalid|unexpected|limit|mismatch)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        EXPECT_FALSE(english.match(said).hasMatch()) << said.toStdString();
    }
}

// A file of thousands of questions: read as it comes, and a report of a few dozen lines that
// counts the lines of each kind and shows the first of them.
TEST(ImportBank, AHugeFileGivesAReportCountedByKind) {
    // 80 filler questions followed by 2000 true/false ones. 70 questions are taken, 10 go beyond
    // the limit, and 2000 are of another type, 2010 in all. The report keeps at most kKept items
    // for each of the two kinds, and the 1995 other-type items beyond the first 5 are summed up in
    // one line.
    QString text = giftFiller(80, 3);
    for (int i = 1; i <= 2000; ++i)
        text += QStringLiteral("\n::Вярно %1::Земята е кръгла. {T}\n").arg(i);
    const ImportResult r = gift(text);
    ASSERT_TRUE(r.ok()) << r.report.refused.toStdString();
    EXPECT_EQ(r.bank.questionCount(), 70);
    EXPECT_EQ(r.report.leftOut.total(), 2010);
    EXPECT_EQ(r.report.leftOut.count(ImportKind::OtherType), 2000);
    EXPECT_EQ(r.report.leftOut.count(ImportKind::BeyondLimit), 10);
    EXPECT_LE(r.report.leftOut.kept().size(), 2 * ImportItems::kKept);
    const QString report = importReportText(r.report);
    EXPECT_LT(report.count(u'\n'), 100) << report.toStdString();
    EXPECT_TRUE(report.contains("Пропуснато (2010), по видове:\n  въпроси от вид, който банката "
                                "не държи: 2000; първите 5:\n    въпрос 81 (ред "))
        << report.toStdString();
    EXPECT_TRUE(report.contains("    … и още 1995\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("  въпроси след 70-ия взет: 10; първите 5:\n    въпрос 71 "))
        << report.toStdString();
}

// The import tells how far it is and stops when told to: nothing is made.
TEST(ImportBank, AnImportTellsItsProgressAndStops) {
    const QString text = giftFiller(300, 3);
    ImportOptions options;
    QList<qint64> told;
    // The callback receives the work done and the total. Each call records a percentage, which
    // must never fall and must end at 100.
    options.progress = [&told](qint64 done, qint64 total) {
        told << done * 100 / total;
        return true;
    };
    ASSERT_TRUE(gift(text, options).ok());
    ASSERT_GE(told.size(), 10);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.last(), 100);

    int calls = 0;
    // The callback returns true on its first two calls and false on the third. The import stops
    // there: no further calls, and no bank.
    options.progress = [&calls](qint64, qint64) { return ++calls < 3; };
    const ImportResult stopped = xml(xmlQuiz(xmlFiller(300, 3)), options);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.ok());
    EXPECT_TRUE(stopped.bank.codeName().isEmpty());
    EXPECT_EQ(calls, 3);
}

TEST(ImportBank, AGiftFileInWindows1251IsReadAsSuch) {
    // Builds Windows-1251 bytes by hand. Cyrillic letters U+0410 to U+044F map to 0xC0 plus their
    // offset, and every other character is kept as it is. This works only because the text holds
    // no other Cyrillic letter.
    const QByteArray bytes = QStringLiteral("Кое? {=да ~не ~може би}").toUtf8();
    QByteArray cp1251;
    for (QChar c : QString::fromUtf8(bytes)) {
        const ushort u = c.unicode();
        cp1251 += u >= 0x410 && u <= 0x44F ? char(0xC0 + (u - 0x410)) : char(u);
    }
    const ImportResult r = importQuestions(cp1251 + giftFiller(4, 3).toUtf8().replace("Пълнеж", ""),
                                           QuestionFileFormat::Gift, "t.gift", {});
    ASSERT_TRUE(r.ok()) << r.report.refused.toStdString();
    EXPECT_EQ(r.bank.questionText(1), "Кое?");
    EXPECT_TRUE(mentions(r.report.changed, "прочетен е като Windows-1251"));
}

TEST(ImportBank, TheFormatComesFromTheNameOrTheContent) {
    // A .xml extension, in any case, decides the format whatever the content is. A .txt file is
    // GIFT even when it starts like XML. An unknown or missing extension leaves the content to
    // decide, and the byte order mark and the leading space before <?xml are skipped.
    EXPECT_EQ(questionFileFormat("a.XML", "x"), QuestionFileFormat::MoodleXml);
    EXPECT_EQ(questionFileFormat("a.txt", "<?xml"), QuestionFileFormat::Gift);
    EXPECT_EQ(questionFileFormat("a.questions", "\xEF\xBB\xBF <?xml version"),
              QuestionFileFormat::MoodleXml);
    EXPECT_EQ(questionFileFormat("a", "::T:: x {=a ~b}"), QuestionFileFormat::Gift);
}
