#pragma once
#include "support/ShownTexts.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <functional>
#include <optional>

namespace rv::test {

// The items under `item` that `matches`, in the order of the item tree.
inline QList<QQuickItem *> itemsUnder(QQuickItem &item, const std::function<bool(const QQuickItem &)> &matches)
{
    QList<QQuickItem *> found;
    for (QQuickItem *child : item.childItems()) {
        if (matches(*child))
            found.append(child);
        found += itemsUnder(*child, matches);
    }
    return found;
}

// A standalone window's menu bar, read as a user meets it: its titles, and each menu opened from
// its title.
class WindowMenuBar
{
public:
    // The menu bar `window` shows; none when it shows none.
    static std::optional<WindowMenuBar> of(QQuickWindow &window)
    {
        const QList<QQuickItem *> bars = itemsUnder(*window.contentItem(), [](const QQuickItem &item) {
            return item.isVisible() && QByteArray(item.metaObject()->className()).startsWith("StandaloneMenuBar");
        });
        if (bars.isEmpty())
            return std::nullopt;
        return WindowMenuBar(window, *bars.constFirst());
    }

    QStringList titles() const { return wordsOf(m_bar); }
    qsizetype count() const { return titleItems().size(); }

    // Opens menu `index` under its title, as a press on the title does, and gives the texts of
    // the menu; none when it does not open. (Not by a click: a modal window elsewhere, which the
    // views' walk shows, keeps the pointer away from every other window.) A menu closes when its
    // window goes to the back, so the window comes to the front first.
    std::optional<QStringList> open(qsizetype index)
    {
        m_window.requestActivate();
        const QList<QQuickItem *> titles = titleItems();
        if (!QTest::qWaitForWindowActive(&m_window) || index >= titles.size())
            return std::nullopt;
        QMetaObject::invokeMethod(&m_bar, "menu");
        QObject *menu = m_bar.property("made").value<QObject *>();
        if (!menu
            || !QMetaObject::invokeMethod(menu, "openUnder", Q_ARG(int, int(index)), Q_ARG(QQuickItem *, titles.at(index)))
            || !QTest::qWaitFor([this, index] { return m_bar.property("openIndex").toInt() == index; })
            || !QQuickTest::qWaitForPolish(&m_window))
            return std::nullopt;
        return openTexts();
    }

    // The texts of the menu open now; none when no menu is open.
    std::optional<QStringList> openTexts() const
    {
        QObject *menu = openMenu();
        auto *content = menu ? menu->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!content)
            return std::nullopt;
        return wordsOf(*content);
    }

    void close()
    {
        if (QObject *menu = openMenu())
            QMetaObject::invokeMethod(menu, "close");
    }

private:
    WindowMenuBar(QQuickWindow &window, QQuickItem &bar)
        : m_window(window)
        , m_bar(bar)
    {
    }

    // What `item` shows in words: the buttons of the bar and its menus show theirs in texts of
    // their own.
    static QStringList wordsOf(QQuickItem &item)
    {
        QStringList texts = shownTexts(item);
        texts.removeAll(QString());
        return texts;
    }

    // The titles are the bar's buttons; its menu is shown in the window's popup layer, not under it.
    QList<QQuickItem *> titleItems() const
    {
        return itemsUnder(m_bar, [](const QQuickItem &item) { return item.inherits("QQuickAbstractButton"); });
    }

    QObject *openMenu() const
    {
        for (QObject *child : m_bar.findChildren<QObject *>()) {
            if (child->inherits("QQuickPopup") && child->property("opened").toBool())
                return child;
        }
        return nullptr;
    }

    QQuickWindow &m_window;
    QQuickItem &m_bar;
};

} // namespace rv::test
