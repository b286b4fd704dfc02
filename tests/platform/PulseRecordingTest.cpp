#include "platform/PulseRecording.h"

#include <gtest/gtest.h>

using namespace rv;
using pulseRecording::SourceOutput;

namespace {

constexpr quint32 microphone = 1;
constexpr quint32 monitor = 2;

SourceOutput stream(const QString &id, const QString &binary, quint32 source = microphone)
{
    SourceOutput output;
    output.source = source;
    output.applicationID = id;
    output.processBinary = binary;
    output.resampleMethod = QStringLiteral("speex-float-1");
    return output;
}

struct StreamCase
{
    const char *name;
    SourceOutput output;
    bool recording;
    friend void PrintTo(const StreamCase &c, std::ostream *os) { *os << c.name; }
};

class RecordingStream : public ::testing::TestWithParam<StreamCase>
{
};

TEST_P(RecordingStream, CountsOnlyLiveStreamsThatAreNotLevelMetersOrMonitors)
{
    const StreamCase &c = GetParam();
    EXPECT_EQ(pulseRecording::isRecording(c.output, {monitor}), c.recording);
    EXPECT_EQ(pulseRecording::sourceInUse(c.output.source, true, {c.output}, {monitor}), c.recording);
}

SourceOutput corked()
{
    SourceOutput output = stream(QString(), QStringLiteral("zoom"));
    output.corked = true;
    return output;
}

SourceOutput peakDetector()
{
    SourceOutput output = stream(QString(), QStringLiteral("plasmashell"));
    output.resampleMethod = QStringLiteral("peaks");
    return output;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordingStream,
    ::testing::Values(StreamCase{"meetingApp", stream(QString(), QStringLiteral("zoom")), true},
                      StreamCase{"paused", corked(), false},
                      StreamCase{"peakDetector", peakDetector(), false},
                      StreamCase{"volumeControlByID", stream(QStringLiteral("org.PulseAudio.pavucontrol"), QString()), false},
                      StreamCase{"volumeApplet", stream(QString(), QStringLiteral("pasystray")), false},
                      StreamCase{"monitorSource", stream(QString(), QStringLiteral("obs"), monitor), false}),
    [](const ::testing::TestParamInfo<StreamCase> &info) { return std::string(info.param.name); });

TEST(PulseRecording, ASourceIsInUseOnlyWhileRunningWithARecordingStream)
{
    const QList<SourceOutput> outputs{peakDetector(), stream(QString(), QStringLiteral("zoom"), 5)};
    EXPECT_FALSE(pulseRecording::sourceInUse(microphone, true, outputs, {}));
    EXPECT_TRUE(pulseRecording::sourceInUse(5, true, outputs, {}));
    EXPECT_FALSE(pulseRecording::sourceInUse(5, false, outputs, {}));
    EXPECT_FALSE(pulseRecording::sourceInUse(5, true, outputs, {5}));
}

TEST(PulseRecording, IdentifiersPreferTheApplicationIDAndDropEmptyOrOverlongOnes)
{
    const QList<SourceOutput> outputs{stream(QStringLiteral("org.gnome.SoundRecorder"), QStringLiteral("gjs")),
                                      stream(QString(), QStringLiteral("zoom")),
                                      stream(QString(), QString()),
                                      stream(QString(256, QLatin1Char('x')), QString()),
                                      peakDetector(),
                                      stream(QString(), QStringLiteral("zoom"))};
    EXPECT_EQ(pulseRecording::recordingIDs(outputs, {}),
              (QStringList{QStringLiteral("org.gnome.SoundRecorder"), QStringLiteral("zoom"), QStringLiteral("zoom")}));
}

} // namespace
