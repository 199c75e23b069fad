#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <memory>
#include <type_traits>

// The one way to continue on a QObject's thread once background work is done: hands the work's result to
// `apply` from the event loop of `context`'s thread (never inside the call that asked for the work, even
// when it is already done by then), never once `context` is gone, and gives a future that finishes once
// `apply` has run, with what it returned. Work that ended without a result (abandoned or cancelled) hands
// nothing over: `apply` does not run, and the future given back is cancelled too.
template <typename T, typename Apply>
auto resumeOn(QObject* context, const QFuture<T>& work, Apply apply) {
    using Applied = std::invoke_result_t<Apply, T>;
    auto promise = std::make_shared<QPromise<Applied>>();
    promise->start();
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, promise, apply]() mutable {
        watcher->deleteLater();
        if (watcher->future().resultCount() == 0) {
            promise->future().cancel();
            promise->finish();
            return;
        }
        if constexpr (std::is_void_v<Applied>)
            apply(watcher->result());
        else
            promise->addResult(apply(watcher->result()));
        promise->finish();
    });
    watcher->setFuture(work);
    return promise->future();
}
