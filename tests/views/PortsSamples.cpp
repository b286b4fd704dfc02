#include "ports/PortsSectionModel.h"
#include "views/ViewSamples.h"

namespace rv::test {
namespace {

PortsModel *previewPorts(QObject *owner)
{
    auto *ports = new PortsModel(Scheduler::system(), PortsModel::systemPlatform(), owner);
    ports->loadPreview();
    return ports;
}

const ViewSample portsSection("PortsSection", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("ports"), QVariant::fromValue(previewPorts(owner))}};
});

const ViewSample portRow("PortRow", [](QObject *owner) {
    auto *section = new PortsSectionModel(owner);
    section->setPorts(previewPorts(owner));
    return QVariantMap{{QStringLiteral("row"), section->rows().constFirst()},
                       {QStringLiteral("section"), QVariant::fromValue(section)}};
});

} // namespace
} // namespace rv::test
