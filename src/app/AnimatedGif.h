#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

namespace rv {

// An endlessly looping GIF file written frame by frame through the giflib module, which the
// first file loads.
class AnimatedGif
{
public:
    // None when the module is missing or the file cannot be created.
    static std::unique_ptr<AnimatedGif> create(const QString &path, QSize size);
    ~AnimatedGif();
    AnimatedGif(const AnimatedGif &) = delete;
    AnimatedGif &operator=(const AnimatedGif &) = delete;

    bool addFrame(const QImage &frame, int delayHundredths);
    // Ends the file; false when it could not be completed. Nothing more can be added.
    bool close();

private:
    explicit AnimatedGif(void *handle);

    void *m_handle;
};

} // namespace rv
