#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

// Calls `done` with the future's result from the event loop of `context`'s thread once the work finishes:
// never inside the call that started it, even when the work is already done by then, and never once
// `context` is gone.
template <typename T, typename Done>
void whenFinished(QFuture<T> future, QObject* context, Done done) {
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(std::move(future));
}
