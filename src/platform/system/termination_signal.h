// SIGTERM turned into a Qt signal on the event loop's thread, so a screen
// saver that its host stops ends like a window that was closed.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignal : public QObject {
    Q_OBJECT
public:
    // Only one may exist at a time; it owns the process's SIGTERM handler
    // for as long as it lives.
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

signals:
    void Received();

private:
    QSocketNotifier* m_notifier = nullptr;
};
