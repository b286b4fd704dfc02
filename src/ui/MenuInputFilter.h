#pragma once
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace rv {

// While a menu is open, takes from the window it opened in what is the menu's, as desktop menus
// do:
// - the keys that drive a menu (Up, Down, Right, Left, Return or Enter, Escape), before the item
//   with the focus sees them. The keyboard focus never moves: it stays with the field the edit
//   entries act on, which sees none of these keys meanwhile. (The window's shortcuts stand aside
//   by themselves while a popup that closes on Escape is open.);
// - a press outside the menu, which closes the menu and reaches nothing under it, nor do the
//   moves and the release that follow it. A press on `pressable` still reaches it: the menu bar,
//   whose titles switch between its menus.
class MenuInputFilter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    // Whether the menu is open.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // What the menu shows: the faces of the menu and of its open submenu. A press on one that is
    // shown is the menu's own.
    Q_PROPERTY(QVariantList faces READ faces WRITE setFaces NOTIFY facesChanged)
    Q_PROPERTY(QQuickItem *pressable READ pressable WRITE setPressable NOTIFY pressableChanged)
public:
    enum class Key { Up, Down, Right, Left, Choose, Close };
    Q_ENUM(Key)

    explicit MenuInputFilter(QObject *parent = nullptr);
    ~MenuInputFilter() override;

    // The menu's key for a key of the keyboard, or none.
    static std::optional<Key> menuKey(int key);

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool active() const { return m_active; }
    void setActive(bool active);
    QVariantList faces() const;
    void setFaces(const QVariantList &faces);
    QQuickItem *pressable() const { return m_pressable; }
    void setPressable(QQuickItem *item);

Q_SIGNALS:
    void windowChanged();
    void activeChanged();
    void facesChanged();
    void pressableChanged();
    void keyPressed(rv::MenuInputFilter::Key key);
    void pressedOutside();

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    // Watches the program's events while the menu is open, and after it until the release of a
    // press it kept.
    void watch();
    bool onMenu(const QPointF &scenePoint) const;

    QPointer<QQuickWindow> m_window;
    bool m_active = false;
    QList<QPointer<QQuickItem>> m_faces;
    QPointer<QQuickItem> m_pressable;
    bool m_watching = false;
    // A press outside was kept: the moves and release that follow it are kept too.
    bool m_holdingPress = false;
};

} // namespace rv
