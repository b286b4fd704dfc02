#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <functional>

// The PDF module, the one part of the program that links Qt PDF (and PDFium inside it): the
// first thumbnail or peek of a PDF loads it.
namespace rv::pdfModule {

inline constexpr auto fileName = "rodudovirer-pdf.so";
inline constexpr auto renderSymbol = "rv_pdf_render";

} // namespace rv::pdfModule

// Renders the first `pageLimit` pages of the PDF at `path`, each scaled to `pixels` by `mode`,
// and hands each to `page` in order until it returns false. A page is never drawn larger than four
// times `pixels` on either side, whatever size it claims. False when the document cannot be read.
extern "C" Q_DECL_EXPORT bool rv_pdf_render(const QString &path, int pageLimit, const QSize &pixels,
                                            Qt::AspectRatioMode mode, const std::function<bool(const QImage &)> &page);
