// rodudovirer-nowplaying: the program's reader of the desktop's now-playing information (MPRIS on
// the session bus). "stream [--debounce=MS]" writes one JSON line per change; "send 2|4|5 [PLAYER]"
// and "seek SECONDS [PLAYER]" control the player that the stream reported, and exit.
#include "nowplaying/MprisCommands.h"
#include "nowplaying/MprisWatcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

void writeLine(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

int usage()
{
    std::fputs("usage: rodudovirer-nowplaying stream [--debounce=MS] | send 2|4|5 [PLAYER]"
               " | seek SECONDS [PLAYER]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // The helper lives only as long as the program that started it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() == 1)
        return 1;

    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return usage();

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return 1;

    if (arguments[0] != QLatin1String("stream")) {
        const int status = rv::nowplaying::runCommand(bus, arguments);
        return status == 2 ? usage() : status;
    }

    int debounceMs = 150;
    for (const QString &option : arguments.mid(1)) {
        bool valid = false;
        if (option.startsWith(QLatin1String("--debounce=")))
            debounceMs = option.mid(11).toInt(&valid);
        if (!valid || debounceMs < 0)
            return usage();
    }
    rv::nowplaying::MprisWatcher watcher(bus, debounceMs, writeLine);
    if (!watcher.start())
        return 1;
    return app.exec();
}
