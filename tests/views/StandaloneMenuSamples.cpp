#include "ui/StandaloneMenus.h"
#include "ui/StandaloneWindowOwner.h"
#include "views/ViewSamples.h"

#include <QQmlEngine>

namespace rv::test {
namespace {

// A window's owner that builds nothing: the menus ask it only which entries can act.
StandaloneWindowOwner *menuOwner(QObject *owner)
{
    auto *engine = new QQmlEngine(owner);
    return new StandaloneWindowOwner(*engine, QUrl(), {QSize(640, 480), QSize(640, 480)}, {}, nullptr, owner);
}

const ViewSample standaloneMenuBar("StandaloneMenuBar", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("owner"), QVariant::fromValue(menuOwner(owner))}};
});

const ViewSample standaloneMenu("StandaloneMenu", [](QObject *owner) {
    return QVariantMap{{QStringLiteral("owner"), QVariant::fromValue(menuOwner(owner))}};
});

// "Copiar", with its key equivalent, as the edit menu shows it.
const ViewSample standaloneMenuLine("StandaloneMenuLine", [](QObject *) {
    const QVariantList edit = StandaloneMenus::build().at(1).toMap().value(QStringLiteral("entries")).toList();
    return QVariantMap{{QStringLiteral("entry"), edit.at(4)}};
});

} // namespace
} // namespace rv::test
