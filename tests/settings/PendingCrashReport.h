#pragma once
#include "diagnostics/CrashReporter.h"
#include "infra/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rv::test {

// Leaves a crash file as a crashed previous run would and takes it up as at launch: the
// process then holds a pending report. False when the file cannot be written.
inline bool takeUpCrashOfThePreviousRun(const QByteArray &record)
{
    const QString crashFile = CrashReporter::crashPath(paths::programFolder());
    QDir().mkpath(QFileInfo(crashFile).absolutePath());
    QFile crash(crashFile);
    if (!crash.open(QIODevice::WriteOnly) || crash.write(record) != record.size())
        return false;
    crash.close();
    CrashReporter::consumePending();
    return CrashReporter::pending().has_value();
}

} // namespace rv::test
