/*
 * Keeps one table from view name to factory, filled by ViewSample constructors during static
 * initialization and read by sampleProperties() when a test loads a view.
 */
#include "views/ViewSamples.h"

#include <QHash>

namespace rv::test {

namespace {

QHash<QString, SampleFactory> &registry()
{
    // Built on the first call, so samples in other source files can register whatever order their
    // statics are initialized in.
    static QHash<QString, SampleFactory> factories;
    return factories;
}

} // namespace

ViewSample::ViewSample(const char *viewName, SampleFactory factory)
{
    // A second sample under the same name replaces the first.
    registry().insert(QString::fromUtf8(viewName), std::move(factory));
}

QVariantMap sampleProperties(const QString &viewName, QObject *owner)
{
    const auto found = registry().constFind(viewName);
    return found == registry().cend() ? QVariantMap() : (*found)(owner);
}

} // namespace rv::test
