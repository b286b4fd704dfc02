#include "agent/AgentInbox.h"
#include "infra/UserDefaults.h"
#include "platform/SiblingAppWatch.h"
#include "platform/SleepWatch.h"
#include "support/ManualScheduler.h"
#include "support/TempFolder.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

using namespace rv;

namespace {

struct NoticeCase
{
    const char *name;
    const char *title;
    // Null: a notice without a body.
    const char *body;
    bool scrolls;
};

class CollapsedAgentView : public ::testing::TestWithParam<NoticeCase>
{
protected:
    CollapsedAgentView() { engine.addImportPath(QStringLiteral("qrc:/")); }

    ~CollapsedAgentView() override
    {
        if (view)
            view->setParentItem(nullptr);
    }

    // The notice card as the collapsed island shows it, under the 37-point band of the notch.
    bool show()
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/RodudoVirer/agent/CollapsedAgent.qml")));
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("inbox"), QVariant::fromValue(&inbox)},
             {QStringLiteral("notchGap"), 200},
             {QStringLiteral("topInset"), 37},
             {QStringLiteral("discreet"), false},
             {QStringLiteral("width"), 540},
             {QStringLiteral("height"), 161}})));
        if (!view) {
            ADD_FAILURE() << component.errorString().toStdString();
            return false;
        }
        window.setColor(Qt::black);
        window.resize(540, 161);
        view->setParentItem(window.contentItem());
        window.show();
        return QTest::qWaitForWindowExposed(&window) && QQuickTest::qWaitForPolish(&window);
    }

    QQuickItem *named(const QString &name) const { return view->findChild<QQuickItem *>(name); }

    test::TempFolder folder;
    UserDefaults defaults{folder.file(QStringLiteral("prefs.json"))};
    test::ManualScheduler scheduler;
    QDBusConnection offline{QStringLiteral("rv-offline")};
    platform::SiblingAppWatch jexWatch{QStringLiteral("app.tesmar.jex"), offline};
    platform::SleepWatch sleep{offline};
    AgentInbox inbox{defaults, scheduler, jexWatch, sleep, folder.file(QStringLiteral("pelda-jex.sock")),
                     [](const QUrl &) {}};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

// Where each line of `text` ends, from the top of the texts' column.
QList<double> lineEnds(const QQuickItem &text)
{
    QList<double> ends;
    const int lines = text.property("lineCount").toInt();
    for (int line = 1; line <= lines; ++line)
        ends.append(text.y() + text.height() * line / lines);
    return ends;
}

// A notice longer than the card shows its texts down to the last line that fits whole, with the
// bar beside them telling that they scroll; one that fits shows whole, without a bar.
TEST_P(CollapsedAgentView, TheTextsEndOnAWholeLineAndTellWhenTheyScroll)
{
    PeldaJexAnnouncement notice;
    notice.id = QUuid::createUuid();
    notice.title = QString::fromUtf8(GetParam().title);
    if (GetParam().body)
        notice.body = QString::fromUtf8(GetParam().body);
    notice.action = PeldaJexAnnouncement::Action{QStringLiteral("Ver"), QUrl(QStringLiteral("jex://inbox"))};
    notice.sentAt = scheduler.wallNow();
    inbox.accept(notice);
    ASSERT_TRUE(inbox.current());
    ASSERT_TRUE(show());
    QQuickItem *texts = named(QStringLiteral("texts"));
    QQuickItem *title = named(QStringLiteral("title"));
    QQuickItem *body = named(QStringLiteral("body"));
    QQuickItem *bar = named(QStringLiteral("textsBar"));
    ASSERT_TRUE(texts && title && body && bar);
    const double content = texts->property("contentHeight").toDouble();
    const double height = texts->height();
    const auto *barFace = bar->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(barFace);
    const bool barShown = bar->isVisible() && barFace->isVisible() && barFace->opacity() > 0;

    const QString shots = qEnvironmentVariable("RV_VIEW_SHOTS");
    if (!shots.isEmpty())
        window.grabWindow().save(shots + QStringLiteral("/JexNotice-") + QString::fromUtf8(GetParam().name) + QStringLiteral(".png"));
    EXPECT_EQ(content > height, GetParam().scrolls) << content << " in " << height;
    EXPECT_EQ(barShown, GetParam().scrolls);
    if (!GetParam().scrolls)
        return;
    QList<double> ends = lineEnds(*title);
    if (body->isVisible())
        ends += lineEnds(*body);
    EXPECT_TRUE(std::any_of(ends.begin(), ends.end(), [&](double end) { return std::abs(end - height) < 0.5; }))
        << height;
    // The bar stands beside the texts, not over them, and inside the card's margin: the island's
    // shape leaves out the card's outer edge.
    const QQuickItem *column = texts->parentItem();
    EXPECT_GE(bar->mapToScene(QPointF()).x(), texts->mapToScene(QPointF(texts->width(), 0)).x());
    EXPECT_LE(bar->mapToScene(QPointF(bar->width(), 0)).x(), column->mapToScene(QPointF(column->width(), 0)).x());
}

INSTANTIATE_TEST_SUITE_P(Notices, CollapsedAgentView,
                         ::testing::Values(
                             NoticeCase{"Short", "Lia respondeu o contrato",
                                        "Ela aprovou a proposta! Falta só combinar o horário.", false},
                             NoticeCase{"ShortTitleOnly", "Lia respondeu o contrato", nullptr, false},
                             NoticeCase{"LongBody", "Lia respondeu sobre o contrato",
                                        "Ela aprovou a proposta e deixou três comentários para você revisar. A "
                                        "reunião foi confirmada para as 15h. O documento e os próximos passos estão "
                                        "na conversa do Jex.",
                                        true},
                             NoticeCase{"LongTitleAndBody",
                                        "Lia respondeu sobre o contrato e pediu sua revisão antes da reunião de hoje",
                                        "Ela aprovou a proposta e deixou três comentários para você revisar. A "
                                        "reunião foi confirmada para as 15h. O documento e os próximos passos estão "
                                        "na conversa do Jex.",
                                        true},
                             NoticeCase{"LongTitleOnly",
                                        "Lia respondeu sobre o contrato e pediu sua revisão antes da reunião de hoje, "
                                        "com três comentários, a hora nova da reunião e a pergunta se a proposta "
                                        "ainda vale para o próximo trimestre",
                                        nullptr, true}),
                         [](const ::testing::TestParamInfo<NoticeCase> &info) { return std::string(info.param.name); });

} // namespace
