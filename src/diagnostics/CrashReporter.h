#pragma once
#include <QString>
#include <optional>

namespace rv {

// The crash file of the running program and the report a previous run left in it.
class CrashReporter
{
public:
    // "<program folder>/Diagnostics/last-crash.txt"
    static QString crashPath(const QString &programFolder);

    explicit CrashReporter(QString programFolder);

    // Reads the previous run's report when the file is not empty, keeps it and deletes the file.
    void consumePending();
    const std::optional<QString> &pending() const { return m_pending; }

    // Opens the crash file for this run (created, emptied, mode 0600) and keeps its descriptor for
    // the crash handlers. False when it cannot be opened: crash capture then stays off.
    bool openForThisRun();
    int descriptor() const { return m_descriptor; }

    ~CrashReporter();
    CrashReporter(const CrashReporter &) = delete;
    CrashReporter &operator=(const CrashReporter &) = delete;

private:
    QString m_path;
    std::optional<QString> m_pending;
    int m_descriptor = -1;
};

} // namespace rv
