#pragma once

#include <QMap>
#include <QMetaProperty>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <memory>
#include <vector>

// Counts the change signals of every notifying property of an object.
class NotifyLog {
public:
    explicit NotifyLog(const QObject* object) {
        const QMetaObject* meta = object->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                m_spies.push_back({QString::fromLatin1(property.name()),
                                   std::make_unique<QSignalSpy>(object, property.notifySignal())});
        }
    }

    // How often each property signalled since the last call; silent properties are left out.
    QMap<QString, int> take() {
        QMap<QString, int> counts;
        for (const auto& [name, spy] : m_spies) {
            if (!spy->isEmpty())
                counts.insert(name, int(spy->count()));
            spy->clear();
        }
        return counts;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};
