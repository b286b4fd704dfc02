#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace rv {

// An action handed to a usage view by whoever shows it (the Dock button's toggle); running an
// action without work does nothing.
class DockUsageAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the owner of the view")
public:
    explicit DockUsageAction(std::function<void()> work, QObject *parent = nullptr)
        : QObject(parent)
        , m_work(std::move(work))
    {
    }

    Q_INVOKABLE void run()
    {
        if (m_work)
            m_work();
    }

private:
    std::function<void()> m_work;
};

} // namespace rv
