#pragma once
#include "screenshots/ScreenshotMatches.h"
#include "ui/Spring.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace rv {

// What the screenshots hub shows, made afresh with each window: the search, the cards it keeps,
// the count of all listed screenshots, the empty state, the recognise-all button with its
// progress, and which screenshot the detail pane shows. The selection stays on its screenshot
// when the search hides it or the store stops listing it; only the pane's own close clears it.
class ScreenshotsHubModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(rv::ScreenshotsStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Opened in the detail when the hub appears with nothing selected; "" for none.
    Q_PROPERTY(QString preselect READ preselect WRITE setPreselect NOTIFY preselectChanged)
    // The screenshot in the detail pane; "" while the pane is closed.
    Q_PROPERTY(QString selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(QStringList filtered READ filtered NOTIFY filteredChanged)
    Q_PROPERTY(rv::ScreenshotListModel *cards READ cards CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    Q_PROPERTY(bool showsGrid READ showsGrid NOTIFY filteredChanged)
    Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY queryChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY queryChanged)
    Q_PROPERTY(QString emptyLine READ emptyLine NOTIFY queryChanged)
    Q_PROPERTY(bool showsClear READ showsClear NOTIFY queryChanged)
    Q_PROPERTY(bool indexing READ indexing NOTIFY indexChanged)
    Q_PROPERTY(QString indexLabel READ indexLabel NOTIFY indexChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY indexChanged)
    // Whether the latest change of the grid animates: only when the number of matches changed,
    // and never with Reduce Motion.
    Q_PROPERTY(bool animatesChange READ animatesChange NOTIFY filteredChanged)
    Q_PROPERTY(double springStiffness READ springStiffness CONSTANT)
    Q_PROPERTY(double springDamping READ springDamping CONSTANT)
    // The space between two columns and between two rows of cards.
    Q_PROPERTY(double gap READ cardGap CONSTANT)
public:
    static constexpr Spring changeSpring{0.22, 0.85};
    static constexpr double minimumColumn = 210;
    static constexpr double gap = 14;

    explicit ScreenshotsHubModel(QObject *parent = nullptr);

    ScreenshotsStore *store() const { return m_matches.store(); }
    void setStore(ScreenshotsStore *store);
    QString query() const { return m_matches.query(); }
    void setQuery(const QString &query);
    QString preselect() const { return m_preselect; }
    void setPreselect(const QString &preselect);
    QString selected() const { return m_selected; }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);

    const QStringList &filtered() const { return m_matches.filtered(); }
    ScreenshotListModel *cards() { return m_matches.rows(); }
    // Every listed screenshot, not only the matches.
    int count() const { return m_matches.count(); }
    bool showsGrid() const { return !filtered().isEmpty(); }
    QString emptySymbol() const;
    QString emptyTitle() const;
    QString emptyLine() const;
    bool showsClear() const { return !query().isEmpty(); }
    bool indexing() const;
    QString indexLabel() const;
    QString progressText() const;
    bool animatesChange() const { return m_matches.animatesChange(); }
    static double springStiffness();
    static double springDamping();
    static double cardGap() { return gap; }

    // Columns of at least 210 with 14 between them in a column `width` wide.
    Q_INVOKABLE static int columns(double width);

    // The hub came on screen.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void select(const QString &shot);
    Q_INVOKABLE void closeDetail();
    Q_INVOKABLE void clearQuery() { setQuery(QString()); }
    // Recognises every listed screenshot without text; the run is the store's and outlives the hub.
    Q_INVOKABLE void indexAll();

Q_SIGNALS:
    void storeChanged();
    void queryChanged();
    void preselectChanged();
    void selectedChanged();
    void reduceMotionChanged();
    void filteredChanged();
    void indexChanged();
    // The store's list or the matches changed.
    void listChanged();

private:
    ScreenshotMatches m_matches;
    QString m_preselect;
    QString m_selected;
    bool m_reduceMotion = false;
};

} // namespace rv
