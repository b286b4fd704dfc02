#pragma once
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

namespace rv {

// Changes to the entries of one folder (not recursive), from inotify, delivered on the thread
// that owns the object.
class FolderEvents : public QObject
{
    Q_OBJECT
public:
    enum class Kind {
        Created,     // a new entry appeared under its name (it may still be written)
        MovedIn,     // an entry was moved or renamed into this name: it is complete
        WriteClosed, // a writer closed the file
        Removed,     // the entry was deleted or moved away
    };
    Q_ENUM(Kind)

    explicit FolderEvents(QObject *parent = nullptr);
    ~FolderEvents() override;

    // Starts watching `folder`, replacing an earlier watch. False when the folder cannot be watched.
    bool watch(const QString &folder);
    void stop();
    bool isWatching() const { return m_fd >= 0; }

Q_SIGNALS:
    void changed(const QString &name, rv::FolderEvents::Kind kind);

private:
    void readEvents();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace rv
