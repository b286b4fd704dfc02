#pragma once
#include <QObject>
#include <QStringList>

namespace rv {

// The live list of the user's screenshots that the screenshots store follows while it is held.
// Runs on the main thread.
class ScreenshotQuery : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts following; the first list comes with `gathered`. False when nothing can be followed.
    virtual bool start() = 0;
    virtual void stop() = 0;
    // Absolute paths, newest first.
    virtual QStringList results() const = 0;

Q_SIGNALS:
    // The first list after start().
    void gathered();
    // A later change of the list.
    void updated();
};

} // namespace rv
