#pragma once
// Results files read in a worker thread, with progress and a way to stop: a school's thousand
// files are read while the desk's window stays alive.

#include "analysis/results_reader.h"

#include <QObject>
#include <QStringList>

namespace orvanta {

class ResultsReading : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ResultsReading() override;

    // Starts reading paths; a reading still under way is dropped, and what it finds with it.
    void start(const QStringList& paths);
    // The reading under way ends at its next file: what was read so far is reported.
    void stop();
    bool isRunning() const { return m_current != nullptr; }

signals:
    void progress(int done, int total);
    // A reading ended, finished or stopped.
    void finished(const analysis::ResultsCollection& found, const QStringList& paths);

private:
    struct Run;
    void drop();

    Run* m_current = nullptr;
};

} // namespace orvanta
