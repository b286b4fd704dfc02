#pragma once
#include <QObject>

class QSocketNotifier;

namespace rv::platform {

// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit of the event loop, so that the program's
// shutdown (and the last pending note edit) runs when the session ends or the user stops it.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

Q_SIGNALS:
    void quitRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace rv::platform
