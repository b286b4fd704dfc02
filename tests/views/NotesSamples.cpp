#include "notes/OwnerPasswordPrompt.h"
#include "views/ViewSamples.h"

#include <QFuture>

namespace rv::test {
namespace {

const ViewSample ownerPasswordDialog("OwnerPasswordDialog", [](QObject *owner) {
    auto *prompt = new OwnerPasswordPrompt(QStringLiteral("Desbloquear a nota"), QStringLiteral("ana"),
                                           [](const QString &, QByteArray) { return QtFuture::makeReadyFuture(false); },
                                           owner);
    return QVariantMap{{QStringLiteral("prompt"), QVariant::fromValue(prompt)}};
});

} // namespace
} // namespace rv::test
