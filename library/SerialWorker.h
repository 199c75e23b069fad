#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThread>
#include <memory>

// A dedicated thread that runs submitted work one job at a time, in the order submitted. Callers get a
// future; nothing blocks on the thread (a queued QtConcurrent job can be run by a waiting caller instead).
class SerialWorker {
public:
    explicit SerialWorker(const QString& name);
    // Finishes every job submitted before, then stops the thread.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    template <typename T, typename Work>
    QFuture<T> submit(Work work) {
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        QMetaObject::invokeMethod(
            m_context.get(),
            [promise, work = std::move(work)] {
                promise->addResult(work());
                promise->finish();
            },
            Qt::QueuedConnection);
        return future;
    }

private:
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_context; // lives on m_thread; queued work is posted to it
};
