#include "images/PdfPages.h"

#include "images/PdfModule.h"
#include "infra/FeatureModule.h"

#include <QMimeDatabase>
#include <memory>
#include <mutex>

namespace rv::pdfPages {

namespace {

std::mutex moduleLock;

std::shared_ptr<FeatureModule> &moduleSlot()
{
    static std::shared_ptr<FeatureModule> module;
    return module;
}

std::shared_ptr<FeatureModule> module()
{
    const std::lock_guard<std::mutex> lock(moduleLock);
    std::shared_ptr<FeatureModule> &slot = moduleSlot();
    if (!slot)
        slot = std::make_shared<FeatureModule>(FeatureModule::besideProgram(QLatin1String(pdfModule::fileName)));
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
    const auto draw = reinterpret_cast<decltype(&rv_pdf_render)>(module()->resolve(pdfModule::renderSymbol));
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
    const std::lock_guard<std::mutex> lock(moduleLock);
    moduleSlot() = std::make_shared<FeatureModule>(path);
}

} // namespace rv::pdfPages
