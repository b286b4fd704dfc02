#pragma once
#include "notch/IslandRig.h"
#include "pelda/PeldaSectionModel.h"
#include "views/ShownItems.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace rv::test {

// The Pelda tab as the island holds it: inside the island's rectangle, the bound of its menus,
// alone in a window.
class PeldaTabRig
{
protected:
    PeldaTabRig() { engine.addImportPath(QStringLiteral("qrc:/")); }

    // Builds the tab in an island `height` tall and waits for its tiles.
    void show(int height = 420)
    {
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQuick
import RodudoVirer
PopupArea {
    id: island
    required property IslandModel model
    width: 540
    sideInset: 10
    PeldaSection {
        objectName: "tab"
        anchors.fill: parent
        host: island.model.peldaHost
    }
}
)",
                          QUrl());
        view.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&rig.model)},
                                                   {QStringLiteral("height"), height}})));
        ASSERT_TRUE(view) << component.errorString().toStdString();
        window.resize(540, height);
        view->setParentItem(window.contentItem());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(view.get(), "PeldaItemCell").isEmpty(); }));
    }

    PeldaSectionModel *section() const
    {
        QQuickItem *tab = view->findChild<QQuickItem *>(QStringLiteral("tab"));
        return tab ? tab->property("section").value<PeldaSectionModel *>() : nullptr;
    }

    // The menu lines on screen, waiting for `count` of them and for the menus to be laid out: a
    // submenu takes its place beside its line only once its lines have their sizes.
    QList<QQuickItem *> linesShown(qsizetype count)
    {
        QList<QQuickItem *> lines;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            lines = shown(window.contentItem(), "IslandMenuItem");
            return lines.size() == count;
        })) << lines.size();
        EXPECT_TRUE(QQuickTest::qWaitForPolish(&window));
        return lines;
    }

    static QQuickItem *lineLabelled(const QList<QQuickItem *> &lines, const QString &label)
    {
        for (QQuickItem *line : lines) {
            if (labelOf(*line) == label)
                return line;
        }
        return nullptr;
    }

    // Keeps a new file `name` in the stack `stack`.
    void keepInStack(const QString &name, const QString &stack)
    {
        const QString source = rig.folder.file(name);
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
        file.close();
        const std::optional<PeldaItem> item = rig.pelda.add(source);
        ASSERT_TRUE(item);
        rig.pelda.setStack(*item, stack);
    }

    std::optional<PeldaItem> kept(const QString &name) const
    {
        for (const PeldaItem &item : rig.pelda.items()) {
            if (item.fileName == name)
                return item;
        }
        return std::nullopt;
    }

    IslandRig rig;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

} // namespace rv::test
