#pragma once
#include "screenshots/ScreenshotMatches.h"
#include "ui/Spring.h"

#include <QJSValue>
#include <QObject>
#include <QStringList>
#include <QtQml/qqml.h>

namespace rv {

// Makes the screenshots store known to the views.
struct ScreenshotsStoreForeign
{
    Q_GADGET
    QML_FOREIGN(rv::ScreenshotsStore)
    QML_NAMED_ELEMENT(ScreenshotsStore)
    QML_UNCREATABLE("The screenshots store is made once by the program")
};

// What the island's screenshots tab shows, made afresh each time the tab is built: the search, the
// screenshots it keeps, the count of all listed ones and which content shows. It follows the
// store, so a text recognised later changes the grid without input.
class ScreenshotsSectionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::ScreenshotsStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // A function without arguments that opens the screenshots hub; the button shows only with one.
    Q_PROPERTY(QJSValue openHub READ openHub WRITE setOpenHub NOTIFY openHubChanged)
    Q_PROPERTY(bool showsOpenHub READ showsOpenHub NOTIFY openHubChanged)
    Q_PROPERTY(QStringList filtered READ filtered NOTIFY filteredChanged)
    // The same screenshots as rows, for the grid.
    Q_PROPERTY(rv::ScreenshotListModel *tiles READ tiles CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    Q_PROPERTY(Content content READ content NOTIFY listChanged)
    Q_PROPERTY(QString notFoundText READ notFoundText NOTIFY queryChanged)
    Q_PROPERTY(bool showsClear READ showsClear NOTIFY queryChanged)
    // Whether the latest change of the grid animates: only when the number of matches changed,
    // and never with Reduce Motion.
    Q_PROPERTY(bool animatesChange READ animatesChange NOTIFY filteredChanged)
    Q_PROPERTY(double springStiffness READ springStiffness CONSTANT)
    Q_PROPERTY(double springDamping READ springDamping CONSTANT)
public:
    enum class Content { Empty, NotFound, Grid };
    Q_ENUM(Content)

    static constexpr Spring changeSpring{0.24, 0.85};

    explicit ScreenshotsSectionModel(QObject *parent = nullptr);

    ScreenshotsStore *store() const { return m_matches.store(); }
    void setStore(ScreenshotsStore *store);
    QString query() const { return m_matches.query(); }
    void setQuery(const QString &query);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    QJSValue openHub() const { return m_openHub; }
    void setOpenHub(const QJSValue &openHub);
    bool showsOpenHub() const { return m_openHub.isCallable(); }

    const QStringList &filtered() const { return m_matches.filtered(); }
    ScreenshotListModel *tiles() { return m_matches.rows(); }
    // Every listed screenshot, not only the matches.
    int count() const { return m_matches.count(); }
    Content content() const;
    QString notFoundText() const;
    bool showsClear() const { return !query().isEmpty(); }
    bool animatesChange() const { return m_matches.animatesChange(); }
    static double springStiffness();
    static double springDamping();

    Q_INVOKABLE void clearQuery() { setQuery(QString()); }
    Q_INVOKABLE void requestHub();

Q_SIGNALS:
    void storeChanged();
    void queryChanged();
    void reduceMotionChanged();
    void openHubChanged();
    void filteredChanged();
    // The store's list or the matches changed.
    void listChanged();

private:
    ScreenshotMatches m_matches;
    bool m_reduceMotion = false;
    QJSValue m_openHub;
};

} // namespace rv
