#include "screenshots/ScreenshotsHubModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"

#include <algorithm>
#include <cmath>

namespace rv {

ScreenshotsHubModel::ScreenshotsHubModel(QObject *parent)
    : QObject(parent)
{
    connect(&m_matches, &ScreenshotMatches::filteredChanged, this, &ScreenshotsHubModel::filteredChanged);
    connect(&m_matches, &ScreenshotMatches::listChanged, this, &ScreenshotsHubModel::listChanged);
    // The empty list's lines and the indexing texts are texts of the interface language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &ScreenshotsHubModel::queryChanged);
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &ScreenshotsHubModel::indexChanged);
}

void ScreenshotsHubModel::setStore(ScreenshotsStore *store)
{
    if (m_matches.store() == store)
        return;
    if (m_matches.store())
        disconnect(m_matches.store(), nullptr, this, nullptr);
    m_matches.setStore(store);
    if (store) {
        connect(store, &ScreenshotsStore::indexingChanged, this, &ScreenshotsHubModel::indexChanged);
        connect(store, &ScreenshotsStore::indexProgressChanged, this, &ScreenshotsHubModel::indexChanged);
        connect(store, &ScreenshotsStore::indexTotalChanged, this, &ScreenshotsHubModel::indexChanged);
    }
    Q_EMIT storeChanged();
    Q_EMIT indexChanged();
}

void ScreenshotsHubModel::setQuery(const QString &query)
{
    if (m_matches.query() == query)
        return;
    m_matches.setQuery(query);
    Q_EMIT queryChanged();
}

void ScreenshotsHubModel::setPreselect(const QString &preselect)
{
    if (m_preselect == preselect)
        return;
    m_preselect = preselect;
    Q_EMIT preselectChanged();
}

void ScreenshotsHubModel::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    m_matches.setReduceMotion(reduceMotion);
    Q_EMIT reduceMotionChanged();
}

QString ScreenshotsHubModel::emptySymbol() const
{
    return query().isEmpty() ? QStringLiteral("camera.macro") : QStringLiteral("text.magnifyingglass");
}

QString ScreenshotsHubModel::emptyTitle() const
{
    if (query().isEmpty())
        return L10n::t(QStringLiteral("A câmera está esperando o próximo momento."));
    return L10n::t(QStringLiteral("Nada com “%@”"), query());
}

QString ScreenshotsHubModel::emptyLine() const
{
    if (query().isEmpty())
        return L10n::t(QStringLiteral("Quando fizer uma captura, ela ganha um lugar aqui."));
    return L10n::t(QStringLiteral("Tente outro termo ou volte para todas as capturas."));
}

bool ScreenshotsHubModel::indexing() const
{
    return store() && store()->indexing();
}

QString ScreenshotsHubModel::indexLabel() const
{
    return L10n::t(indexing() ? QStringLiteral("Lendo imagens…") : QStringLiteral("Indexar texto"));
}

QString ScreenshotsHubModel::progressText() const
{
    if (!indexing())
        return QString();
    return L10n::t(QStringLiteral("Lendo texto das imagens… %d/%d"), store()->indexProgress(), store()->indexTotal());
}

double ScreenshotsHubModel::springStiffness()
{
    return springs::animationParameters(changeSpring).spring;
}

double ScreenshotsHubModel::springDamping()
{
    return springs::animationParameters(changeSpring).damping;
}

int ScreenshotsHubModel::columns(double width)
{
    return std::max(1, int(std::floor((width + gap) / (minimumColumn + gap))));
}

void ScreenshotsHubModel::appear()
{
    if (m_selected.isEmpty())
        select(m_preselect);
}

void ScreenshotsHubModel::closeDetail()
{
    select(QString());
}

void ScreenshotsHubModel::indexAll()
{
    if (store())
        store()->indexAll();
}

void ScreenshotsHubModel::select(const QString &shot)
{
    if (m_selected == shot)
        return;
    m_selected = shot;
    Q_EMIT selectedChanged();
}

} // namespace rv
