#include "ui/StandaloneWindowOwner.h"

#include "support/TempFolder.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QSGTexture>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

// How many textures made for the counted pictures are alive.
int liveTextures = 0;

class CountedTexture final : public QQuickTextureFactory
{
public:
    QSGTexture *createTexture(QQuickWindow *window) const override
    {
        QSGTexture *texture = window->createTextureFromImage(m_image);
        ++liveTextures;
        QObject::connect(texture, &QObject::destroyed, [] { --liveTextures; });
        return texture;
    }
    QSize textureSize() const override { return m_image.size(); }
    int textureByteCount() const override { return int(m_image.sizeInBytes()); }
    QImage image() const override { return m_image; }

private:
    QImage m_image = [] {
        QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::darkCyan);
        return image;
    }();
};

// Pictures whose textures are counted, as the screenshots' thumbnails are drawn (no cache).
class CountedPictures final : public QQuickImageProvider
{
public:
    CountedPictures()
        : QQuickImageProvider(QQmlImageProviderBase::Texture)
    {
    }
    QQuickTextureFactory *requestTexture(const QString &, QSize *size, const QSize &) override
    {
        auto *factory = new CountedTexture;
        if (size)
            *size = factory->textureSize();
        return factory;
    }
};

// A window of pictures in a list, whose items are deleted after the window itself, as the
// screenshots hub's cards are.
constexpr auto listOfPictures = R"(
import QtQuick
import RodudoVirer

StandaloneWindow {
    ListView {
        anchors.fill: parent
        model: 6
        delegate: Image {
            required property int index
            width: 40
            height: 20
            cache: false
            source: "image://counted/" + index
        }
    }
}
)";

// The textures of a closed window's pictures are freed with it, though the software scene graph
// shares them with the program's other windows and the island may not draw again for a long time.
TEST(StandaloneWindowOwnerTest, AClosedWindowFreesTheTexturesOfItsPictures)
{
    test::TempFolder folder;
    folder.write(QStringLiteral("Pictures.qml"), listOfPictures);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(QStringLiteral("counted"), new CountedPictures);
    StandaloneWindowOwner owner(engine, QUrl::fromLocalFile(folder.file(QStringLiteral("Pictures.qml"))),
                                {QSize(240, 200), QSize(240, 200)}, {}, nullptr);

    const QPointer<QQuickWindow> window = owner.show({});
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitFor([] { return liveTextures == 6; }));

    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window && liveTextures == 0; }))
        << (window ? "the window is still there" : "") << " textures alive: " << liveTextures;
}

} // namespace
