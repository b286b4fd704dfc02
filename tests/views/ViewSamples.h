#pragma once
#include <QObject>
#include <QVariantMap>

namespace rv::test {

// The initial properties each view of the module is loaded with in the view tests: sample view
// models and records, parented to `owner` so that they outlive the view.
QVariantMap sampleProperties(const QString &viewName, QObject *owner);

} // namespace rv::test
