#include "screenshots/ScreenshotThumbnailProvider.h"

#include "ui/ImageProviderPath.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QRunnable>
#include <QThreadPool>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rv {

namespace {

const QString tileBox = QStringLiteral("tile");
const QString cardBox = QStringLiteral("card");

QThreadPool &decodePool()
{
    static QThreadPool *pool = [] {
        auto *pool = new QThreadPool;
        pool->setMaxThreadCount(2);
        // A decode still running as the program ends would reach the image and file-type
        // libraries after their own globals are gone: the application waits for it first.
        qAddPostRoutine([] {
            decodePool().clear();
            decodePool().waitForDone();
        });
        return pool;
    }();
    return *pool;
}

// Decodes on a worker; the answer reaches the response only while the engine still holds it.
class ThumbnailDecode final : public QObject, public QRunnable
{
    Q_OBJECT
public:
    ThumbnailDecode(QString path, ScreenshotThumbnail::Box box, double pixelRatio)
        : m_path(std::move(path))
        , m_box(box)
        , m_pixelRatio(pixelRatio)
    {
    }

    void run() override
    {
        const QImage image = ScreenshotThumbnail::decode(m_path, m_box, m_pixelRatio);
#if defined(__GLIBC__)
        // The full-size picture just freed is large enough that the allocator keeps it for the
        // next one, in this thread's heap, for as long as the program runs.
        malloc_trim(0);
#endif
        Q_EMIT decoded(image);
    }

Q_SIGNALS:
    void decoded(const QImage &image);

private:
    QString m_path;
    ScreenshotThumbnail::Box m_box;
    double m_pixelRatio;
};

class ThumbnailResponse final : public QQuickImageResponse
{
public:
    ThumbnailResponse(const QString &path, ScreenshotThumbnail::Box box, double pixelRatio)
    {
        auto *decode = new ThumbnailDecode(path, box, pixelRatio);
        connect(decode, &ThumbnailDecode::decoded, this, [this](const QImage &image) {
            m_image = image;
            Q_EMIT finished();
        });
        decodePool().start(decode);
    }

    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

private:
    QImage m_image;
};

} // namespace

ScreenshotThumbnailProvider::ScreenshotThumbnailProvider(double pixelRatio)
    : m_pixelRatio(pixelRatio)
{
}

void ScreenshotThumbnailProvider::install(QQmlEngine *engine)
{
    // The finest screen's: a picture moved to it stays sharp.
    if (engine && !engine->imageProvider(QLatin1String(id)))
        engine->addImageProvider(QLatin1String(id), new ScreenshotThumbnailProvider(qGuiApp->devicePixelRatio()));
}

QString ScreenshotThumbnailProvider::source(const QString &path, ScreenshotThumbnail::Box box)
{
    return QStringLiteral("image://%1/%2/%3")
        .arg(QLatin1String(id), box == ScreenshotThumbnail::Box::Tile ? tileBox : cardBox, ImageProviderPath::encode(path));
}

QQuickImageResponse *ScreenshotThumbnailProvider::requestImageResponse(const QString &imageId, const QSize &)
{
    const qsizetype slash = imageId.indexOf(QLatin1Char('/'));
    const QString box = imageId.left(slash);
    const QString path = ImageProviderPath::decode(imageId.mid(slash + 1));
    return new ThumbnailResponse(path, box == cardBox ? ScreenshotThumbnail::Box::Card : ScreenshotThumbnail::Box::Tile,
                                 m_pixelRatio);
}

} // namespace rv

#include "ScreenshotThumbnailProvider.moc"
