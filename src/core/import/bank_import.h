#pragma once
// Makes a test bank from a question file (GIFT or Moodle XML): the questions the bank can hold
// are taken, everything else is reported with its question and the reason.

#include "bank/bank_writer.h"
#include "bank/picture_converter.h"
#include "bank/test_bank.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QVector>
#include <optional>

namespace orvanta {

enum class QuestionFileFormat { Gift, MoodleXml };

struct ImportOptions {
    QString code;   // the test code name; empty: made from the file name
    QString title;  // the test title; empty: the file's first category, else its file name
    QString author; // the author line; empty: one saying that no author is given
    // Replace characters that code page 1251 cannot write by the words and signs of
    // import::symbolTable(); without it a question holding one is left out.
    bool replaceSymbols = false;
    // Decodes and re-encodes pictures; without one, every picture is left out.
    const PictureConverter* pictures = nullptr;
};

// One line of the report. Every text names its question and says what happened.
struct ImportItem {
    int sourceQuestion = 0; // 1.. among the questions of the file; 0 for the file as a whole
    int line = 0;           // where that question starts in the file; 0 when not known
    int bankQuestion = 0;   // its number in the bank; 0 when it was not taken
    QString text;           // Bulgarian
};

struct ImportReport {
    QVector<ImportItem> taken;   // one per question of the bank, in bank order
    QVector<ImportItem> leftOut; // questions and parts of questions the bank does not hold
    QVector<ImportItem> changed; // what was changed to fit: replaced characters, pictures, weights
    // Some character that left a question out has an entry in the replacement table.
    bool replacementWouldHelp = false;
    QString refused; // why no bank was made; empty when one was
};

struct ImportResult {
    // Passes checkBank once written; its pictures' paths are the files writeBank gives them
    // (pictures/q01.jpg, …) and key `pictures`, which holds their bytes until then.
    TestBank bank;
    PictureBytes pictures;
    ImportReport report;
    bool ok() const { return report.refused.isEmpty(); }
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
