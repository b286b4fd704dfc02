#pragma once
#include "l10n/L10n.h"
#include "notch/IslandRig.h"
#include "support/ShownTexts.h"
#include "ui/Theme.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace rv::test {

// Visible items of that name in the item tree (views made by repeaters are items, not QObject
// children).
inline int visibleCount(QQuickItem &root, const QString &objectName)
{
    int count = 0;
    for (QQuickItem *item : root.childItems()) {
        if (item->isVisible())
            count += (item->objectName() == objectName ? 1 : 0) + visibleCount(*item, objectName);
    }
    return count;
}

// The first visible item that `matches`, or none.
inline QQuickItem *visibleItem(QQuickItem &root, const std::function<bool(const QQuickItem &)> &matches)
{
    for (QQuickItem *item : root.childItems()) {
        if (!item->isVisible())
            continue;
        if (matches(*item))
            return item;
        if (QQuickItem *found = visibleItem(*item, matches))
            return found;
    }
    return nullptr;
}

inline QQuickItem *findItem(QQuickItem &root, const QString &objectName)
{
    for (QQuickItem *child : root.childItems()) {
        if (child->objectName() == objectName)
            return child;
        if (QQuickItem *found = findItem(*child, objectName))
            return found;
    }
    return nullptr;
}

inline auto named(const QString &objectName)
{
    return [objectName](const QQuickItem &item) { return item.objectName() == objectName; };
}

inline auto symbol(const QString &name)
{
    return [name](const QQuickItem &item) {
        return qstrcmp(item.metaObject()->className(), "rv::SymbolIcon") == 0 && item.property("name") == name;
    };
}

// An item made from that view file of the module.
inline auto madeFrom(const char *view)
{
    return [view](const QQuickItem &item) { return QByteArray(item.metaObject()->className()).startsWith(view); };
}

// The visible items under `root` made from the given type (a view file's name or a C++ class), in
// tree order.
inline QList<QQuickItem *> shown(QQuickItem *root, const char *typeName)
{
    QList<QQuickItem *> found;
    for (QQuickItem *item : root->childItems()) {
        if (!item->isVisible())
            continue;
        if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String(typeName)))
            found.append(item);
        found.append(shown(item, typeName));
    }
    return found;
}

// The name assistive technologies read for `item` (its Accessible.name).
inline QString accessibleName(const QQuickItem &item)
{
    for (QObject *attached : item.children()) {
        if (attached->inherits("QQuickAccessibleAttached"))
            return attached->property("name").toString();
    }
    return {};
}

// A time drawn with steady digits: every digit in a cell as wide as the font's widest digit, the
// runs between them in their own widths, together the whole text.
inline ::testing::AssertionResult digitsInCells(QQuickItem &time)
{
    if (!QByteArray(time.metaObject()->className()).startsWith("MonospacedDigitsText"))
        return ::testing::AssertionFailure() << "drawn as one " << time.metaObject()->className();
    QString drawn;
    for (QQuickItem *run : time.childItems()) {
        if (!QByteArray(run->metaObject()->className()).startsWith("QQuickText"))
            continue;
        const QString text = run->property("text").toString();
        drawn += text;
        const double cell = Theme::widestDigitAdvance(run->property("font").value<QFont>());
        if (text.size() == 1 && text.at(0).isDigit() && qAbs(run->width() - cell) > 0.01)
            return ::testing::AssertionFailure() << "the digit " << text.toStdString() << " is " << run->width()
                                                 << " wide, not " << cell;
    }
    if (drawn != time.property("text").toString())
        return ::testing::AssertionFailure() << "drew " << drawn.toStdString();
    return ::testing::AssertionSuccess();
}

inline QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// With RV_VIEW_SHOTS set to a folder, the island is kept there as `name`-<language>.png, to be looked at.
inline void keepShot(QQuickWindow &window, const char *name)
{
    const QString folder = qEnvironmentVariable("RV_VIEW_SHOTS");
    if (!folder.isEmpty())
        window.grabWindow().save(folder + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('-') + L10n::language()
                                 + QStringLiteral(".png"));
}

// The island view as the panel shows it, offscreen over sample models, its texts measured in the
// font they are drawn in.
class IslandViewRender : public ::testing::Test, protected IslandRig
{
protected:
    IslandViewRender()
        : IslandRig(labelTextMeasurer())
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/notch/IslandView.qml")));
        view.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}})));
        window.resize(760, 420);
        view->setParentItem(window.contentItem());
        view->setSize(window.size());
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] {
            drawn = {openMenus(), rectsOf(shown(window.contentItem(), "QQuickPopupItem"))};
        });
        window.show();
    }

    ~IslandViewRender() override { view->setParentItem(nullptr); }

    // The expanded content, built as the island opens.
    bool waitForExpandedContent() { return QTest::qWaitFor([this] { return findItem(*view, QStringLiteral("section")); }); }

    // Shown, with no layout pass pending: positions read now are those on screen.
    bool settled() { return QTest::qWaitForWindowExposed(&window) && QQuickTest::qWaitForPolish(&window); }

    void click(const QQuickItem &item, QPointF at)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, item.mapToScene(at).toPoint());
    }

    static QList<QRectF> rectsOf(const QList<QQuickItem *> &items)
    {
        QList<QRectF> rects;
        for (const QQuickItem *item : items)
            rects.append(sceneRect(item));
        return rects;
    }

    QQuickItem *island() const { return view->findChild<QQuickItem *>(QStringLiteral("island")); }

    // The island at rest at the size its model asks for.
    bool atRest() const
    {
        const QQuickItem *shape = island();
        const QSizeF size = model.currentIslandSize();
        return shape->property("settled").toBool() && shape->width() == size.width() && shape->height() == size.height();
    }

    // Waits for the island to come to rest; a spring takes a second or two.
    bool settles() const
    {
        return QTest::qWaitFor([this] { return atRest(); }, 10000);
    }

    // A visible text of the window showing exactly `text`.
    QQuickItem *textShowing(const QString &text) const
    {
        for (QQuickItem *item : shown(window.contentItem(), "QQuickText")) {
            if (item->property("text").toString() == text)
                return item;
        }
        return nullptr;
    }

    // The face and the lines of each open menu, once it has laid its lines out one under the other.
    QList<QList<QRectF>> openMenus() const
    {
        QList<QList<QRectF>> menus;
        for (QQuickItem *face : shown(window.contentItem(), "PopupBackdrop")) {
            QList<QRectF> parts{sceneRect(face)};
            for (QQuickItem *line : shown(face->parentItem(), "IslandMenuItem")) {
                if (parts.size() > 1 && sceneRect(line).top() < parts.constLast().bottom())
                    return {};
                parts.append(sceneRect(line));
            }
            menus.append(parts);
        }
        return menus;
    }

    // The line of an open island menu with that label.
    QQuickItem *menuLine(const QString &label) const
    {
        for (QQuickItem *line : shown(window.contentItem(), "IslandMenuItem")) {
            for (QQuickItem *text : shown(line, "QQuickText")) {
                if (text->property("text").toString() == label)
                    return line;
            }
        }
        return nullptr;
    }

    void click(QQuickItem *item)
    {
        QTest::mouseClick(&window, Qt::LeftButton, {}, sceneRect(item).center().toPoint());
        QCoreApplication::processEvents();
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
    // What the last frame showed of the open menus and of every popup: a popup takes its place
    // as a frame is prepared.
    struct
    {
        QList<QList<QRectF>> menus;
        QList<QRectF> popups;
    } drawn;
};

} // namespace rv::test
