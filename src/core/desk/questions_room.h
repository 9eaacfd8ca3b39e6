#pragma once
// The room "Въпроси" without its widgets, as ConfigForm is "Настройки": the bank being edited
// (opened from its folder or made from a question file), the question chosen, every edit made
// as a BankChange and handed to the recorder (the desk's undo stack), the checker's faults and
// whether a program can be made of the bank, the texts of the list and the summary, the
// pictures taken in, saving and making the student's program.

#include "bank/bank_document.h"
#include "bank/bank_edit.h"
#include "bank/bank_faults.h"
#include "desk/question_list_model.h"
#include "import/bank_import.h"

#include <QHash>
#include <QObject>
#include <QTemporaryDir>
#include <functional>

namespace orvanta {

class DeskSession;

class QuestionsRoom : public QObject {
    Q_OBJECT
public:
    // What the teacher does with the question chosen.
    enum class QuestionAction { Add, Remove, MoveUp, MoveDown };
    using Recorder = std::function<void(BankChange)>;

    // decodes: whether a picture decodes; converter: pictures made fit for the bank. Both need
    // the display library, which the caller brings.
    QuestionsRoom(DeskSession& session, PictureDecodes decodes, const PictureConverter& converter,
                  QObject* parent = nullptr);

    // Where every edit goes: the desk's undo stack, which applies it. Without one, the document
    // applies it at once.
    void setRecorder(Recorder recorder) { m_recorder = std::move(recorder); }

    const BankDocument& document() const { return m_document; }
    // The document, for the undo stack's commands, which apply the changes recorded.
    BankDocument& document() { return m_document; }
    const TestBank& bank() const { return m_document.bank(); }
    bool isOpen() const { return m_document.isOpen(); }
    QuestionListModel* questionList() { return &m_list; }

    // ---- Opening, importing, saving ------------------------------------------------------
    // The bank of a folder; why it cannot be read, in Bulgarian, or nothing.
    QString open(const QString& folder);
    // The questions of a GIFT or Moodle XML file, read and made into a bank, not yet taken;
    // with progress, that is told how far the reading is (in kilobytes) and may stop it. It
    // touches no room: the desk runs it in a worker thread.
    static ImportResult readQuestions(const QString& path, bool replaceSymbols,
                                      const PictureConverter& converter,
                                      const std::function<bool(int done, int total)>& progress);
    // The report of an import as the tab shows it, and for one that made no bank, why not.
    QString importReport(const ImportResult& result, const QString& path) const;
    QString importRefusal(const ImportResult& result, const QString& path) const;
    // The bank an import made becomes the document; the report with what became of it.
    QString adopt(const ImportResult& result, const QString& path);
    // Why the teacher should think twice before saving; empty when there is nothing to say.
    QString saveWarning() const;
    // Writes the bank folder; why it failed, in Bulgarian, or nothing.
    QString save(const QString& folder);
    // What the window's title names: the folder, or where an unsaved import came from.
    QString documentName() const;

    // ---- The student's program -----------------------------------------------------------
    // Why no program can be made of the bank with studentProgram; empty when one can.
    QString packRefusal(const QString& studentProgram) const;
    // The program's file name, from the code name.
    QString programFileName() const;
    // Writes out: the student's program carrying the saved bank. Why it was not written, in
    // Bulgarian; empty on success.
    QString pack(const QString& studentProgram, const QString& out) const;
    // What the teacher is told once it is written.
    QString packedText(const QString& out) const;

    // ---- The question chosen -------------------------------------------------------------
    int currentQuestion() const { return m_current; }
    void setCurrentQuestion(int q);
    bool can(QuestionAction action) const;
    // The tooltip of the action's button, which says why it cannot be done when it cannot.
    QString tip(QuestionAction action) const;
    // The question the teacher is asked before the chosen question is removed.
    QString removalQuestion() const;

    // ---- Edits, each recorded as one change ----------------------------------------------
    void setText(const BankPlace& place, const QString& text);
    void setCorrectAnswer(int q, int answer);
    // The question the teacher is asked when fewer answers per question would delete answers
    // with text; empty when none would go.
    QString answerCountQuestion(int answers) const;
    void setAnswerCount(int answers);
    // A picture from a file, made fit for the bank and kept in the store, becomes the picture
    // of kind of question q (0: the title picture). Why not, in Bulgarian; empty when it did.
    QString takePicture(PictureKind kind, int q, const QString& path);
    void removePicture(PictureKind kind, int q);
    // A new question after the one chosen, or at the end; the chosen one taken out; moved one
    // place up (−1) or down (1). Each becomes the question chosen.
    void addQuestion();
    void removeQuestion();
    void moveQuestion(int step);
    // What was done to a picture when it was taken in, by its path in the store.
    QString pictureNote(const QString& path) const { return m_pictureNotes.value(path); }

    // ---- What the checker says -----------------------------------------------------------
    const BankFaults& faults() const { return m_faults; }
    int blockingCount() const;
    QString checkSummary() const;
    // The summary over the list: the test, its questions and where it is.
    QString summary() const;

    // ---- The answer marker style of the preview ------------------------------------------
    // The configuration's in "Настройки" once there is one, else the room's own choice.
    qint16 markerStyle() const;
    bool markerStyleFromConfiguration() const;
    void setOwnMarkerStyle(qint16 style) { m_ownMarkerStyle = style; }

signals:
    void currentChanged(int q);
    // The bank changed (an edit made, taken back or made again, another bank): its faults are
    // found again before this is sent.
    void bankChanged();
    // An edit was taken back or made again at place: the teacher is shown it.
    void revisited(const BankPlace& place);
    void markerStyleChanged();

private:
    // Makes the change apply() makes of a copy of the bank, and records it; false when apply
    // refuses or changes nothing.
    bool record(BankChange::Kind kind, const BankPlace& place, int to,
                const std::function<bool(TestBank&)>& apply);
    void applied(const BankChange& change, BankDocument::Step step);
    void refreshFaults();
    bool decodes(const QString& path);

    DeskSession& m_session;
    PictureDecodes m_decodes;
    const PictureConverter& m_converter;
    QTemporaryDir m_workFolder;
    PictureStore m_store;
    BankDocument m_document;
    QuestionListModel m_list;
    Recorder m_recorder;
    BankFaults m_faults;
    QHash<QString, bool> m_decoded; // by picture path: a path of the store names one content
    QHash<QString, QString> m_pictureNotes;
    int m_current = 0;
    qint16 m_ownMarkerStyle = 0;
};

} // namespace orvanta
