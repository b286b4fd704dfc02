#include "images/PngBytes.h"

#include "images/PictureLimits.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

namespace rv::pngBytes {

namespace {

constexpr char signature[] = "\x89PNG\r\n\x1a\n";
constexpr int signatureSize = 8;
// The header chunk: its length (4 bytes), its name (4), its 13 bytes of data and their checksum (4).
constexpr int headerDataSize = 13;
constexpr int headerEnd = signatureSize + 4 + 4 + headerDataSize + 4;
// Widths and heights are 31-bit numbers.
constexpr quint32 largestSide = 0x7fffffff;

quint32 bigEndianAt(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

bool depthGoesWithColourType(quint8 depth, quint8 colourType)
{
    switch (colourType) {
    case 0: // grey
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: // palette
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: // colour
    case 4: // grey with alpha
    case 6: // colour with alpha
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

} // namespace

std::optional<QSize> dimensions(const QByteArray &bytes)
{
    if (bytes.size() < headerEnd || !bytes.startsWith(QByteArrayView(signature, signatureSize)))
        return std::nullopt;
    if (bigEndianAt(bytes, signatureSize) != headerDataSize || bytes.mid(signatureSize + 4, 4) != "IHDR")
        return std::nullopt;
    const int data = signatureSize + 8;
    const quint32 width = bigEndianAt(bytes, data);
    const quint32 height = bigEndianAt(bytes, data + 4);
    const auto depth = quint8(bytes.at(data + 8));
    const auto colourType = quint8(bytes.at(data + 9));
    const auto compression = quint8(bytes.at(data + 10));
    const auto filter = quint8(bytes.at(data + 11));
    const auto interlace = quint8(bytes.at(data + 12));
    if (width == 0 || height == 0 || width > largestSide || height > largestSide)
        return std::nullopt;
    if (!depthGoesWithColourType(depth, colourType) || compression != 0 || filter != 0 || interlace > 1)
        return std::nullopt;
    return QSize(int(width), int(height));
}

bool acceptable(const QByteArray &bytes)
{
    const std::optional<QSize> size = dimensions(bytes);
    return size && pictureLimits::fits(*size);
}

QByteArray encode(const QImage &image)
{
    if (image.isNull() || !pictureLimits::fits(image.size()))
        return {};
    QByteArray png;
    QBuffer target(&png);
    target.open(QIODevice::WriteOnly);
    return QImageWriter(&target, "png").write(image) ? png : QByteArray();
}

} // namespace rv::pngBytes
