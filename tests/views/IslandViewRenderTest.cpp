#include "notch/IslandRig.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace rv;

// Visible items of that name in the item tree (views made by repeaters are items, not QObject
// children).
int visibleCount(QQuickItem &root, const QString &objectName)
{
    int count = 0;
    for (QQuickItem *item : root.childItems()) {
        if (item->isVisible())
            count += (item->objectName() == objectName ? 1 : 0) + visibleCount(*item, objectName);
    }
    return count;
}

// The texts shown under `item`, visible ones only.
QStringList shownTexts(QQuickItem &item)
{
    QStringList texts;
    for (QQuickItem *child : item.childItems()) {
        if (!child->isVisible())
            continue;
        if (const QVariant text = child->property("text"); text.metaType() == QMetaType::fromType<QString>())
            texts.append(text.toString());
        texts += shownTexts(*child);
    }
    return texts;
}

QQuickItem *findItem(QQuickItem &root, const QString &objectName)
{
    for (QQuickItem *child : root.childItems()) {
        if (child->objectName() == objectName)
            return child;
        if (QQuickItem *found = findItem(*child, objectName))
            return found;
    }
    return nullptr;
}

// The island view as the panel shows it, offscreen over sample models.
class IslandViewRender : public ::testing::Test, protected test::IslandRig
{
protected:
    IslandViewRender()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/notch/IslandView.qml")));
        view.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}})));
        window.resize(760, 420);
        view->setParentItem(window.contentItem());
        view->setSize(window.size());
        window.show();
        QCoreApplication::processEvents();
    }

    ~IslandViewRender() override { view->setParentItem(nullptr); }

    // The expanded content comes a little after the island opens.
    bool waitForExpandedContent() { return QTest::qWaitFor([this] { return findItem(*view, QStringLiteral("section")); }); }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

TEST_F(IslandViewRender, AClickOnTheCollapsedIslandOpensTheTabbedPanel)
{
    ASSERT_TRUE(view);
    EXPECT_EQ(visibleCount(*view, QStringLiteral("separator")), 0);

    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(window.width() / 2, 10));
    QCoreApplication::processEvents();
    ASSERT_TRUE(model.expanded());
    ASSERT_TRUE(waitForExpandedContent());

    EXPECT_EQ(visibleCount(*view, QStringLiteral("separator")), 4);
    EXPECT_EQ(visibleCount(*view, QStringLiteral("tab")), 9);
    EXPECT_EQ(visibleCount(*view, QStringLiteral("tabTitle")), 1);
    EXPECT_EQ(visibleCount(*view, QStringLiteral("collapse")), 0);
}

TEST_F(IslandViewRender, TheScreenshotsTabHoldsItsStoreWhileItIsShown)
{
    model.setExpanded(true);
    ASSERT_TRUE(waitForExpandedContent());
    model.setSection(IslandSection::Screenshots);
    EXPECT_EQ(screenshotQuery.starts, 1);
    model.setSection(IslandSection::Search);
    EXPECT_EQ(screenshotQuery.stops, 1);
    EXPECT_EQ(screenshotQuery.starts, 1);
}

struct FirstOpenCase
{
    const char *name;
    IslandSection section;
    void (*fill)(test::IslandRig &rig);
    // A text of the filled data that the section's view shows.
    const char *shownText;
};

class IslandSectionFirstOpen : public IslandViewRender, public ::testing::WithParamInterface<FirstOpenCase>
{
};

// Each section's view is loaded the first time its section shows, over the whole section area,
// with its data.
TEST_P(IslandSectionFirstOpen, ShowsTheSectionsViewWithItsData)
{
    GetParam().fill(*this);
    model.setSection(GetParam().section);
    model.setExpanded(true);
    ASSERT_TRUE(waitForExpandedContent());
    QQuickItem &section = *findItem(*view, QStringLiteral("section"));
    const QString shown = QString::fromUtf8(GetParam().shownText);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownTexts(section).contains(shown); })) << shownTexts(section).join(u'|').toStdString();
    ASSERT_EQ(section.childItems().size(), 2);
    for (QQuickItem *loader : section.childItems()) {
        const bool loaded = !loader->childItems().isEmpty();
        EXPECT_EQ(loaded, loader->isVisible() && shownTexts(*loader).contains(shown));
        if (loaded)
            EXPECT_EQ(loader->childItems().first()->size(), section.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sections, IslandSectionFirstOpen,
    ::testing::Values(FirstOpenCase{"Clipboard", IslandSection::Clipboard,
                                    [](test::IslandRig &rig) { rig.clipboard.loadPreview(); }, "git rebase -i HEAD~3"},
                      FirstOpenCase{"Ports", IslandSection::Ports, [](test::IslandRig &rig) { rig.ports.loadPreview(); },
                                    "Next.js"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
