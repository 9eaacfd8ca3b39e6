#pragma once
// The room "Резултати" without its widgets, as ConfigForm is "Настройки": the runs read from a
// class's files, narrowed to one test, a class and a day; the figures and the words of the
// charts; the question chosen, with its text from a bank the desk knows and the bank checked
// against the results; the grade thresholds drawn; the lines that could not be read; and the
// names and files of the exports.

#include "analysis/grade_thresholds.h"
#include "analysis/results_reader.h"
#include "analysis/results_statistics.h"
#include "analysis/results_view.h"
#include "desk/bank_sources.h"

#include <QDate>
#include <QObject>
#include <QVariant>

namespace orvanta {

class DeskSession;

class ResultsRoom : public QObject {
    Q_OBJECT
public:
    // An entry of a choice list: what the list shows, and the value it stands for.
    struct Choice {
        QString label;
        QVariant value;
        bool operator==(const Choice&) const = default;
    };
    // A line that could not be read, as its table shows it.
    struct Problem {
        QString file; // named from the folder opened, which the teacher knows
        QString path; // the whole path
        QString line; // "—" when the fault is of the file as a whole
        QString message;
    };

    explicit ResultsRoom(DeskSession& session, QObject* parent = nullptr);

    // A reading of paths has ended with what it found. When it found no file, the view stays as
    // it was and what to tell the teacher is returned (nothing when the teacher stopped it
    // before its first file). Otherwise its runs are shown, the test shown before still chosen
    // when the runs have it.
    // The banks found beside the results (desk/bank_sources.h) are told to the session.
    QString takeReading(analysis::ResultsCollection found, const QStringList& paths,
                        const QList<SourcedBank>& banks = {});
    const analysis::ResultsCollection& collection() const { return m_collection; }
    const QStringList& paths() const { return m_paths; }
    // What the window's title names: the folder or file read, and how many more.
    QString readName() const;
    // What the note under the figures says after a reading: why less was read, or nothing.
    QString readingNote() const { return m_readingNote; }

    // The tests of the runs; the classes and days of the chosen test, "всички" first.
    QList<Choice> testChoices() const;
    QList<Choice> classChoices() const;
    QList<Choice> dateChoices() const;
    QString test() const { return m_test; }
    QString schoolClass() const { return m_class; }
    QDate date() const { return m_date; }
    // A class or a day the chosen test has no runs of is dropped from the narrowing.
    void chooseTest(const QString& test);
    void chooseClass(const QString& schoolClass); // empty: every class
    void chooseDate(const QDate& date);           // invalid: every day

    // The figures of the runs shown.
    const analysis::TestStatistics& statistics() const { return m_stats; }
    QString figuresText() const;
    // The thresholds drawn over the percentages: those of the configuration open in "Настройки"
    // when it is of the test shown, else of the test's .CFG beside its results (the one the
    // program read), with that file in *source; else what the runs tell (and *source empty).
    QList<analysis::GradeThreshold> thresholds(QString* source = nullptr) const;
    // Where the thresholds come from, in words.
    QString thresholdsText() const;
    // The percentages of the finished runs, and the two charts of them in words.
    QList<int> finishedPercents() const;
    QString histogramWords() const;
    QString gradeWords() const;

    // The question chosen in the question table: its bank number, 0 for none. After a new
    // narrowing the same question stays chosen when the runs still show it, else the first.
    void chooseQuestion(int q);
    int question() const { return m_question; }
    const analysis::QuestionStatistics* chosenQuestion() const;
    QString answerChartTitle() const;
    QString answerWords() const;
    // The chosen question as rich text: its figures, then its text and answers from the bank of
    // its test when the desk knows it, with a warning when the bank's right answer is not the
    // one of the results.
    QString questionHtml() const;
    // The questions of the test shown as its bank words them; empty while no bank of it is
    // known.
    analysis::QuestionTexts questionTexts() const;
    // The bank at path (a bank folder, its bank.json, a test program) is told to the session for
    // its texts. What to tell the teacher: whose texts it gives, or, as a problem, why it
    // cannot be used or that it is of another test.
    struct Said {
        QString text;
        bool problem = false;
    };
    Said takeBank(const QString& path);

    QList<Problem> problems() const;

    // An export's file name, from the test, class and day shown: "T-7а-2026-03-09.pdf".
    QString exportName(const QString& suffix) const;
    // The two CSV files of the runs shown, written into folder: their names, those of them the
    // folder already has, and the writing (why it failed, in Bulgarian; empty on success).
    QStringList csvFiles(const QString& folder) const;
    QStringList existingCsvFiles(const QString& folder) const;
    QString writeCsv(const QString& folder) const;

signals:
    // Other runs were read, or another test chosen: the lists to choose from changed.
    void choicesChanged();
    // The runs shown, their figures or the thresholds changed.
    void viewChanged();
    // The chosen question, or what is known of its text, changed.
    void questionChanged();

private:
    void refresh();

    DeskSession& m_session;
    analysis::ResultsCollection m_collection;
    QStringList m_paths;
    QString m_test;
    QString m_class;
    QDate m_date;
    analysis::TestStatistics m_stats;
    // The configuration found beside the results of the test shown.
    std::optional<analysis::ConfiguredGrades> m_besideGrades;
    int m_question = 0;
    QString m_readingNote;
};

} // namespace orvanta
