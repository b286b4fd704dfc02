#pragma once
#include "notch/IslandModel.h"

#include <QtQml/qqml.h>

namespace rv {

// Makes the island model known to the views.
struct IslandModelForeign
{
    Q_GADGET
    QML_FOREIGN(rv::IslandModel)
    QML_NAMED_ELEMENT(IslandModel)
    QML_UNCREATABLE("The island model is made once by the notch controller")
};

} // namespace rv
