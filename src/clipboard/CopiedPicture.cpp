#include "clipboard/CopiedPicture.h"

#include "images/PictureLimits.h"
#include "images/PngBytes.h"

#include <QBuffer>
#include <QImageReader>

namespace rv::copiedPicture {

namespace {

const QString pngType = QStringLiteral("image/png");

bool decodable(const QString &format)
{
    static const QList<QByteArray> types = [] {
        QList<QByteArray> supported = QImageReader::supportedMimeTypes();
        // A drawing, not a picture: it has no pixels of its own to keep.
        supported.removeAll("image/svg+xml");
        return supported;
    }();
    return types.contains(format.toLatin1());
}

} // namespace

std::optional<QString> offeredFormat(const QStringList &formats)
{
    if (formats.contains(pngType))
        return pngType;
    for (const QString &format : formats) {
        if (format.startsWith(QLatin1String("image/")) && decodable(format))
            return format;
    }
    return std::nullopt;
}

QByteArray asPng(const QByteArray &encoded)
{
    if (encoded.startsWith("\x89PNG"))
        return encoded;
    QBuffer source;
    source.setData(encoded);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    reader.setAutoTransform(true);
    if (!pictureLimits::fits(reader.size()))
        return {};
    return pngBytes::encode(reader.read());
}

} // namespace rv::copiedPicture
