#include "library/SerialWorker.h"

SerialWorker::SerialWorker(const QString& name)
    : m_thread(std::make_unique<QThread>()), m_context(std::make_unique<QObject>()) {
    m_thread->setObjectName(name);
    m_context->moveToThread(m_thread.get());
    m_thread->start();
}

SerialWorker::~SerialWorker() {
    // Quitting from inside the queue lets every job asked for before this point finish first.
    QMetaObject::invokeMethod(
        m_context.get(), [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    m_thread->wait();
}
