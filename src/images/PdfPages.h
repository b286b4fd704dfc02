#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

// Pages of PDF files drawn as pictures, for thumbnails and peeks, through the PDF module, loaded
// the first time a PDF is drawn. Any thread may call; a missing module draws nothing.
namespace rv::pdfPages {

// Whether the file at `path` is a PDF, by its name or, failing that, its first bytes.
bool isPdf(const QString &path);

// Hands the first `pageLimit` pages of the PDF at `path`, scaled to `pixels` by `mode`, to `page`
// in order until it returns false. False when the module is missing or the file is not a PDF it
// can read.
bool render(const QString &path, int pageLimit, const QSize &pixels, Qt::AspectRatioMode mode,
            const std::function<bool(const QImage &)> &page);

// The first page covering `pixels` (never larger than four times them); null when it cannot be drawn.
QImage firstPage(const QString &path, const QSize &pixels);

// Tests: the module is read from `path` from now on.
void useModule(const QString &path);

} // namespace rv::pdfPages
