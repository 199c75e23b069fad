#pragma once

#include "core/RecordingJson.h"
#include "library/Store.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <initializer_list>
#include <memory>

// A Store on a temporary library, on a fake clock and, unless asked for, without a ticker.
struct StoreHarness {
    TestLibrary library;
    FakeClock clock{100};
    std::unique_ptr<Store> store;

    explicit StoreHarness(bool startTicker = false)
        : store(std::make_unique<Store>(library.path(), startTicker, clock.function())) {}

    // Stores `scripts` as the library file, then loads it; the first one is selected.
    void loadWith(const QList<Recording>& scripts) {
        library.writeBytes(RecordingJson::encodeList(scripts));
        awaitVoid(store->load());
    }
    // Moves the clock to `seconds` and lets the Store tick once.
    void at(double seconds) {
        clock.set(seconds);
        store->tick();
    }

    // Puts a regular file where the library's folder should be, so that every write fails (even as root).
    void blockWrites() const {
        const QString folder = QFileInfo(library.path()).absolutePath();
        QDir(folder).removeRecursively();
        QFile blocker(folder);
        if (!blocker.open(QIODevice::WriteOnly))
            qFatal("could not block the library folder");
    }
};

// A script whose sections last the given seconds.
inline Recording scriptOf(std::initializer_list<qint64> seconds) {
    Recording recording = makeRecording(int(seconds.size()));
    qsizetype i = 0;
    for (const qint64 length : seconds)
        recording.cues[i++].seconds = length;
    return recording;
}
