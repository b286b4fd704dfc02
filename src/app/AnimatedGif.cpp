#include "app/AnimatedGif.h"

#include "app/GifModule.h"
#include "infra/FeatureModule.h"

#include <QFile>

namespace rv {

namespace {

FeatureModule &module()
{
    static FeatureModule instance(FeatureModule::besideProgram(QLatin1String(gifModule::fileName)));
    return instance;
}

template <typename Function>
Function *resolved(const char *symbol)
{
    return reinterpret_cast<Function *>(module().resolve(symbol));
}

} // namespace

std::unique_ptr<AnimatedGif> AnimatedGif::create(const QString &path, QSize size)
{
    const auto create = resolved<decltype(rv_gif_create)>(gifModule::createSymbol);
    void *handle = create ? create(QFile::encodeName(path).constData(), size.width(), size.height()) : nullptr;
    if (!handle)
        return nullptr;
    return std::unique_ptr<AnimatedGif>(new AnimatedGif(handle));
}

AnimatedGif::AnimatedGif(void *handle)
    : m_handle(handle)
{
}

AnimatedGif::~AnimatedGif()
{
    close();
}

bool AnimatedGif::addFrame(const QImage &frame, int delayHundredths)
{
    if (!m_handle || frame.isNull())
        return false;
    return resolved<decltype(rv_gif_add_frame)>(gifModule::addFrameSymbol)(m_handle, frame, delayHundredths);
}

bool AnimatedGif::close()
{
    if (!m_handle)
        return false;
    void *handle = std::exchange(m_handle, nullptr);
    return resolved<decltype(rv_gif_close)>(gifModule::closeSymbol)(handle);
}

} // namespace rv
