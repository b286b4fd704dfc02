#include "screenshots/ScreenshotMatches.h"

#include "screenshots/ScreenshotFilter.h"

namespace rv {

ScreenshotMatches::ScreenshotMatches(QObject *parent)
    : QObject(parent)
    , m_rows([this](const QString &path) { return m_store ? m_store->text(path) : std::nullopt; })
{
}

void ScreenshotMatches::setStore(ScreenshotsStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (store) {
        connect(store, &ScreenshotsStore::shotsChanged, this, &ScreenshotMatches::refilter);
        connect(store, &ScreenshotsStore::ocrChanged, this, [this](const QString &shot) {
            m_rows.textChanged(shot);
            refilter();
        });
    }
    refilter();
}

void ScreenshotMatches::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    refilter();
}

int ScreenshotMatches::count() const
{
    return m_store ? int(m_store->shots().size()) : 0;
}

void ScreenshotMatches::refilter()
{
    QStringList kept;
    if (m_store)
        kept = ScreenshotFilter::filtered(m_store->shots(), m_store->ocr(), m_query);
    // The listed count can change while the matches stay the same.
    if (kept != m_filtered) {
        m_animatesChange = !m_reduceMotion && kept.size() != m_filtered.size();
        m_filtered = kept;
        m_rows.setPaths(kept);
        Q_EMIT filteredChanged();
    }
    Q_EMIT listChanged();
}

} // namespace rv
