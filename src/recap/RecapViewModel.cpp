#include "recap/RecapViewModel.h"

#include "clipboard/ClipboardStore.h"
#include "focus/FocusModel.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "notes/NotesStore.h"
#include "pelda/PeldaStore.h"
#include "platform/Pasteboard.h"
#include "ui/SettingsStyle.h"

#include <QLocale>

namespace rv {

namespace {

std::optional<QString> joined(const QStringList &parts)
{
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

QVariantMap tile(qint64 value, const QString &label, const std::optional<QString> &detail, const QString &symbol,
                 const QColor &tint)
{
    return {{QStringLiteral("value"), QString::number(value)},
            {QStringLiteral("label"), label},
            {QStringLiteral("detail"), detail.value_or(QString())},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("tint"), tint}};
}

} // namespace

RecapViewModel::RecapViewModel(Stores stores, Pasteboard &pasteboard, QObject *parent)
    : QObject(parent)
    , m_stores(stores)
    , m_pasteboard(pasteboard)
{
    // The figures stay; their labels and lines read in the new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &RecapViewModel::statsChanged);
    // Figures taken before the notes arrived from their first load count them once they have.
    connect(&m_stores.notes, &NotesStore::loadedChanged, this, [this] {
        if (m_stats)
            takeFigures();
    });
}

void RecapViewModel::load()
{
    m_stores.pelda.ensureLoaded();
    m_stores.notes.ensureLoaded();
    setCopied(false);
    takeFigures();
}

void RecapViewModel::takeFigures()
{
    m_stats = RecapBuilder::build(std::nullopt, m_stores.clipboard.items(), m_stores.pelda.items(),
                                  m_stores.notes.notes(), m_stores.focus.days(), QTimeZone::systemTimeZone());
    Q_EMIT statsChanged();
}

void RecapViewModel::copy()
{
    if (!m_stats)
        return;
    m_pasteboard.writeText(summary(*m_stats));
    m_stores.clipboard.setLastSelfWriteChangeCount(m_pasteboard.changeCount());
    setCopied(true);
}

QString RecapViewModel::coverage() const
{
    return m_stats ? coverageText(*m_stats).value_or(QString()) : QString();
}

QVariantList RecapViewModel::tiles() const
{
    return tilesOf(m_stats.value_or(RecapStats{}));
}

QVariantList RecapViewModel::tilesOf(const RecapStats &stats)
{
    return {tile(stats.clips, L10n::t(QStringLiteral("clips")), clipSub(stats), QStringLiteral("doc.on.clipboard"),
                 SettingsStyle::lilac()),
            tile(stats.peldaItems, L10n::t(QStringLiteral("na prateleira")), peldaSub(stats),
                 QStringLiteral("tray.full"), SettingsStyle::mint()),
            tile(stats.notes, L10n::t(QStringLiteral("notas")), std::nullopt, QStringLiteral("note.text"),
                 SettingsStyle::peach()),
            tile(stats.focusSeconds / 60, L10n::t(QStringLiteral("min de foco")), focusSub(stats),
                 QStringLiteral("timer"), SettingsStyle::rose())};
}

QString RecapViewModel::siteHost() const
{
    return m_stats ? shownHost(*m_stats) : QString();
}

QString RecapViewModel::shownHost(const RecapStats &stats)
{
    if (stats.sparse || !stats.topHost || stats.topHostCount < 2)
        return QString();
    return *stats.topHost;
}

QString RecapViewModel::summary(const RecapStats &stats)
{
    QString text = L10n::t(QStringLiteral("Meu Pelda até agora: %d clips, %d na prateleira, %d notas"), stats.clips,
                           stats.peldaItems, stats.notes);
    if (stats.focusSeconds > 59)
        text += L10n::t(QStringLiteral(", %d min de foco em %d dias"), stats.focusSeconds / 60, stats.focusActiveDays);
    return text + QLatin1Char('.');
}

std::optional<QString> RecapViewModel::coverageText(const RecapStats &stats)
{
    if (!stats.coverageFirst)
        return std::nullopt;
    // Qt has no date templates: the two languages' day-and-short-month orders, written out.
    const bool english = L10n::language() == QLatin1String("en");
    const QString date = L10n::locale().toString(stats.coverageFirst->toLocalTime().date(),
                                         english ? QStringLiteral("MMM d") : QStringLiteral("d 'de' MMM"));
    return L10n::t(QStringLiteral("Registros desde %@"), date);
}

std::optional<QString> RecapViewModel::clipSub(const RecapStats &stats)
{
    QStringList parts;
    if (stats.clipLinks > 0)
        parts << L10n::t(QStringLiteral("%d links"), stats.clipLinks);
    if (stats.clipColors > 0)
        parts << L10n::t(QStringLiteral("%d cores"), stats.clipColors);
    if (stats.clipImages > 0)
        parts << L10n::t(QStringLiteral("%d imgs"), stats.clipImages);
    return joined(parts);
}

std::optional<QString> RecapViewModel::peldaSub(const RecapStats &stats)
{
    if (stats.peldaItems == 0)
        return std::nullopt;
    QStringList parts{QLocale::system().formattedDataSize(stats.peldaBytes, 1, QLocale::DataSizeSIFormat)};
    if (stats.stacks > 0)
        parts << L10n::t(stats.stacks == 1 ? QStringLiteral("%d pilha") : QStringLiteral("%d pilhas"), stats.stacks);
    return joined(parts);
}

std::optional<QString> RecapViewModel::focusSub(const RecapStats &stats)
{
    if (stats.focusActiveDays == 0)
        return std::nullopt;
    return L10n::t(stats.focusActiveDays == 1 ? QStringLiteral("%d sessões · %d dia")
                                              : QStringLiteral("%d sessões · %d dias"),
                   stats.focusSessions, stats.focusActiveDays);
}

void RecapViewModel::setCopied(bool copied)
{
    if (m_copied == copied)
        return;
    m_copied = copied;
    Q_EMIT copiedChanged();
}

} // namespace rv
