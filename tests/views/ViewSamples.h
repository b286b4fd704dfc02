#pragma once
#include <QObject>
#include <QVariantMap>
#include <functional>

namespace rv::test {

// The initial properties a view of the module is loaded with in the view tests: sample view
// models and records, parented to `owner` so that they outlive the view. Each feature registers
// the samples of its views in a file of its own (tests/views/*Samples.cpp):
//   static const ViewSample portsSection("PortsSection", [](QObject *owner) { ... });
using SampleFactory = std::function<QVariantMap(QObject *owner)>;

struct ViewSample
{
    ViewSample(const char *viewName, SampleFactory factory);
};

// The registered samples of `viewName`, or no properties.
QVariantMap sampleProperties(const QString &viewName, QObject *owner);

} // namespace rv::test
