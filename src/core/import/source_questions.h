#pragma once
// Questions as a question file holds them, read but not yet fitted to the bank: the common
// ground of the GIFT and Moodle XML readers and the bank builder.

#include "import/import_text.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace orvanta::import {

// A picture embedded in a text, still encoded as the file carried it.
struct SourcePicture {
    QString name;      // file name, for messages
    QByteArray bytes;  // empty when the text only points to it
    int widthHint = 0; // the size the text shows it at, pixels; 0 when not given
    int heightHint = 0;
    QString problem; // why it cannot be taken (not embedded, not decodable base64)
};

struct SourceAnswer {
    QStringList rows;     // plain text
    double fraction = 0;  // share of the grade in percent; 100 marks the right answer
    QStringList feedback; // plain text
};

struct SourceQuestion {
    int ordinal = 0;    // 1.. among the questions of the file
    int line = 0;       // where it starts in the file
    QString name;       // the title the author gave it
    QString type;       // Moodle's type name: "multichoice", "truefalse", …
    bool single = true; // one answer is chosen (not several)
    QStringList text;   // plain text rows
    QVector<SourceAnswer> answers;
    QStringList generalFeedback;
    double weight = 1; // the question's grade
    bool weightGiven = false;
    QString weightText;                      // as written, when given
    QVector<SourcePicture> textPictures;     // in the question text, in order
    QVector<SourcePicture> feedbackPictures; // in the general feedback, in order
    QStringList leftOut;                     // parts of the question the bank has no place for
    // Moodle's feedback for a right, partly right and wrong answer, and its hints for further
    // tries: the bank has no place for them; they are reported once for the whole file.
    bool combinedFeedback = false;
    bool hints = false;
    QString problem; // why the question could not be read; empty when it was
};

// Where a reader hands what it reads as soon as it has read it, so that a file of any size is
// never held whole as questions.
class SourceSink {
public:
    virtual ~SourceSink() = default;
    virtual void question(SourceQuestion&& q) = 0;
    // A category of the file: not a question, but it may name the test.
    virtual void category(const QString& name, int line) = 0;
    // How far the reading is, in bytes (or characters) of the file; false stops it.
    virtual bool progress(qint64 done, qint64 total) = 0;
};

// What a reader says of the file as a whole.
struct SourceFile {
    QStringList notes;      // about the file as a whole (its encoding)
    QString stopped;        // where and why reading stopped before the end; empty when it did not
    bool cancelled = false; // the sink stopped it
};

// The picture an <img> of a text shows: a data: address carries it; @@PLUGINFILE@@/name
// names one of `files` (keyed by Moodle's path and file name, "/name"); any other address
// points outside the file and gives a picture with a problem.
SourcePicture pictureFor(const TextImage& image, const QHash<QString, QByteArray>& files);

} // namespace orvanta::import
