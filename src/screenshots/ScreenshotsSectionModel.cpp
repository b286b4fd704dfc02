#include "screenshots/ScreenshotsSectionModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"

namespace rv {

ScreenshotsSectionModel::ScreenshotsSectionModel(QObject *parent)
    : QObject(parent)
{
    connect(&m_matches, &ScreenshotMatches::filteredChanged, this, &ScreenshotsSectionModel::filteredChanged);
    connect(&m_matches, &ScreenshotMatches::listChanged, this, &ScreenshotsSectionModel::listChanged);
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &ScreenshotsSectionModel::queryChanged);
}

void ScreenshotsSectionModel::setStore(ScreenshotsStore *store)
{
    if (m_matches.store() == store)
        return;
    m_matches.setStore(store);
    Q_EMIT storeChanged();
}

void ScreenshotsSectionModel::setQuery(const QString &query)
{
    if (m_matches.query() == query)
        return;
    m_matches.setQuery(query);
    Q_EMIT queryChanged();
}

void ScreenshotsSectionModel::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    m_matches.setReduceMotion(reduceMotion);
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

ScreenshotsSectionModel::Content ScreenshotsSectionModel::content() const
{
    if (count() == 0)
        return Content::Empty;
    return filtered().isEmpty() ? Content::NotFound : Content::Grid;
}

QString ScreenshotsSectionModel::notFoundText() const
{
    return L10n::t(QStringLiteral("Nada com “%@”"), query());
}

double ScreenshotsSectionModel::springStiffness()
{
    return springs::animationParameters(changeSpring).spring;
}

double ScreenshotsSectionModel::springDamping()
{
    return springs::animationParameters(changeSpring).damping;
}

} // namespace rv
