#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace rv {

class Workspace;

// What the desktop lets the program use, as the introduction shows it: the camera, the calendars,
// typing into other applications, and starting at login. Linux shows no prompt for any of these,
// so a request only reads the state again (the calendars' request first makes the program's
// calendar folder and shows it), and never opens a camera: reading the state wakes no device.
class Permissions
{
public:
    // Absent: the desktop has no such device at all (a computer without a camera), so there is
    // nothing to allow.
    enum class State { Granted, Denied, NotRequested, Absent };
    enum class Kind { Camera, Calendars, Accessibility };

    virtual ~Permissions() = default;

    // Read now, without asking the user anything.
    virtual State state(Kind kind) const = 0;
    // `done` runs once with the state read again, on a later turn of the main loop, unless
    // `context` is gone by then.
    virtual void request(Kind kind, QObject *context, std::function<void(State)> done) = 0;
    // Shows where the user changes a refusal; nothing where the program has no such place.
    virtual void openSettings(Kind kind) = 0;
    virtual bool loginEnabled() const = 0;
    // Registers the program at login when it is not, else unregisters it; the outcome is read
    // back with loginEnabled().
    virtual void toggleLogin() = 0;

    // Where the desktop keeps each of them.
    struct Desktop
    {
        // Where the video devices are listed (cameraNodes::captureNodes) and where their nodes are.
        QString videoClassFolder = QStringLiteral("/sys/class/video4linux");
        QString udevData = QStringLiteral("/run/udev/data");
        QString devFolder = QStringLiteral("/dev");
        // access(2) on a path: 0 when allowed, else the error number.
        std::function<int(const QString &path, int mode)> access = &Permissions::systemAccess;
        // The program's own calendar folder (made on request) and the other one it reads.
        QString calendarFolder;
        QString otherCalendarFolder;
        // Shows the calendar folder.
        Workspace *workspace = nullptr;
        // Whether the display takes synthetic input.
        std::function<bool()> trusted;
        std::function<bool()> loginEnabled;
        std::function<void()> toggleLogin;
    };
    static std::unique_ptr<Permissions> onDesktop(Desktop desktop);

    static int systemAccess(const QString &path, int mode);
};

} // namespace rv
