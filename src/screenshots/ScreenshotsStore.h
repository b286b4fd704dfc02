#pragma once
#include <QObject>
#include <QString>
#include <optional>

namespace rv {

// The screenshots store, over its folder ("Screenshots" in the program folder unless a test names
// another). Finding screenshots and recognising their text belong to the screenshots feature.
class ScreenshotsStore : public QObject
{
    Q_OBJECT
public:
    explicit ScreenshotsStore(std::optional<QString> baseOverride = std::nullopt, QObject *parent = nullptr);

    QString folder() const { return m_folder; }

private:
    QString m_folder;
};

} // namespace rv
