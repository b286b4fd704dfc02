#pragma once
#include "infra/PrefsStore.h"
#include "infra/Scheduler.h"
#include "pelda/PeldaHost.h"
#include "pelda/PeldaStore.h"
#include "ui/SetAsideNotice.h"
#include "ui/Spring.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqml.h>

namespace rv {

class ImageActions;
class Pasteboard;
class UserDefaults;
class Workspace;

// Makes the Pelda store known to the views.
struct PeldaStoreForeign
{
    Q_GADGET
    QML_FOREIGN(rv::PeldaStore)
    QML_NAMED_ELEMENT(PeldaStore)
    QML_UNCREATABLE("The Pelda store is made once by the program")
};

struct PeldaHostForeign
{
    Q_GADGET
    QML_FOREIGN(rv::PeldaHost)
    QML_NAMED_ELEMENT(PeldaHost)
    QML_UNCREATABLE("The island hands its Pelda host to the tab")
};

// What the island's Pelda tab shows, made afresh each time the tab is built: the list of stacks
// and loose files with its footer, and the drop target over it. The drop target follows the
// island's drag (the face tracks the pointer) and, after a drop that kept something, plays the
// feeding: a document falls into the open mouth and the card fades out. The feeding runs once
// per cue (the drop result and whether motion is allowed), so a rebuilt tab that still holds a
// result replays it once it can be seen. The view animates each feeding change with the duration
// and easing given here (0 = at once), and the drag's two springs only while motion is allowed.
//
// It also builds the menus of each kept file and each stack, acts on their entries, and holds the
// two prompts that name a new stack and rename one. Peeking and exporting belong to owners that
// outlive the tab (PeldaPreview, PeldaExport), which the view calls itself.
class PeldaSectionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::PeldaHost *host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(rv::PeldaStore *store READ store NOTIFY hostChanged)
    // Where an index that could not be read was kept, told once.
    Q_PROPERTY(rv::SetAsideNotice *setAside READ setAside CONSTANT)
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY inputsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY inputsChanged)
    Q_PROPERTY(bool motionSuppressed READ motionSuppressed WRITE setMotionSuppressed NOTIFY inputsChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputsChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY inputsChanged)

    // The drop target.
    Q_PROPERTY(bool motionAllowed READ motionAllowed NOTIFY dropChanged)
    Q_PROPERTY(bool dropActive READ dropActive NOTIFY dropChanged)
    Q_PROPERTY(bool zoneShown READ zoneShown NOTIFY dropChanged)
    Q_PROPERTY(bool faceFollows READ faceFollows NOTIFY dropChanged)
    Q_PROPERTY(QPointF faceOffset READ faceOffset NOTIFY dropChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY dropChanged)
    Q_PROPERTY(double mouth READ mouth NOTIFY dropChanged)
    Q_PROPERTY(bool faceHappy READ faceHappy NOTIFY dropChanged)
    Q_PROPERTY(bool headerHappy READ headerHappy NOTIFY dropChanged)
    Q_PROPERTY(double listOpacity READ listOpacity NOTIFY dropChanged)
    Q_PROPERTY(bool foodFalling READ foodFalling NOTIFY dropChanged)
    Q_PROPERTY(bool foodGone READ foodGone NOTIFY dropChanged)
    Q_PROPERTY(bool documentShown READ documentShown NOTIFY dropChanged)
    Q_PROPERTY(QPointF documentOffset READ documentOffset NOTIFY dropChanged)
    Q_PROPERTY(double documentScale READ documentScale NOTIFY dropChanged)
    Q_PROPERTY(double documentOpacity READ documentOpacity NOTIFY dropChanged)
    Q_PROPERTY(int animationDuration READ animationDuration NOTIFY dropChanged)
    Q_PROPERTY(int animationEasing READ animationEasing NOTIFY dropChanged)
    // SpringAnimation's spring and damping for the pointer's moves and for the drag's start and end.
    Q_PROPERTY(double progressSpringStiffness READ progressSpringStiffness CONSTANT)
    Q_PROPERTY(double progressSpringDamping READ progressSpringDamping CONSTANT)
    Q_PROPERTY(double dropSpringStiffness READ dropSpringStiffness CONSTANT)
    Q_PROPERTY(double dropSpringDamping READ dropSpringDamping CONSTANT)

    // The receipt of a drop that failed to keep some files.
    Q_PROPERTY(bool receiptShown READ receiptShown NOTIFY dropChanged)
    Q_PROPERTY(QString receiptText READ receiptText NOTIFY dropChanged)

    // The list.
    Q_PROPERTY(bool empty READ empty NOTIFY itemsChanged)
    // Each {kind: "stack", name, summary, items} | {kind: "caption"} | {kind: "cells", items}, the
    // loose files in rows of `columns`; each item {id, name, sizeText, url} (see peldaRows).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY itemsChanged)
    Q_PROPERTY(int columns READ columns NOTIFY itemsChanged)
    Q_PROPERTY(QString footerSummary READ footerSummary NOTIFY itemsChanged)
    Q_PROPERTY(QString expiryLabel READ expiryLabel NOTIFY itemsChanged)
    // The expiry menu's entries: its disabled title, then each choice {action: the number of days,
    // label, checked}.
    Q_PROPERTY(QVariantList expiryMenu READ expiryMenu NOTIFY itemsChanged)

    // "Nova pilha": shown while a file waits for the name of the stack it goes into.
    Q_PROPERTY(bool naming READ naming NOTIFY promptsChanged)
    Q_PROPERTY(QString newStackName READ newStackName WRITE setNewStackName NOTIFY promptsChanged)
    // "Renomear pilha": shown while a stack is being renamed.
    Q_PROPERTY(bool renaming READ renaming NOTIFY promptsChanged)
    Q_PROPERTY(QString renameText READ renameText WRITE setRenameText NOTIFY promptsChanged)

public:
    static constexpr Spring progressSpring{0.2, 0.78};
    static constexpr Spring dropSpring{0.32, 0.8};
    static constexpr double cellMinimumWidth = 84;
    static constexpr double gridSpacing = 14;
    // The list's padding on every side, and a stack group's within it.
    static constexpr double listPadding = 16;
    static constexpr double stackPadding = 11;

    explicit PeldaSectionModel(QObject *parent = nullptr);
    // `defaults` holds the mascot reactions switch "pelda.smile.reactions" (on when absent).
    PeldaSectionModel(Scheduler &scheduler, UserDefaults &defaults, QObject *parent = nullptr);
    // What the menus act through. Without image actions the image entries are left out.
    struct Services
    {
        Pasteboard &pasteboard;
        Workspace &workspace;
        ImageActions *imageActions = nullptr;
    };
    PeldaSectionModel(Scheduler &scheduler, UserDefaults &defaults, Services services, QObject *parent = nullptr);
    ~PeldaSectionModel() override;

    // The adaptive grid: as many columns at least 84 wide, 14 apart, as fit in `width`.
    Q_INVOKABLE static int gridColumns(double width);

    PeldaHost *host() const { return m_host; }
    SetAsideNotice *setAside() const { return m_setAside; }
    void setHost(PeldaHost *host);
    PeldaStore *store() const;
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    bool motionSuppressed() const { return m_motionSuppressed; }
    void setMotionSuppressed(bool on);
    double width() const { return m_width; }
    void setWidth(double width);
    double height() const { return m_height; }
    void setHeight(double height);

    bool reactions() const { return m_prefs.boolean(QStringLiteral("reactions"), true); }
    bool motionAllowed() const { return m_visible && reactions() && !m_reduceMotion && !m_motionSuppressed; }
    bool dropActive() const;
    bool zoneShown() const;
    bool faceFollows() const { return motionAllowed() && zoneShown(); }
    QPointF faceOffset() const;
    QString headline() const;
    double mouth() const;
    bool faceHappy() const;
    bool headerHappy() const;
    double listOpacity() const { return dropActive() ? 0.12 : 1.0; }
    bool foodFalling() const { return m_foodFalling; }
    bool foodGone() const { return m_foodGone; }
    bool documentShown() const;
    QPointF documentOffset() const;
    double documentScale() const { return m_foodFalling ? 0.2 : 1.0; }
    double documentOpacity() const { return m_foodFalling ? 0.0 : 1.0; }
    int animationDuration() const { return m_animationMs; }
    int animationEasing() const { return m_easing; }
    double progressSpringStiffness() const;
    double progressSpringDamping() const;
    double dropSpringStiffness() const;
    double dropSpringDamping() const;

    bool receiptShown() const { return failed() > 0; }
    QString receiptText() const;
    // "Dispensar aviso": the island forgets the drop result.
    Q_INVOKABLE void dismissReceipt();

    bool empty() const;
    QVariantList rows() const;
    int columns() const { return gridColumns(m_width - 2 * listPadding); }
    QString footerSummary() const;
    QString expiryLabel() const;
    QVariantList expiryMenu() const;
    Q_INVOKABLE void setExpiryDays(int days);
    // What dragging the item out carries: its kept copy as a file URL, or nothing once the copy is
    // gone.
    Q_INVOKABLE QVariantMap dragData(const QString &itemId) const;

    // A kept file's menu: "share", "peek", "open", "reveal", the "stack" submenu, for image files
    // "removeBackground" and the "convert" submenu ("convert.png", "convert.jpeg"), and "remove".
    Q_INVOKABLE QVariantList itemMenu(const QString &itemId) const;
    // Its "Pilha" submenu: "stack.<name>" for each other stack, "newStack", and for a stacked file
    // "unstack".
    Q_INVOKABLE QVariantList stackSubmenu(const QString &itemId) const;
    // Acts on an entry of the item's menu; "peek" is the view's.
    Q_INVOKABLE void chooseItemEntry(const QString &itemId, const QString &action);
    // A stack's menu: "export", "reveal", "rename", "ungroup" and "delete".
    Q_INVOKABLE QVariantList stackMenu() const;
    // Acts on an entry of the stack's menu; "export" is the view's.
    Q_INVOKABLE void chooseStackEntry(const QString &stack, const QString &action);
    // "Compartilhar pilha…": every file of the stack onto the clipboard.
    Q_INVOKABLE void shareStack(const QString &stack);

    bool naming() const { return m_namingItem.has_value(); }
    QString newStackName() const { return m_newStackName; }
    void setNewStackName(const QString &name);
    Q_INVOKABLE void createStack();
    Q_INVOKABLE void cancelNaming();
    bool renaming() const { return m_renamingStack.has_value(); }
    QString renameText() const { return m_renameText; }
    void setRenameText(const QString &text);
    Q_INVOKABLE void saveRename();
    Q_INVOKABLE void cancelRename();

Q_SIGNALS:
    void hostChanged();
    void inputsChanged();
    void dropChanged();
    void itemsChanged();
    void promptsChanged();

private:
    struct Cue
    {
        std::optional<QUuid> id;
        bool animate = false;
        bool operator==(const Cue &) const = default;
    };

    std::optional<PeldaDropResult> dropResult() const;
    int stored() const;
    int failed() const;
    QPointF rawOffset() const;
    std::optional<PeldaItem> itemById(const QString &itemId) const;
    // Whether the image actions may read the item: a regular file with an image's name. Anything
    // else under that name (a pipe the user put in the shelf's folder) would hold them forever.
    bool takesImageActions(const PeldaItem &item) const;
    QStringList stackFiles(const QString &stack) const;
    void share(const QList<QUrl> &files);
    void revealResult(const std::optional<QString> &path);
    void motionInputsChanged();
    void cueMaybeChanged();
    void feed();
    void cancelFeeding();
    void setFood(bool falling, bool gone, int durationMs, QEasingCurve::Type easing);

    Scheduler &m_scheduler;
    PrefsStore m_prefs;
    Services m_services;
    std::optional<PeldaItem> m_namingItem;
    QString m_newStackName;
    std::optional<QString> m_renamingStack;
    QString m_renameText;
    QPointer<PeldaHost> m_host;
    QList<QMetaObject::Connection> m_hostConnections;
    SetAsideNotice *m_setAside;
    bool m_visible = false;
    bool m_reduceMotion = false;
    bool m_motionSuppressed = false;
    double m_width = 0;
    double m_height = 0;
    bool m_foodFalling = false;
    bool m_foodGone = true;
    int m_animationMs = 0;
    int m_easing = QEasingCurve::Linear;
    std::optional<Cue> m_cue;
    std::optional<Scheduler::TaskId> m_wait;
};

} // namespace rv
