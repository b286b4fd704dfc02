#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace rv::pulseRecording {

// What the call watcher needs of one PulseAudio recording stream (source output).
struct SourceOutput
{
    quint32 source = 0;      // index of the source it records from
    bool corked = false;     // paused
    QString resampleMethod;  // "peaks" for streams opened with PA_STREAM_PEAK_DETECT
    QString applicationID;   // property "application.id"
    QString processBinary;   // property "application.process.binary"
};

// A stream that only watches the input level (volume controls, peak detectors), which is no
// use of the microphone.
bool isLevelMeter(const SourceOutput &output);

// An uncorked stream that is not a level meter and does not record from a monitor source.
bool isRecording(const SourceOutput &output, const QSet<quint32> &monitorSources);

// Some process records from `source`: it is RUNNING, no monitor, and has a recording stream.
bool sourceInUse(quint32 source, bool sourceRunning, const QList<SourceOutput> &outputs,
                 const QSet<quint32> &monitorSources);

// The identifiers of the recording streams: application id, else the executable's name. Empty
// and over-long identifiers (clients may send anything) are left out.
QStringList recordingIDs(const QList<SourceOutput> &outputs, const QSet<quint32> &monitorSources);

} // namespace rv::pulseRecording
