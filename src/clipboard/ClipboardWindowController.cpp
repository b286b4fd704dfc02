#include "clipboard/ClipboardWindowController.h"

#include "clipboard/ClipboardWindowModel.h"

#include <QQmlEngine>

namespace rv {

ClipboardWindowController::ClipboardWindowController(QQmlEngine &engine, Services services,
                                                     StandaloneWindowOwner::AppActions actions,
                                                     std::function<QScreen *()> screen, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_owner(engine, QUrl(QStringLiteral("qrc:/RodudoVirer/clipboard/ClipboardWindow.qml")), {size, minimumSize},
              std::move(actions), std::move(screen))
{
}

void ClipboardWindowController::show(ClipboardStore &store)
{
    QPointer<ClipboardWindowModel> built;
    QQuickWindow *window = m_owner.show([&] {
        built = new ClipboardWindowModel(store, m_services.scheduler, m_services.pasteboard, m_services.workspace);
        QQmlEngine::setObjectOwnership(built, QQmlEngine::CppOwnership);
        return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(built.data())}};
    });
    // The model lives as long as its window.
    if (built && window)
        built->setParent(window);
    else
        delete built.data();
}

ClipboardWindowModel *ClipboardWindowController::model() const
{
    return m_owner.window() ? m_owner.window()->findChild<ClipboardWindowModel *>(QString(), Qt::FindDirectChildrenOnly)
                            : nullptr;
}

} // namespace rv
