#include "images/PdfModule.h"

#include <QPainter>
#include <QPdfDocument>
#include <cmath>

namespace {

// The pixels a page of `points` is drawn at; empty for a page of no size or an absurd one.
QSize renderSize(const QSizeF &points, const QSize &pixels, Qt::AspectRatioMode mode)
{
    if (!std::isfinite(points.width()) || !std::isfinite(points.height()) || points.width() <= 0 || points.height() <= 0)
        return {};
    QSizeF scaled = points.scaled(QSizeF(pixels), mode);
    // A sliver of a page covering the tile would be drawn miles long: it is fitted instead.
    if (scaled.width() > 4.0 * pixels.width() || scaled.height() > 4.0 * pixels.height())
        scaled = points.scaled(QSizeF(pixels), Qt::KeepAspectRatio);
    return QSize(std::max(1, int(std::lround(scaled.width()))), std::max(1, int(std::lround(scaled.height()))));
}

} // namespace

bool rv_pdf_render(const QString &path, int pageLimit, const QSize &pixels, Qt::AspectRatioMode mode,
                   const std::function<bool(const QImage &)> &page)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return false;
    const int pages = std::min(document.pageCount(), pageLimit);
    for (int index = 0; index < pages; ++index) {
        const QSize size = renderSize(document.pagePointSize(index), pixels, mode);
        const QImage drawn = size.isEmpty() ? QImage() : document.render(index, size);
        if (drawn.isNull())
            continue;
        // PDFium leaves what the page does not paint transparent: it is paper, and white.
        QImage paper(drawn.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter(&paper).drawImage(0, 0, drawn);
        if (!page(paper))
            break;
    }
    return true;
}
