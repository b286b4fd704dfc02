#include "notch/InLanguage.h"
#include "l10n/L10n.h"
#include "support/ShownLanguage.h"
#include "support/WindowMenuBar.h"
#include "views/IslandViewRender.h"
#include "views/ViewSamples.h"
#include "whatsnew/WhatsNewNotes.h"

#include <QDirIterator>
#include <QFile>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QThreadPool>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

namespace {

QStringList messages;

void collectMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        messages.append(message);
}

// With RV_VIEW_SHOTS set to a folder, each rendered view is also saved there as a PNG, so that a
// developer can look at the views without running the program.
void keepShot(QQuickWindow &window, const QString &file)
{
    const QString folder = qEnvironmentVariable("RV_VIEW_SHOTS");
    if (folder.isEmpty())
        return;
    window.grabWindow().save(folder + QLatin1Char('/') + QFileInfo(file).baseName() + QLatin1Char('-') + rv::L10n::language()
                             + QStringLiteral(".png"));
}

// Whether a loader under `item` is still loading: views load parts of themselves asynchronously,
// and those parts must be checked too.
bool stillLoading(QQuickItem &item)
{
    if (item.inherits("QQuickLoader")) {
        const QMetaEnum status = item.metaObject()->enumerator(item.metaObject()->indexOfEnumerator("Status"));
        if (item.property("status").toInt() == status.keyToValue("Loading"))
            return true;
    }
    const QList<QQuickItem *> children = item.childItems();
    return std::any_of(children.begin(), children.end(), [](QQuickItem *child) { return stillLoading(*child); });
}

// The module's views; its singletons (L10n) are no views and are made by the engine alone.
QStringList moduleFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/RodudoVirer"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile source(file);
        const bool singleton = source.open(QIODevice::ReadOnly) && source.readAll().startsWith("pragma Singleton");
        if (!singleton)
            files.append(file);
    }
    files.sort();
    return files;
}

// One view of the module, made with its sample data and shown offscreen, laid out, until it goes.
class ShownView
{
public:
    explicit ShownView(const QString &file)
    {
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_component.loadUrl(QUrl(QStringLiteral("qrc") + file));
        // Creating from a component in error crashes in Qt 6.4: report the error instead.
        if (m_component.isError())
            return;
        const QVariantMap properties = rv::test::sampleProperties(QFileInfo(file).baseName(), &m_samples);
        m_object.reset(m_component.createWithInitialProperties(properties));
        QQuickWindow *window = qobject_cast<QQuickWindow *>(m_object.get());
        if (auto *item = qobject_cast<QQuickItem *>(m_object.get())) {
            m_host = std::make_unique<QQuickWindow>();
            m_host->setColor(Qt::black);
            item->setParentItem(m_host->contentItem());
            m_host->resize(int(qMax(item->width(), 540.0)), int(qMax(item->height(), 300.0)));
            if (item->width() <= 0 || item->height() <= 0)
                item->setSize(m_host->size());
            window = m_host.get();
        }
        if (window) {
            window->show();
            m_shownIn = window;
            m_laidOut = QTest::qWaitForWindowExposed(window)
                && QTest::qWaitFor([window] { return !stillLoading(*window->contentItem()); })
                && QQuickTest::qWaitForPolish(window);
        }
    }

    ~ShownView()
    {
        if (m_host)
            qobject_cast<QQuickItem *>(m_object.get())->setParentItem(nullptr);
    }

    QString error() const { return m_object ? QString() : m_component.errorString(); }
    QObject *object() const { return m_object.get(); }
    QQuickWindow *window() const { return m_shownIn; }
    bool laidOut() const { return m_laidOut; }

private:
    QQmlEngine m_engine;
    QQmlComponent m_component{&m_engine};
    QObject m_samples;
    std::unique_ptr<QObject> m_object;
    std::unique_ptr<QQuickWindow> m_host;
    QQuickWindow *m_shownIn = nullptr;
    bool m_laidOut = false;
};

class QmlModuleInLanguage : public ::testing::TestWithParam<const char *>
{
};

// Every view of the module loads with its sample data, is shown offscreen, and logs no warning,
// in either language.
TEST_P(QmlModuleInLanguage, EveryViewLoadsWithoutWarnings)
{
    const rv::test::InLanguage language(GetParam());
    const QStringList files = moduleFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectMessages);
        {
            const ShownView view(file);
            EXPECT_TRUE(view.object()) << view.error().toStdString();
            if (view.window()) {
                EXPECT_TRUE(view.laidOut());
                keepShot(*view.window(), file);
            }
            QCoreApplication::processEvents();
        }
        qInstallMessageHandler(previous);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, QmlModuleInLanguage, ::testing::Values("pt", "en"));

// What the menus of a window's menu bar show, each opened in turn (and closed after); nothing
// for a window without one. A menu that does not open is a failure of the test.
QStringList menuTexts(QQuickWindow &window)
{
    std::optional<rv::test::WindowMenuBar> bar = rv::test::WindowMenuBar::of(window);
    if (!bar)
        return {};
    QStringList texts;
    for (qsizetype index = 0; index < bar->count(); ++index) {
        const std::optional<QStringList> menu = bar->open(index);
        EXPECT_TRUE(menu) << "menu " << index << " did not open";
        texts += menu.value_or(QStringList());
    }
    bar->close();
    return texts;
}

// The release notes the samples show, each text in Portuguese and in English.
QList<rv::test::ShownLanguage::Forms> releaseNotesTexts()
{
    const auto notesIn = [](const char *language) {
        const rv::test::InLanguage pinned(language);
        return rv::WhatsNewNotes::load(QStringLiteral("1.0.0"), QStringLiteral(":/RodudoVirer/resources"))
            .value_or(rv::WhatsNewNotes());
    };
    const rv::WhatsNewNotes portuguese = notesIn("pt");
    const rv::WhatsNewNotes english = notesIn("en");
    QList<rv::test::ShownLanguage::Forms> texts{{portuguese.title, english.title},
                                                {portuguese.mascotLine.value_or(QString()),
                                                 english.mascotLine.value_or(QString())}};
    const QList<rv::WhatsNewNotes::Highlight> cards = portuguese.cards();
    const QList<rv::WhatsNewNotes::Highlight> englishCards = english.cards();
    for (qsizetype i = 0; i < std::min(cards.size(), englishCards.size()); ++i) {
        texts.append({cards[i].title, englishCards[i].title});
        texts.append({cards[i].body, englishCards[i].body});
    }
    return texts;
}

struct LanguageWalk
{
    const char *name;
    // The language the views are read in.
    const char *language;
    // The language they were opened in; the walk then switches while every one is open.
    const char *openedIn;
};

class ViewsInLanguage : public ::testing::TestWithParam<LanguageWalk>
{
};

// Every window, every tab and every settings page of the module, shown with its sample data, reads
// in the interface language alone: each visible text, and for a window its title and what each
// menu of its menu bar shows when opened; opened in that language, and opened in the other one and
// switched while all are open. (The parts of a window or tab take their texts from it; their
// samples hand them fixed texts.)
TEST_P(ViewsInLanguage, ShowEveryTextInTheLanguage)
{
    const LanguageWalk &walk = GetParam();
    const rv::test::ShownLanguage check(QString::fromLatin1(walk.language), releaseNotesTexts());
    const bool switched = qstrcmp(walk.language, walk.openedIn) != 0;
    const rv::test::InLanguage opened(walk.openedIn);
    std::vector<std::pair<QString, std::unique_ptr<ShownView>>> views;
    for (const QString &file : moduleFiles()) {
        auto view = std::make_unique<ShownView>(file);
        if (!view->window() || !view->laidOut())
            continue; // reported by the loading test
        // A window shows one settings page at a time: each page is read on its own.
        const QString name = QFileInfo(file).baseName();
        if (!qobject_cast<QQuickWindow *>(view->object()) && !name.endsWith(QLatin1String("Section"))
            && !name.endsWith(QLatin1String("Page")))
            continue;
        // The program's file chooser keeps the title and button its caller opened it with, as the
        // desktop's own chooser, which it stands in for, does.
        if (switched && name == QLatin1String("FileChooserWindow"))
            continue;
        views.emplace_back(name, std::move(view));
    }
    // What the views read off the disk has come in (the privacy page's inventory).
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    const rv::test::InLanguage language(walk.language);
    QStringList offending;
    qsizetype read = 0;
    for (const auto &[name, view] : views) {
        ASSERT_TRUE(QQuickTest::qWaitForPolish(view->window()));
        QStringList texts = rv::test::shownTexts(*view->window()->contentItem());
        if (qobject_cast<QQuickWindow *>(view->object())) {
            texts.append(view->window()->title());
            texts += menuTexts(*view->window());
        }
        read += texts.size();
        for (const QString &text : check.foreignIn(texts))
            offending << name + QStringLiteral(": ") + text;
    }
    // The eleven windows (ten after a switch), the nine tabs and the five settings pages, with
    // texts to read.
    EXPECT_GE(views.size(), switched ? 24u : 25u);
    EXPECT_GT(read, 300);
    EXPECT_TRUE(offending.isEmpty()) << offending.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewsInLanguage,
                         ::testing::Values(LanguageWalk{"pt", "pt", "pt"}, LanguageWalk{"en", "en", "en"},
                                           LanguageWalk{"SwitchedToPt", "pt", "en"},
                                           LanguageWalk{"SwitchedToEn", "en", "pt"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Everything a view holds: its objects and, through the items, what views and repeaters made.
QList<QObject *> objectsOf(QObject *root)
{
    QList<QObject *> found;
    QSet<QObject *> seen;
    QList<QObject *> pending{root};
    while (!pending.isEmpty()) {
        QObject *object = pending.takeFirst();
        if (!object || seen.contains(object))
            continue;
        seen.insert(object);
        found.append(object);
        pending.append(object->children());
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            for (QQuickItem *child : item->childItems())
                pending.append(child);
        }
        if (auto *window = qobject_cast<QQuickWindow *>(object))
            pending.append(window->contentItem());
    }
    return found;
}

bool inherits(const QObject &object, const char *className)
{
    for (const QMetaObject *type = object.metaObject(); type; type = type->superClass()) {
        if (qstrcmp(type->className(), className) == 0)
            return true;
    }
    return false;
}

// The test main turns the views' transitions off. Each Behavior and transition written in the
// module must follow that switch, or a view test would measure a layout still in motion. (Those
// of Qt's own controls are left alone.)
TEST(QmlModule, EveryTransitionOfTheModuleIsOffInTheTests)
{
    int transitions = 0;
    for (const QString &file : moduleFiles()) {
        SCOPED_TRACE(file.toStdString());
        const ShownView view(file);
        if (!view.object())
            continue; // reported by the test above
        for (QObject *object : objectsOf(view.object())) {
            if (!inherits(*object, "QQuickBehavior") && !inherits(*object, "QQuickTransition"))
                continue;
            const QQmlContext *context = qmlContext(object);
            const QString declaredIn = context ? context->baseUrl().toString() : QString();
            if (!declaredIn.startsWith(QLatin1String("qrc:/RodudoVirer/")))
                continue;
            ++transitions;
            EXPECT_FALSE(object->property("enabled").toBool())
                << object->metaObject()->className() << " of " << declaredIn.toStdString() << " is on";
        }
    }
    // The sample data reaches views that animate.
    EXPECT_GT(transitions, 0);
}

} // namespace
