/*
 * Runs analysis::readResults on a thread pool through QtConcurrent and reports through a
 * QFutureWatcher that this object owns. Each start creates a Run holding the watcher, the paths
 * and a shared stop flag, and m_current points to the run under way. The worker reads the flag in
 * its progress callback and returns false once it is set. drop abandons a run without a signal,
 * while the finished handler frees the run and emits finished with what was found.
 */
#include "results_reading.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <memory>

namespace orvanta {

using analysis::ResultsCollection;
using Watcher = QFutureWatcher<ResultsCollection>;

// One reading: its watcher (a child of the reading object) and the flag that stops it, which
// the worker shares, for the worker may outlive the watcher.
struct ResultsReading::Run {
    Watcher* watcher = nullptr;
    // The worker lambda shares this flag, so it stays alive after drop deletes the Run.
    std::shared_ptr<std::atomic_bool> stop = std::make_shared<std::atomic_bool>(false);
    QStringList paths;
};

ResultsReading::~ResultsReading() {
    drop();
}

void ResultsReading::drop() {
    if (!m_current)
        return;
    m_current->stop->store(true);
    // Disconnecting first keeps the abandoned watcher from emitting progress or finished to this
    // object, so its result is discarded.
    m_current->watcher->disconnect(this);
    // The lambdas that captured run are disconnected above, so deleting the Run now is not seen by
    // them; the watcher itself goes later.
    m_current->watcher->deleteLater();
    delete m_current;
    m_current = nullptr;
}

void ResultsReading::start(const QStringList& paths) {
    drop();
    auto* run = new Run;
    run->paths = paths;
    run->watcher = new Watcher(this);
    m_current = run;
    connect(run->watcher, &Watcher::progressValueChanged, this,
            [this, run](int done) { emit progress(done, run->watcher->progressMaximum()); });
    connect(run->watcher, &Watcher::finished, this, [this, run] {
        // A future that produced no result gives an empty collection.
        const ResultsCollection found =
            run->watcher->future().resultCount() > 0 ? run->watcher->result() : ResultsCollection{};
        const QStringList read = run->paths;
        // m_current is cleared before the signal, so isRunning is already false for receivers, and
        // a start from them drops nothing.
        m_current = nullptr;
        run->watcher->deleteLater();
        delete run;
        emit finished(found, read);
    });
    run->watcher->setFuture(
        QtConcurrent::run([paths, stop = run->stop](QPromise<ResultsCollection>& promise) {
            promise.addResult(analysis::readResults(paths, [&](int done, int total) {
                promise.setProgressRange(0, total);
                promise.setProgressValue(done);
                // Returning false tells readResults to stop.
                return !stop->load();
            }));
        }));
}

void ResultsReading::stop() {
    if (m_current)
        m_current->stop->store(true);
}

} // namespace orvanta
