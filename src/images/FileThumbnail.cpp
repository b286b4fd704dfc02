#include "images/FileThumbnail.h"

#include "images/PdfPages.h"
#include "ui/CoverImage.h"

#include <QImageReader>

namespace rv::FileThumbnail {

namespace {

bool hasColourMap(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8;
}

// Scaling keeps a colour-mapped picture colour-mapped, its colours dithered into the few the map
// holds (a one-bit map comes out black and white): such a picture is scaled in full colour.
QImage coveringInFullColour(const QImage &mapped, const QSize &pixels)
{
    if (mapped.isNull())
        return mapped;
    return CoverImage::scaledToCover(
        mapped.convertToFormat(mapped.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32),
        pixels);
}

} // namespace

QImage decode(const QString &path, const QSize &pixels)
{
    if (pdfPages::isPdf(path))
        return pdfPages::firstPage(path, pixels);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Read whole: the reader's own scaling is the one that drops the colours.
    if (hasColourMap(reader.imageFormat()))
        return coveringInFullColour(reader.read(), pixels);
    const QSize full = reader.size();
    if (full.isValid()) {
        const QSize covering = full.scaled(pixels, Qt::KeepAspectRatioByExpanding);
        if (covering.width() < full.width())
            reader.setScaledSize(covering);
    }
    return reader.read();
}

} // namespace rv::FileThumbnail
