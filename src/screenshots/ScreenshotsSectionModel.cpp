#include "screenshots/ScreenshotsSectionModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "screenshots/ScreenshotFilter.h"

namespace rv {

ScreenshotsSectionModel::ScreenshotsSectionModel(QObject *parent)
    : QObject(parent)
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &ScreenshotsSectionModel::queryChanged);
}

void ScreenshotsSectionModel::setStore(ScreenshotsStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (store) {
        connect(store, &ScreenshotsStore::shotsChanged, this, &ScreenshotsSectionModel::refilter);
        connect(store, &ScreenshotsStore::ocrChanged, this, &ScreenshotsSectionModel::refilter);
    }
    Q_EMIT storeChanged();
    refilter();
}

void ScreenshotsSectionModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    refilter();
}

void ScreenshotsSectionModel::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT reduceMotionChanged();
}

void ScreenshotsSectionModel::setOpenHub(const QJSValue &openHub)
{
    if (m_openHub.strictlyEquals(openHub))
        return;
    m_openHub = openHub;
    Q_EMIT openHubChanged();
}

void ScreenshotsSectionModel::requestHub()
{
    if (m_openHub.isCallable())
        m_openHub.call();
}

int ScreenshotsSectionModel::count() const
{
    return m_store ? int(m_store->shots().size()) : 0;
}

ScreenshotsSectionModel::Content ScreenshotsSectionModel::content() const
{
    if (count() == 0)
        return Content::Empty;
    return m_filtered.isEmpty() ? Content::NotFound : Content::Grid;
}

QString ScreenshotsSectionModel::notFoundText() const
{
    return L10n::t(QStringLiteral("Nada com “%@”"), m_query);
}

double ScreenshotsSectionModel::springStiffness()
{
    return springs::animationParameters(changeSpring).spring;
}

double ScreenshotsSectionModel::springDamping()
{
    return springs::animationParameters(changeSpring).damping;
}

void ScreenshotsSectionModel::refilter()
{
    QStringList kept;
    if (m_store)
        kept = ScreenshotFilter::filtered(m_store->shots(), m_store->ocr(), m_query);
    // The listed count can change while the matches stay the same.
    if (kept != m_filtered) {
        m_animatesChange = !m_reduceMotion && kept.size() != m_filtered.size();
        m_filtered = kept;
        Q_EMIT filteredChanged();
    }
    Q_EMIT listChanged();
}

} // namespace rv
