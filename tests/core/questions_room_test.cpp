// The room "Въпроси" without its widgets, on the sample bank: every kind of edit made, taken
// back and made again to the same bytes; the question chosen and what can be done with it; the
// checker's faults and whether a program can be made; an import adopted and saved.

#include "bank/bank_loader.h"
#include "bank/bank_writer.h"
#include "desk/desk_session.h"
#include "desk/questions_room.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

using namespace orvanta;
using Field = BankPlace::Field;
using Step = BankDocument::Step;

namespace {

// The sample bank is opened in SetUp and again before each edit, so every case starts from the
// same bytes.
const QString kSample = QStringLiteral(ORVANTA_SAMPLE_BANK_DIR);

// Pictures as the display library would take them: a GIF or JPEG as it is, 40 × 30 points;
// anything else refused.
class KeepingConverter : public PictureConverter {
public:
    // The requested size is ignored. Bytes with a recognised picture suffix come back unchanged at
    // 40 × 30; anything else returns no data and only the error text.
    ConvertedPicture convert(const QByteArray& encoded, QSize) const override {
        if (pictureSuffix(encoded).isEmpty())
            return {{}, {}, {}, QStringLiteral("видът на картината не се разпознава")};
        return {encoded, QSize(40, 30), QSize(40, 30), {}};
    }
};

struct QuestionsRoomTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The room's edits are recorded here as the desk's undo stack records them, and
        // applied.
        room.setRecorder([this](BankChange change) {
            // Each change is applied with Step::Do before it is kept, so bytes() already shows the
            // edit, and the kept change can later be undone and redone.
            room.document().apply(change, Step::Do);
            changes.push_back(std::move(change));
        });
        ASSERT_EQ(room.open(kSample), "");
    }
    // The whole bank is serialised to JSON, so byte equality shows that undo and redo leave
    // nothing behind.
    QByteArray bytes() const { return bankJson(room.bank(), {}); }
    // Writes a file into the temporary folder and returns its full path for takePicture or an
    // import.
    QString file(const QString& name, const QByteArray& content) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }

    // A picture decodes unless its bytes say it is broken.
    static bool decodes(const QString& path) {
        QFile f(path);
        // Passed to the room as its decode check: a readable file decodes unless its content
        // contains "broken".
        return f.open(QIODevice::ReadOnly) && !f.readAll().contains("broken");
    }

    QTemporaryDir dir;
    KeepingConverter converter;
    // The session and converter are declared before the room, because the room is built with them.
    DeskSession session;
    QuestionsRoom room{session, decodes, converter};
    std::deque<BankChange> changes;
};

} // namespace

// For each edit: reopen the sample, make exactly one change, then undo back to the old bytes and
// redo to the new ones. The question list's row count must match the bank after each of these
// steps.
TEST_F(QuestionsRoomTest, EveryKindOfEditIsUndoneAndRedoneToTheSameBytes) {
    const QString gif = file("drawing.gif", QByteArray("GIF89a") + QByteArray(20, '\1'));
    const struct {
        const char* name;
        std::function<void()> edit;
        // For example, adding after question 1 chooses the new question 2, removing question 23
        // leaves 22 chosen, and moving question 4 down chooses 5.
        int current; // the question chosen once it is made
    } edits[] = {
        {"question text",
         [&] {
             room.setText({Field::QuestionText, 3}, "Нов текст");
         },
         1},
        {"answer",
         [&] {
             room.setText({Field::Answer, 2, 4}, "10 см");
         },
         1},
        {"right answer", [&] { room.setCorrectAnswer(2, room.bank().correctAnswer(2) % 4 + 1); },
         1},
        {"weight",
         [&] {
             room.setText({Field::Weight, 5}, "2,5");
         },
         1},
        {"explanation",
         [&] {
             room.setText({Field::Explanation, 4}, "ред 1\nред 2");
         },
         1},
        {"supplement",
         [&] {
             room.setText({Field::HelpSupplement, 6}, "Виж урока.");
         },
         1},
        {"title", [&] { room.setText({Field::TestTitle}, "Лица"); }, 1},
        {"whole text", [&] { room.setText({Field::Textbooks}, "Учебник\nСборник"); }, 1},
        {"answer count", [&] { room.setAnswerCount(6); }, 1},
        {"picture taken",
         [&] { EXPECT_EQ(room.takePicture(PictureKind::Explanation, 7, gif), ""); }, 1},
        {"picture removed", [&] { room.removePicture(PictureKind::Question, 1); }, 1},
        {"question added", [&] { room.addQuestion(); }, 2},
        {"question removed",
         [&] {
             // Question 23 is the sample's last question, as the clamp of 99 in a later test
             // shows.
             room.setCurrentQuestion(23);
             room.removeQuestion();
         },
         22},
        {"question moved down",
         [&] {
             room.setCurrentQuestion(4);
             room.moveQuestion(1);
         },
         5},
        {"question moved up",
         [&] {
             room.setCurrentQuestion(4);
             room.moveQuestion(-1);
         },
         3},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        ASSERT_EQ(room.open(kSample), "");
        // Cleared after reopening, so the size check counts only this edit's change.
        changes.clear();
        const QByteArray before = bytes();
        e.edit();
        ASSERT_EQ(changes.size(), 1u);
        const QByteArray after = bytes();
        EXPECT_NE(after, before);
        EXPECT_EQ(room.currentQuestion(), e.current);
        EXPECT_EQ(room.questionList()->rowCount(), room.bank().questionCount());

        room.document().apply(changes.back(), Step::Undo);
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(room.questionList()->rowCount(), room.bank().questionCount());
        room.document().apply(changes.back(), Step::Redo);
        EXPECT_EQ(bytes(), after);
        EXPECT_EQ(room.questionList()->rowCount(), room.bank().questionCount());
    }
}

// Consecutive typing in one field continues the previous change, a different field starts a new
// one, and edits that change nothing record nothing.
TEST_F(QuestionsRoomTest, TypingInOneFieldIsOneChangeAndNothingChangedIsNone) {
    room.setText({Field::QuestionText, 2}, "К");
    room.setText({Field::QuestionText, 2}, "Ко");
    room.setText({Field::Answer, 2, 1}, "1");
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_TRUE(changes[0].continuedBy(changes[1]));
    EXPECT_FALSE(changes[1].continuedBy(changes[2]));
    // A choice is a step of its own, however quickly the next follows.
    const int right = room.bank().correctAnswer(2);
    // right % 4 + 1 always picks a different answer from 1 to 4, for example 4 becomes 1 and 2
    // becomes 3; the next line sets it back.
    room.setCorrectAnswer(2, right % 4 + 1);
    room.setCorrectAnswer(2, right);
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_FALSE(changes[3].continuedBy(changes[4]));
    EXPECT_EQ(changes[0].name(), "въпрос 2, текст на въпроса");

    // Every call below repeats the current value or removes an absent picture, so the change count
    // must stay at `made`.
    const std::size_t made = changes.size();
    room.setText({Field::Answer, 2, 1}, "1");
    room.setCorrectAnswer(2, right);
    room.setAnswerCount(room.bank().answerCount());
    room.removePicture(PictureKind::Explanation, 1); // question 1 has none
    EXPECT_EQ(changes.size(), made);
}

TEST_F(QuestionsRoomTest, AnUndoneEditShowsItsQuestion) {
    room.setCurrentQuestion(9);
    room.setText({Field::Weight, 9}, "3");
    room.setCurrentQuestion(2);
    BankPlace shown;
    // Connected after the edit, so `shown` can only be filled by the undo.
    QObject::connect(&room, &QuestionsRoom::revisited, &room,
                     [&](const BankPlace& place) { shown = place; });
    room.document().apply(changes.back(), Step::Undo);
    EXPECT_EQ(room.currentQuestion(), 9);
    EXPECT_EQ(shown, (BankPlace{Field::Weight, 9}));
}

TEST_F(QuestionsRoomTest, TheQuestionChosenAndWhatCanBeDoneWithIt) {
    using Action = QuestionsRoom::QuestionAction;
    EXPECT_EQ(room.currentQuestion(), 1);
    EXPECT_FALSE(room.can(Action::MoveUp));
    EXPECT_TRUE(room.can(Action::MoveDown));
    // A question number past the end is clamped to the last question, 23.
    room.setCurrentQuestion(99);
    EXPECT_EQ(room.currentQuestion(), 23);
    EXPECT_FALSE(room.can(Action::MoveDown));
    EXPECT_TRUE(room.removalQuestion().startsWith("Да се премахне ли въпрос 23"));

    // Down to the fewest questions the program accepts: no more removing, and the tip says why.
    while (room.can(Action::Remove))
        room.removeQuestion();
    EXPECT_EQ(room.bank().questionCount(), kFewestQuestions);
    EXPECT_TRUE(room.tip(Action::Remove).startsWith("Тестът трябва да има поне 5 въпроса"));
    // Up to the most: no more adding.
    while (room.can(Action::Add))
        room.addQuestion();
    EXPECT_EQ(room.bank().questionCount(), kMostQuestions);
    EXPECT_EQ(room.tip(Action::Add), "Тестът има най-много 70 въпроса.");
    // The question chosen after the last add is the newly added, empty one, which lists as "(без
    // текст)".
    EXPECT_EQ(room.questionList()->rowText(room.currentQuestion()),
              QStringLiteral("%1. (без текст)").arg(room.currentQuestion()));
    EXPECT_EQ(room.questionList()->rowCount(), kMostQuestions);
}

TEST_F(QuestionsRoomTest, FaultsSayWhetherAProgramCanBeMade) {
    EXPECT_TRUE(room.faults().isEmpty());
    EXPECT_EQ(room.checkSummary(), "Банката е наред: програма с нея може да се направи.");
    EXPECT_EQ(room.saveWarning(), "");
    // The student's program is looked for: here there is none.
    EXPECT_TRUE(room.packRefusal(dir.filePath("orvanta")).contains("не е намерена"));

    // A weight that is not a number is one blocking fault, reported both by the save warning and
    // by the pack refusal.
    room.setText({Field::Weight, 4}, "тежък");
    EXPECT_TRUE(room.saveWarning().startsWith("Банката има 1 грешка."));
    EXPECT_TRUE(room.packRefusal(dir.filePath("orvanta")).startsWith("Банката има 1 грешка;"));
    // An empty answer keeps the bank out of a program as well.
    room.setText({Field::Answer, 9, 2}, " ");
    ASSERT_EQ(room.faults().size(), 2);
    EXPECT_EQ(room.blockingCount(), 2);
    EXPECT_EQ(room.checkSummary(), "Грешки: 2. Забележки: 0. Програма с банката не може да се "
                                   "направи, докато има грешки.");
    EXPECT_TRUE(room.saveWarning().startsWith("Банката има 2 грешки."));
    QuestionListModel* list = room.questionList();
    EXPECT_EQ(list->markOf(4), QuestionListModel::Mark::Fault);
    EXPECT_EQ(list->markOf(9), QuestionListModel::Mark::Fault);
    EXPECT_EQ(list->markOf(5), QuestionListModel::Mark::None);

    // A picture that does not decode is a fault of its question.
    room.setText({Field::Weight, 4}, "1");
    room.setText({Field::Answer, 9, 2}, "x");
    const QString broken = file("broken.gif", "GIF89a broken");
    ASSERT_EQ(room.takePicture(PictureKind::Explanation, 6, broken), "");
    ASSERT_EQ(room.faults().size(), 1);
    EXPECT_EQ(room.faults()[0].place, (BankPlace{Field::ExplanationPicture, 6}));
    EXPECT_EQ(list->markOf(6), QuestionListModel::Mark::Fault);
}

TEST_F(QuestionsRoomTest, APictureIsTakenWithItsBoxOrRefusedWithWhy) {
    const QString gif = file("drawing.gif", QByteArray("GIF89a") + QByteArray(20, '\2'));
    EXPECT_EQ(room.takePicture(PictureKind::Question, 0, gif), "");
    const BankPicture* title = room.bank().questionPicture(0);
    ASSERT_NE(title, nullptr);
    // The taken picture is copied into the document's store folder, and the 40-point width becomes
    // a box width of 40 × 15.
    EXPECT_TRUE(title->path.startsWith(room.document().store().folder()));
    EXPECT_EQ(title->box.innerWidth, 40 * 15);

    const QString text = file("notes.txt", "not a picture");
    // A text file has no picture suffix, so the converter refuses it and the room reports the
    // source file.
    EXPECT_TRUE(room.takePicture(PictureKind::Question, 2, text).startsWith("Картината от „"));
    EXPECT_TRUE(room.takePicture(PictureKind::Question, 2, dir.filePath("none.gif"))
                    .contains("не може да се отвори"));
}

TEST_F(QuestionsRoomTest, AnImportIsAdoptedToldToTheSessionAndSaved) {
    const QString gift = QStringLiteral(ORVANTA_FIXTURES_DIR "/import/sabirane.gift");
    // readQuestions is static, so a file can be read before the room adopts the result.
    const ImportResult read = QuestionsRoom::readQuestions(gift, true, converter, {});
    ASSERT_TRUE(read.ok()) << read.report.refused.toStdString();
    const QString report = room.adopt(read, gift);
    EXPECT_TRUE(report.startsWith("Внос от „")) << report.toStdString();
    EXPECT_TRUE(report.contains("Тя още не е записана")) << report.toStdString();
    const QString code = room.bank().codeName();
    // After adoption the session knows the new bank by its code name before anything is saved.
    ASSERT_NE(session.bank(code), nullptr);
    EXPECT_EQ(room.documentName(), "Внос от „sabirane.gift“, незаписан");
    EXPECT_TRUE(room.summary().contains("внесена от „sabirane.gift“, още не е записана"));
    EXPECT_EQ(room.currentQuestion(), 1);

    room.setText({Field::TestTitle}, "Събиране до 20");
    const QString folder = dir.filePath("sabirane");
    // Saving returns an empty string on success and renames the document to the folder's native
    // absolute path; reloading the folder confirms the title was written.
    ASSERT_EQ(room.save(folder), "");
    EXPECT_EQ(room.documentName(), QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()));
    EXPECT_EQ(session.bank(code)->testTitle(), "Събиране до 20");
    EXPECT_EQ(loadBank(folder).bank.testTitle(), "Събиране до 20");
    EXPECT_EQ(room.programFileName().startsWith(code.toLower()), true);

    // A file the import cannot use makes no bank and says why.
    const QString empty = file("empty.gift", "// nothing but a comment\n");
    // A file holding only a comment yields no questions, so the result is not ok and both messages
    // explain why.
    const ImportResult none = QuestionsRoom::readQuestions(empty, false, converter, {});
    ASSERT_FALSE(none.ok());
    EXPECT_TRUE(room.importReport(none, empty).contains("Банка не е направена."));
    EXPECT_TRUE(room.importRefusal(none, empty).startsWith("От „"));
}

TEST_F(QuestionsRoomTest, ThePreviewsMarkerStyleIsTheConfigurationsOnceThereIsOne) {
    room.setOwnMarkerStyle(2);
    EXPECT_FALSE(room.markerStyleFromConfiguration());
    EXPECT_EQ(room.markerStyle(), 2);
    int told = 0;
    QObject::connect(&room, &QuestionsRoom::markerStyleChanged, &room, [&] { ++told; });
    // Once the session has a marker style it overrides the room's own style and notifies once;
    // clearing it with nullopt falls back to the own style, 2.
    session.setMarkerStyle(qint16(4));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(room.markerStyleFromConfiguration());
    EXPECT_EQ(room.markerStyle(), 4);
    session.setMarkerStyle(std::nullopt);
    EXPECT_EQ(room.markerStyle(), 2);
}
