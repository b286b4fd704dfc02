#pragma once
#include "images/PngBytes.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtEndian>

namespace rv::test {

// The checksum of a PNG chunk (CRC-32 of its name and data), so that a made-up header is one
// that PNG readers accept.
inline quint32 pngChunkChecksum(const QByteArray &nameAndData)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : nameAndData) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The fields of a PNG's header chunk; the defaults make an 8-bit colour picture.
struct PngHeaderFields
{
    quint32 width = 1;
    quint32 height = 1;
    quint8 depth = 8;
    quint8 colourType = 2;
    quint8 compression = 0;
    quint8 filter = 0;
    quint8 interlace = 0;
    quint32 length = 13;
    QByteArray name = "IHDR";
};

// The PNG signature and a header chunk with these fields and its checksum.
inline QByteArray pngHeader(const PngHeaderFields &fields)
{
    QByteArray data(13, '\0');
    qToBigEndian(fields.width, data.data());
    qToBigEndian(fields.height, data.data() + 4);
    data[8] = char(fields.depth);
    data[9] = char(fields.colourType);
    data[10] = char(fields.compression);
    data[11] = char(fields.filter);
    data[12] = char(fields.interlace);
    QByteArray chunk(4, '\0');
    qToBigEndian(fields.length, chunk.data());
    chunk += fields.name + data;
    QByteArray checksum(4, '\0');
    qToBigEndian(pngChunkChecksum(fields.name + data), checksum.data());
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk + checksum;
}

// A 1 × 1 PNG whose header claims `size` instead: readers learn that size from it, and nothing
// of it decodes.
inline QByteArray pngClaiming(const QSize &size)
{
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::white);
    const QByteArray real = pngBytes::encode(dot);
    return pngHeader({quint32(size.width()), quint32(size.height())}) + real.mid(33);
}

// A picture of `size` in one colour with a red band across its top tenth: large ones stay quick
// to make, encode and read.
inline QImage bandedPicture(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 200));
    for (int y = 0; y < size.height() / 10; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        std::fill(line, line + size.width(), qRgb(220, 20, 20));
    }
    return picture;
}

inline QByteArray bandedPng(const QSize &size)
{
    return pngBytes::encode(bandedPicture(size));
}

// `png` with a chunk of this test's own after its header, which PNG readers pass over and no
// encoder writes: the bytes come out the same only where nobody decoded and encoded them again.
inline QByteArray withPrivateChunk(const QByteArray &png)
{
    const QByteArray nameAndData = QByteArrayLiteral("ruSt") + "copied as it was";
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(nameAndData.size() - 4), chunk.data());
    QByteArray checksum(4, '\0');
    qToBigEndian(pngChunkChecksum(nameAndData), checksum.data());
    return png.left(33) + chunk + nameAndData + checksum + png.mid(33);
}

} // namespace rv::test
