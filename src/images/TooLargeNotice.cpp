#include "images/TooLargeNotice.h"

#include "images/ImageReader.h"
#include "infra/ContextTask.h"
#include "l10n/L10n.h"

namespace rv::tooLargeNotice {

QString text()
{
    return L10n::t(QStringLiteral("Imagem grande demais"));
}

void tellIfTooLarge(const QString &path, QObject *context, std::function<void(const QString &)> tell)
{
    runForContext<bool>(*QThreadPool::globalInstance(), [path] { return imageReader::tooLarge(path); }, context,
                        [tell = std::move(tell)](bool tooLarge) {
                            if (tooLarge)
                                tell(text());
                        });
}

} // namespace rv::tooLargeNotice
