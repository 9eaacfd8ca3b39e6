#pragma once
// Makes a test bank from a question file (GIFT or Moodle XML): the questions the bank can hold
// are taken, everything else is reported with its question and the reason.

#include "bank/bank_writer.h"
#include "bank/picture_converter.h"
#include "bank/test_bank.h"

#include <QByteArray>
#include <QMap>
#include <QSize>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace orvanta {

enum class QuestionFileFormat { Gift, MoodleXml };

// How far an import is, in bytes of the file; returning false stops it. Called on the thread
// that imports.
using ImportProgress = std::function<bool(qint64 done, qint64 total)>;

struct ImportOptions {
    QString code;   // the test code name; empty: made from the file name
    QString title;  // the test title; empty: the file's first category, else its file name
    QString author; // the author line; empty: one saying that no author is given
    // Replace characters that code page 1251 cannot write by the words and signs of
    // import::symbolTable(); without it a question holding one is left out.
    bool replaceSymbols = false;
    // Decodes and re-encodes pictures; without one, every picture is left out.
    const PictureConverter* pictures = nullptr;
    ImportProgress progress;
};

// What a line of the report is about: the report counts its lines by kind.
enum class ImportKind {
    Taken,
    // Left out.
    NotAQuestion,   // a category
    OtherType,      // true/false, short answer, …
    SeveralChosen,  // several answers are chosen
    Unreadable,     // the question could not be read
    NoText,         // the question has no text
    AnswerCount,    // fewer than 2 or more than 6 answers
    EmptyAnswer,    // an answer without text
    NoRightAnswer,  // no answer at 100 %
    SeveralRight,   // more than one answer at 100 %
    Unwritable,     // a character code page 1251 cannot write
    OtherCount,     // not the answer count of the bank
    BeyondLimit,    // after the 70th question taken
    PictureLeftOut, // a picture the bank has no place for, or that cannot be used
    PartLeftOut,    // a part of a question the bank has no place for
    Stopped,        // the reading of the file stopped at a fault
    // Changed.
    Encoding,       // the file was read as Windows-1251
    Replaced,       // a character replaced by words
    PartialCredit,  // partial credit became a wrong answer
    Weight,         // a weight made a whole number
    PictureChanged, // a picture converted or made smaller
    CodeName,       // the code name given was changed
    OwnText,        // a character of the test's own texts replaced by "?"
    Placeholder,    // a placeholder of Moodle's ($course$, …) taken out of a text
};

// One line of the report. Every text names its question and says what happened.
struct ImportItem {
    int sourceQuestion = 0; // 1.. among the questions of the file; 0 for the file as a whole
    int line = 0;           // where that question starts in the file; 0 when not known
    int bankQuestion = 0;   // its number in the bank; 0 when it was not taken
    QString text;           // Bulgarian
    ImportKind kind = ImportKind::Taken;
};

// The lines of one part of the report, counted by kind. A file of a hundred thousand questions
// gives as many lines: only the first kKept of each kind are kept, in the order they came; the
// others are counted.
class ImportItems {
public:
    static constexpr int kKept = 30;

    void append(ImportItem item);
    // Lines of kind that are counted but not kept.
    void addUnkept(ImportKind kind, qsizetype count);
    // Whether a line of kind would be kept: one that would not need not be worded.
    bool keeps(ImportKind kind) const { return m_counts.value(kind) < kKept; }
    // Every line, kept or not.
    qsizetype total() const { return m_total; }
    qsizetype count(ImportKind kind) const { return m_counts.value(kind); }
    // The kinds that have lines, in the order of the enumeration.
    QList<ImportKind> kinds() const { return m_counts.keys(); }
    bool isEmpty() const { return m_total == 0; }
    // The lines kept.
    const QVector<ImportItem>& kept() const { return m_kept; }
    QVector<ImportItem>& kept() { return m_kept; }
    QVector<ImportItem>::const_iterator begin() const { return m_kept.begin(); }
    QVector<ImportItem>::const_iterator end() const { return m_kept.end(); }

private:
    QVector<ImportItem> m_kept;
    QMap<ImportKind, qsizetype> m_counts;
    qsizetype m_total = 0;
};

struct ImportReport {
    QVector<ImportItem> taken; // one per question of the bank, in bank order
    ImportItems leftOut;       // questions and parts of questions the bank does not hold
    ImportItems changed;       // what was changed to fit: replaced characters, pictures, weights
    // Some character that left a question out has an entry in the replacement table.
    bool replacementWouldHelp = false;
    QString refused; // why no bank was made; empty when one was
    // Why the bank is a draft, to be completed in "Въпроси": the file had fewer usable
    // questions than a test needs, and empty ones were added. Empty for a whole bank.
    QString draft;
};

struct ImportResult {
    // Passes checkBank once written; its pictures' paths are the files writeBank gives them
    // (pictures/q01.jpg, …) and key `pictures`, which holds their bytes until then.
    TestBank bank;
    PictureBytes pictures;
    ImportReport report;
    bool stopped = false; // the progress stopped it: nothing was made
    bool ok() const { return report.refused.isEmpty() && !stopped; }
};

// The format from the file name (.gift and .txt are GIFT, .xml Moodle XML) or, for any other
// name, from the content (an XML declaration or <quiz> at the start).
QuestionFileFormat questionFileFormat(const QString& fileName, const QByteArray& data);

// Whether the file at path holds questions to import, as the desk decides what a file is: .gift
// and .xml by their name; a .txt file only when GIFT's braces are in it, for results files are
// .TXT too.
bool isQuestionFile(const QString& path);

// `fileName` names the source in the bank's texts and gives the defaults of the code name and
// the title.
ImportResult importQuestions(const QByteArray& data, QuestionFileFormat format,
                             const QString& fileName, const ImportOptions& options);
// Reads the file and imports it; an unreadable file is refused.
ImportResult importQuestionFile(const QString& path, const ImportOptions& options);

// The largest picture the import keeps at its size, in pixels: twice the picture panel's inner
// size each way. The panel scrolls over a larger picture and a click shows it whole, but
// beyond this the panel shows too small a part of it.
QSize importPictureLimit();

// A picture converted for the bank, with the box it is shown in (15 twips per pixel, the
// frame of the panel around it). `shownAt` is the size its text shows it at (0 where not
// given); the picture is brought down to it, never enlarged.
struct PreparedPicture {
    QByteArray bytes;
    PictureBox box;
    QString change; // what was done to it, when anything was; Bulgarian
    QString error;  // why it cannot be used; Bulgarian
    bool ok() const { return error.isEmpty(); }
};
PreparedPicture preparePicture(const QByteArray& encoded, const QString& name, QSize shownAt,
                               const PictureConverter& converter);

} // namespace orvanta
