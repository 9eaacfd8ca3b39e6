#pragma once
// Work done in a worker thread, with progress and a way to stop, so that the desk's window
// stays alive while a school's thousand results files or a question file of many megabytes
// are read. The work gets only values: it may outlive the tab that started it.

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <functional>
#include <memory>

namespace orvanta {

class BackgroundWork : public QObject {
    Q_OBJECT
public:
    // Told by the work how far it is; false when it is to stop at once.
    using Progress = std::function<bool(int done, int total)>;

    using QObject::QObject;
    ~BackgroundWork() override { drop(); }

    // Starts work; work still under way is dropped, and what it finds with it. done gets the
    // result on the window's thread, also when the work was stopped.
    template <class T>
    void start(std::function<T(const Progress&)> work, std::function<void(T)> done) {
        drop();
        auto* watcher = new QFutureWatcher<T>(this);
        auto stop = std::make_shared<std::atomic_bool>(false);
        m_current = watcher;
        m_stop = stop;
        connect(watcher, &QFutureWatcherBase::progressValueChanged, this,
                [this, watcher](int value) { emit progress(value, watcher->progressMaximum()); });
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, done] {
            T result = watcher->future().resultCount() > 0 ? watcher->result() : T{};
            m_current = nullptr;
            m_stop.reset();
            watcher->deleteLater();
            done(std::move(result));
        });
        watcher->setFuture(QtConcurrent::run([work = std::move(work), stop](QPromise<T>& promise) {
            promise.addResult(work([&promise, &stop](int value, int total) {
                promise.setProgressRange(0, total);
                promise.setProgressValue(value);
                return !stop->load();
            }));
        }));
    }
    // The work under way ends at its next step; done gets what it has.
    void stop() {
        if (m_stop)
            m_stop->store(true);
    }
    // The work under way is dropped: done is never called.
    void drop() {
        if (!m_current)
            return;
        m_stop->store(true);
        m_current->disconnect(this);
        m_current->deleteLater();
        m_current = nullptr;
        m_stop.reset();
    }
    bool isRunning() const { return m_current != nullptr; }

signals:
    void progress(int done, int total);

private:
    QFutureWatcherBase* m_current = nullptr;
    std::shared_ptr<std::atomic_bool> m_stop;
};

} // namespace orvanta
