// The buttons of a port's row act on the primary button alone: a right click on "Abrir no
// navegador" opens its menu and not the browser, and no other button of the row reacts to the
// right or middle button.
#include "ports/FakePortsSystem.h"
#include "ports/PortsSectionModel.h"
#include "support/ManualScheduler.h"
#include "views/IslandViewRender.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>

using namespace rv;
using namespace rv::test;

namespace {

struct RowButtonCase
{
    const char *name;
    // The symbol the button shows.
    const char *symbol;
    Qt::MouseButton button;
    // What the button does on the primary button: open the browser, or arm the stop.
    bool opensTheBrowser;
};

void PrintTo(const RowButtonCase &c, std::ostream *os)
{
    *os << c.name;
}

class PortRowButton : public ::testing::TestWithParam<RowButtonCase>, protected FakePortsSystem
{
protected:
    PortRowButton()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        section.setPorts(&ports);
        section.appear();
        finishScan({entry(3000, 7)});
    }

    // The row of the one web entry, shown in a window.
    void show()
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/ports/PortRow.qml")));
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("row"), section.rows().constFirst()}, {QStringLiteral("section"), QVariant::fromValue(&section)}})));
        ASSERT_TRUE(view) << component.errorString().toStdString();
        window.resize(540, 200);
        view->setParentItem(window.contentItem());
        view->setWidth(window.width());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&window));
    }

    void clickSymbol(const char *name, Qt::MouseButton button)
    {
        QQuickItem *shownSymbol = visibleItem(*view, symbol(QString::fromLatin1(name)));
        ASSERT_TRUE(shownSymbol) << name;
        QTest::mouseClick(&window, button, {}, sceneRect(shownSymbol).center().toPoint());
    }

    PortsSectionModel::StopForm stopForm() const
    {
        return PortsSectionModel::StopForm(section.rows().constFirst().toMap().value(QStringLiteral("stopForm")).toInt());
    }

    // The row's menu while it is open.
    QObject *openMenu() const
    {
        for (QObject *popup : view->findChildren<QObject *>()) {
            if (popup->inherits("QQuickPopup") && popup->property("visible").toBool())
                return popup;
        }
        return nullptr;
    }

    ManualScheduler scheduler;
    PortsModel ports{scheduler, platform()};
    PortsSectionModel section;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

TEST_P(PortRowButton, ActsOnlyOnThePrimaryButton)
{
    ASSERT_NO_FATAL_FAILURE(show());

    ASSERT_NO_FATAL_FAILURE(clickSymbol(GetParam().symbol, GetParam().button));
    // A right click on the open button shows its menu, once the click is through.
    if (GetParam().button == Qt::RightButton && GetParam().opensTheBrowser) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() != nullptr; }));
        QMetaObject::invokeMethod(openMenu(), "close");
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(stopForm(), PortsSectionModel::StopForm::Stop);

    // The primary button acts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(clickSymbol(GetParam().symbol, Qt::LeftButton));
    if (GetParam().opensTheBrowser)
        EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("http://localhost:3000"))});
    else
        EXPECT_EQ(stopForm(), PortsSectionModel::StopForm::Confirm);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PortRowButton,
    ::testing::Values(RowButtonCase{"OpenRightClick", "arrow.up.forward.app", Qt::RightButton, true},
                      RowButtonCase{"OpenMiddleClick", "arrow.up.forward.app", Qt::MiddleButton, true},
                      RowButtonCase{"StopRightClick", "xmark.circle.fill", Qt::RightButton, false},
                      RowButtonCase{"StopMiddleClick", "xmark.circle.fill", Qt::MiddleButton, false}),
    [](const ::testing::TestParamInfo<RowButtonCase> &info) { return std::string(info.param.name); });

} // namespace
