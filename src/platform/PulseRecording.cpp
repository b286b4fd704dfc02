#include "platform/PulseRecording.h"

namespace rv::pulseRecording {

namespace {

constexpr qsizetype longestID = 255;

// Volume controls and level applets whose input streams only draw meters.
const QSet<QString> &levelMeterClients()
{
    static const QSet<QString> clients{
        QStringLiteral("pavucontrol"),         QStringLiteral("pavucontrol-qt"),
        QStringLiteral("org.PulseAudio.pavucontrol"), QStringLiteral("pasystray"),
        QStringLiteral("kmix"),                QStringLiteral("org.kde.kmix"),
        QStringLiteral("mate-volume-control"), QStringLiteral("mate-volume-control-status-icon"),
        QStringLiteral("xfce4-pulseaudio-plugin"), QStringLiteral("gnome-control-center"),
        QStringLiteral("org.gnome.Settings"),
    };
    return clients;
}

} // namespace

bool isLevelMeter(const SourceOutput &output)
{
    return output.resampleMethod == QLatin1String("peaks") || levelMeterClients().contains(output.applicationID)
           || levelMeterClients().contains(output.processBinary);
}

bool isRecording(const SourceOutput &output, const QSet<quint32> &monitorSources)
{
    return !output.corked && !monitorSources.contains(output.source) && !isLevelMeter(output);
}

bool sourceInUse(quint32 source, bool sourceRunning, const QList<SourceOutput> &outputs,
                 const QSet<quint32> &monitorSources)
{
    if (!sourceRunning || monitorSources.contains(source))
        return false;
    return std::any_of(outputs.cbegin(), outputs.cend(), [&](const SourceOutput &output) {
        return output.source == source && isRecording(output, monitorSources);
    });
}

QStringList recordingIDs(const QList<SourceOutput> &outputs, const QSet<quint32> &monitorSources)
{
    QStringList ids;
    for (const SourceOutput &output : outputs) {
        if (!isRecording(output, monitorSources))
            continue;
        const QString id = output.applicationID.isEmpty() ? output.processBinary : output.applicationID;
        if (!id.isEmpty() && id.size() <= longestID)
            ids.append(id);
    }
    return ids;
}

} // namespace rv::pulseRecording
