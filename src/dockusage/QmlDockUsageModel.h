#pragma once
#include "dockusage/DockUsageModel.h"

#include <QtQml/qqml.h>

namespace rv {

// Makes the usage model known to the views.
struct DockUsageModelForeign
{
    Q_GADGET
    QML_FOREIGN(rv::DockUsageModel)
    QML_NAMED_ELEMENT(DockUsageModel)
    QML_UNCREATABLE("The usage model is made once by the program")
};

} // namespace rv
