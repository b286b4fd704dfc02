#include "images/FileThumbnail.h"

#include "images/PdfPages.h"

#include <QImageReader>

namespace rv::FileThumbnail {

QImage decode(const QString &path, const QSize &pixels)
{
    if (pdfPages::isPdf(path))
        return pdfPages::firstPage(path, pixels);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid()) {
        const QSize covering = full.scaled(pixels, Qt::KeepAspectRatioByExpanding);
        if (covering.width() < full.width())
            reader.setScaledSize(covering);
    }
    return reader.read();
}

} // namespace rv::FileThumbnail
