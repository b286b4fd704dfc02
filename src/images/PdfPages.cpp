#include "images/PdfPages.h"

#include "images/PdfModule.h"
#include "infra/FeatureModuleSlot.h"

#include <QMimeDatabase>

namespace rv::pdfPages {

namespace {

FeatureModuleSlot &module()
{
    static FeatureModuleSlot slot(pdfModule::fileName);
    return slot;
}

} // namespace

bool isPdf(const QString &path)
{
    return QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("application/pdf"));
}

bool render(const QString &path, int pageLimit, const QSize &pixels, Qt::AspectRatioMode mode,
            const std::function<bool(const QImage &)> &page)
{
    const auto draw = reinterpret_cast<decltype(&rv_pdf_render)>(module().resolve(pdfModule::renderSymbol));
    return draw && draw(path, pageLimit, pixels, mode, page);
}

QImage firstPage(const QString &path, const QSize &pixels)
{
    QImage first;
    render(path, 1, pixels, Qt::KeepAspectRatioByExpanding, [&first](const QImage &page) {
        first = page;
        return false;
    });
    return first;
}

void useModule(const QString &path)
{
    module().use(path);
}

} // namespace rv::pdfPages
