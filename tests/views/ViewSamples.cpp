#include "views/ViewSamples.h"

namespace rv::test {

QVariantMap sampleProperties(const QString &viewName, QObject *owner)
{
    Q_UNUSED(viewName)
    Q_UNUSED(owner)
    return {};
}

} // namespace rv::test
