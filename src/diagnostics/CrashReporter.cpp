#include "diagnostics/CrashReporter.h"

#include "automation/AutomationStore.h"
#include "infra/AppPaths.h"
#include "infra/PrivateFiles.h"
#include "infra/TextLength.h"
#include "infra/UserDefaults.h"
#include "infra/ValueConversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QSysInfo>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace rv {

namespace {

// What the handlers read. The descriptor is set once, before any handler is installed, and never
// closed: a crash during exit would otherwise write into whichever file reused the number.
int crashLogDescriptor = -1;
constexpr char crashSignalMarker[] = "\n== Tesmar Pelda terminou inesperadamente (sinal) ==\n";
constexpr char uncaughtExceptionMarker[] = "\n== Tesmar Pelda: exceção não capturada ==\n";
constexpr int callstackSlots = 128;
void *crashCallstack[callstackSlots];
// A stack overflow leaves no room on the main thread's own stack for the signal handler.
alignas(16) char alternateSignalStack[64 * 1024];

constexpr int handledSignals[] = {SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS, SIGTRAP};

std::optional<QString> &pendingReport()
{
    static std::optional<QString> report;
    return report;
}

void handleCrashSignal(int signal)
{
    if (crashLogDescriptor >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(crashLogDescriptor, crashSignalMarker, sizeof crashSignalMarker - 1);
        const int frames = ::backtrace(crashCallstack, callstackSlots);
        ::backtrace_symbols_fd(crashCallstack, frames, crashLogDescriptor);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The exception's type as the source names it, and its message when it is a std::exception.
void describeCurrentException(std::string &text)
{
    const std::type_info *type = abi::__cxa_current_exception_type();
    int status = 0;
    char *demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    text += status == 0 && demangled ? demangled : type->name();
    std::free(demangled);
    text += ": ";
    try {
        throw;
    } catch (const std::exception &exception) {
        text += exception.what();
    } catch (...) {
    }
    text += '\n';
}

[[noreturn]] void handleUncaughtException()
{
    if (crashLogDescriptor >= 0 && std::current_exception()) {
        std::string text = uncaughtExceptionMarker;
        describeCurrentException(text);
        const int frames = ::backtrace(crashCallstack, callstackSlots);
        if (char **symbols = ::backtrace_symbols(crashCallstack, frames)) {
            for (int i = 0; i < frames; ++i) {
                text += symbols[i];
                text += '\n';
            }
            std::free(symbols);
        }
        [[maybe_unused]] const ssize_t written = ::write(crashLogDescriptor, text.data(), text.size());
    }
    // The signal handler appends its own record as the process ends.
    std::abort();
}

void installSignalHandlers()
{
    stack_t stack{};
    stack.ss_sp = alternateSignalStack;
    stack.ss_size = sizeof alternateSignalStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_handler = handleCrashSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : handledSignals)
        ::sigaction(signal, &action, nullptr);
}

// `login` wherever it is a word of its own, not inside a longer name or word.
QRegularExpression loginWord(const QString &login)
{
    return QRegularExpression(QStringLiteral("(?<![\\p{L}\\p{N}])") + QRegularExpression::escape(login)
                                  + QStringLiteral("(?![\\p{L}\\p{N}])"),
                              QRegularExpression::UseUnicodePropertiesOption);
}

} // namespace

CrashReportOwner CrashReportOwner::thisProcess()
{
    const QString version = QCoreApplication::applicationVersion();
    const passwd *entry = ::getpwuid(::getuid());
    return {version.isEmpty() ? QStringLiteral("dev") : version, QSysInfo::prettyProductName(), QDir::homePath(),
            entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : QString()};
}

namespace CrashReporter {

QString crashPath(const QString &programFolder)
{
    return programFolder + QStringLiteral("/Diagnostics/last-crash.txt");
}

std::optional<QString> report(const QByteArray &crashFile, const CrashReportOwner &owner)
{
    if (crashFile.isEmpty())
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(crashFile);
    if (utf8.hasError())
        return std::nullopt;
    QString result = QStringLiteral("Tesmar Pelda ") + owner.version + QStringLiteral(" · ") + owner.system
        + QLatin1Char('\n') + text;
    if (!owner.home.isEmpty())
        result.replace(owner.home, QStringLiteral("~"));
    if (!owner.login.isEmpty())
        result.replace(loginWord(owner.login), QStringLiteral("[user]"));
    return result;
}

const std::optional<QString> &pending()
{
    return pendingReport();
}

void discardPending()
{
    pendingReport().reset();
}

void consumePending()
{
    const QString path = crashPath(paths::programFolder());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        pendingReport().reset();
        return;
    }
    pendingReport() = report(file.readAll(), CrashReportOwner::thisProcess());
    file.close();
    if (pendingReport())
        QFile::remove(path);
}

void install()
{
    if (crashLogDescriptor >= 0)
        return;
    if (!conversion::toBool(UserDefaults::standard().value(QLatin1String(AutomationStore::captureCrashesKey)))
             .value_or(true))
        return;
    // glibc loads its unwinder on the first call, which a signal handler must not be the one to do.
    ::backtrace(crashCallstack, 1);
    const QString path = crashPath(paths::programFolder());
    PrivateFiles::makeFolder(QFileInfo(path).absolutePath());
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return;
    crashLogDescriptor = descriptor;
    std::set_terminate(handleUncaughtException);
    installSignalHandlers();
}

void runAtLaunch()
{
    consumePending();
    if (qEnvironmentVariableIsSet("TESMAR_PELDA_DEBUG") && pending()) {
        std::fprintf(stderr, "[crash] relatório pendente: %lld chars\n",
                     static_cast<long long>(userPerceivedLength(*pending())));
    }
    install();
    if (qEnvironmentVariableIsSet("TESMAR_PELDA_CRASHTEST"))
        std::raise(SIGSEGV);
}

} // namespace CrashReporter

} // namespace rv
