#include "images/ImageReader.h"

#include "images/HeifModule.h"
#include "images/PictureLimits.h"
#include "infra/FeatureModule.h"

#include <QFileInfo>
#include <QImageReader>
#include <limits>

namespace rv::imageReader {

namespace {

bool isHeif(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    return extension == QLatin1String("heic") || extension == QLatin1String("heif");
}

QImage readHeif(const QString &path)
{
    static FeatureModule module(FeatureModule::besideProgram(QLatin1String(heifModule::fileName)));
    const auto readFile = reinterpret_cast<decltype(&rv_heif_read)>(module.resolve(heifModule::readSymbol));
    QImage image;
    // Qt's limit, in megabytes; 0 lifts it.
    const int megabytes = QImageReader::allocationLimit();
    const qint64 limit = megabytes > 0 ? qint64(megabytes) * 1024 * 1024 : std::numeric_limits<qint64>::max();
    if (!readFile || !readFile(path, limit, image))
        return {};
    return image;
}

bool hasColourMap(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8;
}

// The picture as shown: a quarter turn swaps its sides.
QSize shownSize(const QImageReader &reader)
{
    const QSize stored = reader.size();
    return reader.autoTransform() && (reader.transformation() & QImageIOHandler::TransformationRotate90)
        ? stored.transposed()
        : stored;
}

QImage scaledDown(const QImage &image, const QSize &pixels, Qt::AspectRatioMode mode)
{
    if (image.isNull() || pixels.isEmpty())
        return image;
    const QSize wanted = image.size().scaled(pixels, mode);
    if (wanted.width() >= image.width())
        return image;
    // Scaling keeps a colour-mapped picture colour-mapped, its colours dithered into the few the
    // map holds: such a picture is scaled in full colour.
    const QImage source = hasColourMap(image.format())
        ? image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)
        : image;
    return source.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage read(const QString &path)
{
    if (isHeif(path))
        return readHeif(path);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!pictureLimits::fits(reader.size()))
        return {};
    return reader.read();
}

bool tooLarge(const QString &path)
{
    const QSize size = isHeif(path) ? QSize() : QImageReader(path).size();
    return size.isValid() && !pictureLimits::fits(size);
}

QImage readScaled(const QString &path, const QSize &pixels, Qt::AspectRatioMode mode)
{
    if (isHeif(path))
        return scaledDown(readHeif(path), pixels, mode);
    QImageReader reader(path);
    return readScaled(reader, pixels, mode);
}

QImage readScaled(QImageReader &reader, const QSize &pixels, Qt::AspectRatioMode mode)
{
    reader.setAutoTransform(true);
    // The reader's own scaling is the one that drops the colours of a colour map.
    if (hasColourMap(reader.imageFormat()))
        return scaledDown(reader.read(), pixels, mode);
    const QSize shown = shownSize(reader);
    if (shown.isValid() && !pixels.isEmpty()) {
        const QSize wanted = shown.scaled(pixels, mode);
        if (wanted.width() < shown.width())
            reader.setScaledSize(shown == reader.size() ? wanted : wanted.transposed());
    }
    return reader.read();
}

} // namespace rv::imageReader
