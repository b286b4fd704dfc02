#pragma once
#include "screenshots/ScreenshotThumbnail.h"

#include <QQuickAsyncImageProvider>

class QQmlEngine;

namespace rv {

// Hands the screenshots' tiles and cards their pictures, decoded at the screen's pixels per point
// on the provider's own two threads, which give the memory of each decode back to the system (a
// full-size picture is decoded before it is scaled, and a freed buffer would otherwise stay with
// the thread's heap). An image's id is its box and the file's percent-encoded path; the views
// load it with `cache: false`, so nothing is kept once a tile goes.
class ScreenshotThumbnailProvider final : public QQuickAsyncImageProvider
{
public:
    static constexpr auto id = "screenshot-thumbnail";

    // The provider joins an engine the first time one of its views is built there.
    static void install(QQmlEngine *engine);
    static QString source(const QString &path, ScreenshotThumbnail::Box box);

    QQuickImageResponse *requestImageResponse(const QString &imageId, const QSize &requestedSize) override;

private:
    explicit ScreenshotThumbnailProvider(double pixelRatio);

    // Read on the interface thread as the provider joins: requests come on the engine's loader.
    double m_pixelRatio;
};

} // namespace rv
