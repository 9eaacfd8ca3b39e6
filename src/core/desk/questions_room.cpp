/*
 * Runs the Questions room: a BankDocument kept in a picture store in the room's own work folder,
 * the list model over it, and the checker's faults, all reported to the DeskSession. Every edit
 * goes through record, which copies the bank, changes the copy and hands the change either to
 * m_recorder or to the document as a Do step. The document's applied and reset signals then
 * re-check the faults, move the chosen question and pass the bank on to the session as the open
 * bank. Opening, saving, importing and packing return Bulgarian text that is empty on success.
 */
#include "desk/questions_room.h"

#include "desk/desk_session.h"
#include "import/import_report.h"
#include "pack/program_packer.h"
#include "platform/executable.h"
#include "platform/file_problem.h"
#include "text/count_words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace orvanta {

using Kind = BankChange::Kind;
using Step = BankDocument::Step;
using Field = BankPlace::Field;

namespace {

// Far larger than any picture a test needs; a larger file is something else chosen by mistake.
constexpr qint64 kLargestPictureFile = 64 * 1024 * 1024;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

// m_store is built from m_workFolder's path, m_document from m_store and m_list from m_document,
// so the members must be constructed in that order.
QuestionsRoom::QuestionsRoom(DeskSession& session, PictureDecodes decodes,
                             const PictureConverter& converter, QObject* parent)
    : QObject(parent), m_session(session), m_decodes(std::move(decodes)), m_converter(converter),
      m_store(m_workFolder.path()), m_document(m_store), m_list(m_document) {
    // After a reset, the conversion notes of the earlier bank are dropped and the faults are
    // re-checked. The first question is chosen, or none when the bank is empty, and the session
    // shows the new bank.
    connect(&m_document, &BankDocument::reset, this, [this] {
        m_pictureNotes.clear();
        refreshFaults();
        setCurrentQuestion(1);
        m_session.setOpenBank(bank());
        emit bankChanged();
    });
    connect(&m_document, &BankDocument::applied, this, &QuestionsRoom::applied);
    // The session's marker style change is passed on as this room's own signal, since
    // markerStyle() reads the session.
    connect(&session, &DeskSession::markerStyleChanged, this, &QuestionsRoom::markerStyleChanged);
}

// ---- Opening, importing, saving ----------------------------------------------------------

QString QuestionsRoom::open(const QString& folder) {
    // The document's errors are listed one per line under the folder's name.
    if (const QStringList errors = m_document.open(folder); !errors.isEmpty())
        return QStringLiteral("Банката в „%1“ не може да се отвори:\n%2")
            .arg(native(folder), errors.join(u'\n'));
    // With no source given, the session also takes this bank as its latest, which "Настройки"
    // checks configurations against.
    m_session.addBank(bank());
    return {};
}

ImportResult
QuestionsRoom::readQuestions(const QString& path, bool replaceSymbols,
                             const PictureConverter& converter,
                             const std::function<bool(int done, int total)>& progress) {
    ImportOptions options;
    options.pictures = &converter;
    options.replaceSymbols = replaceSymbols;
    // Progress is passed in KiB so large files fit in an int: a 3 MiB file reports a total of
    // 3072.
    if (progress)
        options.progress = [progress](qint64 done, qint64 total) {
            return progress(int(done / 1024), int(total / 1024));
        };
    // Reading does not touch the open document; adopt takes the result in afterwards.
    return importQuestionFile(path, options);
}

QString QuestionsRoom::importReport(const ImportResult& result, const QString& path) const {
    QString report =
        QStringLiteral("Внос от „%1“\n\n").arg(native(path)) + importReportText(result.report);
    // The hint is added only when the importer found that replacing symbols would have saved
    // questions.
    if (result.report.replacementWouldHelp)
        report += QStringLiteral("Знаците, които имат замяна в таблицата, могат да се заменят с "
                                 "думи и въпросите им да се вземат: внесете файла отново и "
                                 "приемете замяната.\n");
    // When no bank was made, the report ends with the importer's reason for refusing.
    if (!result.ok())
        report += QStringLiteral("\nБанка не е направена. ") + result.report.refused;
    return report;
}

QString QuestionsRoom::importRefusal(const ImportResult& result, const QString& path) const {
    return QStringLiteral("От „%1“ не е направена банка. %2")
        .arg(native(path), result.report.refused);
}

QString QuestionsRoom::adopt(const ImportResult& result, const QString& path) {
    // The adopted bank has no folder until it is saved, so documentName and summary name the
    // imported file instead.
    const QStringList problems = m_document.adopt(result.bank, result.pictures, path);
    m_session.addBank(bank());
    const TestBank& b = bank();
    QString report =
        importReport(result, path) +
        QStringLiteral("\nНаправена е банка „%1“, код %2, с %3 по %4 отговора. Тя "
                       "още не е записана: „Запиши“ пита за папка.\n")
            .arg(b.testTitle(), b.codeName(), countWords(b.questionCount(), "въпрос", "въпроса"))
            .arg(b.answerCount());
    // Each problem the document found while adopting is listed, indented by two spaces, after the
    // report.
    for (const QString& p : problems)
        report += QStringLiteral("  ") + p + QLatin1Char('\n');
    return report;
}

QString QuestionsRoom::saveWarning() const {
    const int blocking = blockingCount();
    // No blocking faults means no warning text, and the caller saves without asking.
    if (blocking == 0)
        return {};
    return QStringLiteral("Банката има %1. Програма с нея не може да се направи, докато не се "
                          "поправят (вижте „Проверка“). Да се запише ли все пак?")
        .arg(countWords(blocking, "грешка", "грешки"));
}

QString QuestionsRoom::save(const QString& folder) {
    if (const QStringList errors = m_document.save(folder); !errors.isEmpty())
        return QStringLiteral("Банката не е записана в „%1“:\n%2")
            .arg(native(folder), errors.join(u'\n'));
    // After saving, the session gets the bank again with no source, and bankChanged tells the
    // views that the folder they name has changed.
    m_session.addBank(bank());
    emit bankChanged();
    return {};
}

QString QuestionsRoom::documentName() const {
    if (!isOpen())
        return {};
    if (!m_document.folder().isEmpty())
        return native(m_document.folder());
    return QStringLiteral("Внос от „%1“, незаписан").arg(QFileInfo(m_document.source()).fileName());
}

// ---- The student's program ---------------------------------------------------------------

QString QuestionsRoom::packRefusal(const QString& studentProgram) const {
    // Blocking faults are checked before the student program, so a faulty bank is refused even
    // when the program is missing.
    if (const int blocking = blockingCount(); blocking > 0)
        return QStringLiteral("Банката има %1; програма с нея не може да се направи, докато не се "
                              "поправят (вижте „Проверка“).")
            .arg(countWords(blocking, "грешка", "грешки"));
    if (!QFileInfo(studentProgram).isFile())
        return QStringLiteral("Програмата на ученика „%1“ не е намерена: бюрото прави тестовете "
                              "от нея и я търси в своята папка.")
            .arg(native(studentProgram));
    return {};
}

QString QuestionsRoom::programFileName() const {
    // The program is named after the lower-cased code name: GEOM10 gives
    // platform::executableName("geom10").
    return platform::executableName(bank().codeName().toLower());
}

QString QuestionsRoom::pack(const QString& studentProgram, const QString& out) const {
    // Absolute paths are compared so that a relative out path that names the student program is
    // caught too.
    if (QFileInfo(out).absoluteFilePath() == QFileInfo(studentProgram).absoluteFilePath())
        return QStringLiteral("„%1“ е самата програма на ученика, от която се правят тестовете; "
                              "изберете друго име.")
            .arg(native(out));
    // The bank is packed from the document's folder, not from the bank held in memory.
    if (const QString error =
            pack::packBankFolder(m_document.folder(), studentProgram, out, m_decodes);
        !error.isEmpty())
        return QStringLiteral("Програмата не е направена.\n") + error;
    return {};
}

QString QuestionsRoom::packedText(const QString& out) const {
    return QStringLiteral("Програмата „%1“ е записана с теста %2. При всяко стартиране тя чете "
                          "настройките си от TEST/%2.CFG: направете ги в раздел „Настройки“ и ги "
                          "запишете там на всеки компютър.")
        .arg(native(out), bank().codeName());
}

// ---- The question chosen -----------------------------------------------------------------

void QuestionsRoom::setCurrentQuestion(int q) {
    const int n = isOpen() ? bank().questionCount() : 0;
    // The choice is clamped to the bank: with 5 questions, 7 becomes 5. With no questions, or no
    // open bank, it is 0, meaning none chosen.
    q = n == 0 ? 0 : std::clamp(q, 1, n);
    // Choosing the same question again emits nothing.
    if (q == m_current)
        return;
    m_current = q;
    emit currentChanged(q);
}

bool QuestionsRoom::can(QuestionAction action) const {
    const int n = isOpen() ? bank().questionCount() : 0;
    const int q = m_current;
    switch (action) {
    case QuestionAction::Add:
        // Adding needs only an open bank under the question limit, since a new question goes to
        // the end when none is chosen.
        return isOpen() && n < kMostQuestions;
    case QuestionAction::Remove:
        // Removal keeps the bank above kFewestQuestions and needs a chosen question.
        return q >= 1 && n > kFewestQuestions;
    case QuestionAction::MoveUp:
        return q > 1;
    case QuestionAction::MoveDown:
        return q >= 1 && q < n;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

QString QuestionsRoom::tip(QuestionAction action) const {
    const int n = isOpen() ? bank().questionCount() : 0;
    switch (action) {
    case QuestionAction::Add:
        return n >= kMostQuestions
                   ? QStringLiteral("Тестът има най-много %1 въпроса.").arg(kMostQuestions)
                   : QStringLiteral("Нов въпрос след избрания (Insert).");
    case QuestionAction::Remove:
        // The limit is explained only for an open bank; with none, the general tip is shown.
        return isOpen() && n <= kFewestQuestions
                   ? QStringLiteral("Тестът трябва да има поне %1 въпроса; добавете нов, преди да "
                                    "премахнете този.")
                         .arg(kFewestQuestions)
                   : QStringLiteral("Премахва избрания въпрос (Delete).");
    case QuestionAction::MoveUp:
        return QStringLiteral("По-напред в банката (Ctrl+↑).");
    case QuestionAction::MoveDown:
        return QStringLiteral("По-назад в банката (Ctrl+↓).");
    }
    return {};
}

QString QuestionsRoom::removalQuestion() const {
    // The question is shown whole after the prompt, so the teacher sees what would be lost.
    return QStringLiteral("Да се премахне ли въпрос %1 с отговорите, обяснението и картините му?"
                          "\n%2")
        .arg(m_current)
        .arg(bank().questionText(m_current));
}

// ---- Edits -------------------------------------------------------------------------------

bool QuestionsRoom::record(Kind kind, const BankPlace& place, int to,
                           const std::function<bool(TestBank&)>& apply) {
    // Nothing is recorded without an open bank or when apply refuses, as an edit of the bank may.
    if (!isOpen())
        return false;
    // before and after both start as copies of the current bank; only after is changed by apply.
    BankChange change{kind, place, to, bank(), bank()};
    if (!apply(change.after))
        return false;
    // When a recorder is set, it receives the change and the document is not changed here.
    if (m_recorder)
        m_recorder(std::move(change));
    else
        m_document.apply(change, Step::Do);
    return true;
}

void QuestionsRoom::setText(const BankPlace& place, const QString& text) {
    // An unchanged text records nothing, so undo never holds steps that change nothing.
    if (!isOpen() || fieldText(bank(), place) == text)
        return;
    record(Kind::Field, place, 0, [&](TestBank& b) {
        setFieldText(b, place, text);
        return true;
    });
}

void QuestionsRoom::setCorrectAnswer(int q, int answer) {
    // The answer is stored as its decimal text, so answer 2 becomes "2".
    setText({Field::CorrectAnswer, q}, QString::number(answer));
}

QString QuestionsRoom::answerCountQuestion(int answers) const {
    int lost = 0;
    // Counts the non-empty answers above the new count: going from 4 answers to 3, with two
    // questions having a 4th answer, loses 2. Growing the count loses none and gives no question.
    for (int q = 1; q <= bank().questionCount(); ++q) {
        for (int k = answers + 1; k <= bank().answerCount(); ++k)
            lost += bank().answerText(q, k).isEmpty() ? 0 : 1;
    }
    if (lost == 0)
        return {};
    return QStringLiteral("С %1 отговора на въпрос ще се изтрият %2 с текст. Да се изтрият ли?")
        .arg(answers)
        .arg(countWords(lost, "отговор", "отговора"));
}

void QuestionsRoom::setAnswerCount(int answers) {
    if (!isOpen() || answers == bank().answerCount())
        return;
    record(Kind::AnswerCount, {Field::AnswerCount}, 0, [&](TestBank& b) {
        orvanta::setAnswerCount(b, answers);
        return true;
    });
}

QString QuestionsRoom::takePicture(PictureKind kind, int q, const QString& path) {
    const QString file = native(path);
    QFile f(path);
    // Each check returns its message before the next, and a refused file leaves the bank
    // unchanged.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Файлът „%1“ не може да се отвори: %2")
            .arg(file, platform::fileProblem(f, platform::FileAccess::Read));
    if (f.size() > kLargestPictureFile)
        return QStringLiteral("Файлът „%1“ е твърде голям за картина (%2 байта).")
            .arg(file)
            .arg(f.size());
    const PreparedPicture prepared =
        preparePicture(f.readAll(), QFileInfo(path).fileName(), QSize(), m_converter);
    if (!prepared.ok())
        return QStringLiteral("Картината от „%1“ не може да се вземе: %2")
            .arg(file, prepared.error);
    QString why;
    // The prepared bytes go into the store first; the bank then refers to them by the stored path.
    const QString stored = m_store.add(prepared.bytes, &why);
    if (stored.isEmpty())
        return QStringLiteral("Картината не може да се запази: ") + why;
    // A note of what preparing changed is kept under the stored path and is dropped when the
    // document resets.
    if (!prepared.change.isEmpty())
        m_pictureNotes.insert(stored, prepared.change);
    const Field field =
        kind == PictureKind::Question ? Field::QuestionPicture : Field::ExplanationPicture;
    record(Kind::Field, {field, q}, 0, [&](TestBank& b) {
        setPicture(b, kind, q, BankPicture{stored, prepared.box});
        return true;
    });
    return {};
}

void QuestionsRoom::removePicture(PictureKind kind, int q) {
    // Removing a picture that is not there records nothing.
    if (!isOpen() || !picture(bank(), kind, q))
        return;
    const Field field =
        kind == PictureKind::Question ? Field::QuestionPicture : Field::ExplanationPicture;
    record(Kind::Field, {field, q}, 0, [&](TestBank& b) {
        setPicture(b, kind, q, std::nullopt);
        return true;
    });
}

void QuestionsRoom::addQuestion() {
    // The new question goes after the chosen one, or to the end when none is chosen: with question
    // 3 chosen it becomes question 4.
    const int at = m_current >= 1 ? m_current + 1 : bank().questionCount() + 1;
    record(Kind::Insert, {Field::None, at}, 0, [at](TestBank& b) { return insertQuestion(b, at); });
}

void QuestionsRoom::removeQuestion() {
    const int q = m_current;
    if (q >= 1)
        record(Kind::Remove, {Field::None, q}, 0,
               [q](TestBank& b) { return orvanta::removeQuestion(b, q); });
}

void QuestionsRoom::moveQuestion(int step) {
    // The target is q plus step. A target outside the bank depends on orvanta::moveQuestion
    // refusing it, in which case record records nothing.
    const int q = m_current;
    if (q >= 1)
        record(Kind::Move, {Field::None, q}, q + step,
               [q, to = q + step](TestBank& b) { return orvanta::moveQuestion(b, q, to); });
}

void QuestionsRoom::applied(const BankChange& change, BankDocument::Step step) {
    // The chosen question follows the change: the inserted one, the one now at the removed place,
    // or the moved one at its new place. For an undo or redo of a field it is the question edited.
    const BankChange::Shift shift = change.shift(step == Step::Undo);
    int current = m_current;
    switch (shift.what) {
    case BankChange::Shift::Insert:
        current = shift.question;
        break;
    case BankChange::Shift::Remove:
        current = shift.question; // the one after it, or the last
        break;
    case BankChange::Shift::Move:
        current = shift.to;
        break;
    case BankChange::Shift::None:
        if (step != Step::Do && change.place.ofQuestion())
            current = change.place.question;
        break;
    }
    refreshFaults();
    // Clamping settles a removal at the end: removing question 5 of 5 leaves 5 chosen, which
    // becomes 4.
    setCurrentQuestion(current);
    // "Резултати" shows the texts as they are edited.
    m_session.setOpenBank(bank());
    emit bankChanged();
    // After an undo or redo of a field, revisited lets the views show the place that changed.
    if (step != Step::Do && shift.what == BankChange::Shift::None)
        emit revisited(change.place);
}

// ---- What the checker says ---------------------------------------------------------------

bool QuestionsRoom::decodes(const QString& path) {
    // A path of the store always names the same bytes, so one reading answers for good.
    auto it = m_decoded.constFind(path);
    // QHash insert returns the new entry's iterator, so the first reading of a path is cached and
    // later checks reuse it.
    if (it == m_decoded.constEnd())
        it = m_decoded.insert(path, m_decodes(path));
    return it.value();
}

void QuestionsRoom::refreshFaults() {
    // The whole bank is checked again after every change and reset, and the list gets the new
    // marks.
    m_faults = isOpen() ? bankFaults(bank(), [this](const QString& p) { return decodes(p); })
                        : BankFaults{};
    m_list.setFaults(m_faults);
}

int QuestionsRoom::blockingCount() const {
    return int(blockingFaults(m_faults).size());
}

QString QuestionsRoom::checkSummary() const {
    if (!isOpen())
        return QStringLiteral("Няма отворена банка.");
    if (m_faults.isEmpty())
        return QStringLiteral("Банката е наред: програма с нея може да се направи.");
    const int errors = blockingCount();
    // Remarks are the faults that do not block: 3 faults with 1 blocking give "Грешки: 1.
    // Забележки: 2."
    return QStringLiteral("Грешки: %1. Забележки: %2.").arg(errors).arg(m_faults.size() - errors) +
           (errors > 0 ? QStringLiteral(" Програма с банката не може да се направи, докато има "
                                        "грешки.")
                       : QString());
}

QString QuestionsRoom::summary() const {
    if (!isOpen())
        return QStringLiteral("Няма отворена банка. Отворете папката на банка или внесете въпроси "
                              "от GIFT или Moodle XML.");
    const TestBank& b = bank();
    // The folder's name only: its whole path is in the window's title and the tooltip.
    const QString where =
        !m_document.folder().isEmpty()
            ? QStringLiteral("в папка „%1“").arg(QFileInfo(m_document.folder()).fileName())
            : QStringLiteral("внесена от „%1“, още не е записана")
                  .arg(QFileInfo(m_document.source()).fileName());
    return QStringLiteral("„%1“ (%2): %3 по %4 отговора, %5")
        .arg(b.testTitle(), b.codeName(), countWords(b.questionCount(), "въпрос", "въпроса"))
        .arg(b.answerCount())
        .arg(where);
}

// ---- The answer marker style -------------------------------------------------------------

bool QuestionsRoom::markerStyleFromConfiguration() const {
    // True once "Настройки" has given the session a style; until then the room uses its own.
    return m_session.markerStyle().has_value();
}

qint16 QuestionsRoom::markerStyle() const {
    // The configuration's style wins; m_ownMarkerStyle is used only while the session has none.
    return m_session.markerStyle().value_or(m_ownMarkerStyle);
}

} // namespace orvanta
