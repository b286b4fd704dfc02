#include "clipboard/SnippetStore.h"

#include "infra/PrivateFiles.h"
#include "infra/Scheduler.h"
#include "infra/SetAsideRecord.h"

#include <QJsonDocument>

namespace rv {

namespace {

std::optional<RecordsRead<QList<Snippet>>> decodeBareArray(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return std::nullopt;
    return readableSnippetsFromJson(document.array());
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

SnippetStore::SnippetStore(QObject *parent)
    : SnippetStore(ClipboardStore::defaultFolder(), KeychainKeyStore::shared(), Scheduler::system(),
                   ClipboardStore::programOptions(), parent)
{
}

SnippetStore::SnippetStore(QString folder, KeychainKeyStore &keyStore, Scheduler &scheduler, Options options,
                           QObject *parent)
    : QObject(parent)
    , m_scheduler(&scheduler)
    , m_headless(options.headless)
    , m_synchronousLoad(options.synchronousLoad)
    , m_index(folder + QStringLiteral("/snippets.json"), schema, SecretBox(KeychainKeyStore::snippetsKey(), keyStore),
              keyStore, scheduler, readableSnippetsFromJson, decodeBareArray)
{
    PrivateFiles::makeFolder(folder);
    if (m_headless) {
        m_loaded = true;
        return;
    }
    if (!options.loadsWhenAsked)
        load();
}

void SnippetStore::load()
{
    if (m_headless || m_loadAsked)
        return;
    m_loadAsked = true;
    m_index.load(this, m_synchronousLoad, [this](const auto &loaded) { apply(loaded); });
}

void SnippetStore::apply(const SealedIndex<QList<Snippet>>::Loaded &loaded)
{
    m_snippets = loaded.value;
    m_loaded = true;
    Q_EMIT loadedChanged();
    if (!m_snippets.isEmpty())
        Q_EMIT snippetsChanged();
    if (loaded.migrated)
        save();
    if (loaded.setAside) {
        m_setAsideCopies.append(*loaded.setAside);
        setAsideRecord::remember<SnippetStore>(*loaded.setAside);
        Q_EMIT setAsideCopiesChanged();
    }
}

QStringList SnippetStore::takeSetAsideCopies()
{
    return std::exchange(m_setAsideCopies, {});
}

std::optional<Snippet> SnippetStore::add(const QString &name, const QString &content)
{
    const QString trimmed = name.trimmed();
    if (!m_loaded || trimmed.isEmpty() || content.isEmpty())
        return std::nullopt;
    const auto existing = std::find_if(m_snippets.begin(), m_snippets.end(),
                                       [&trimmed](const Snippet &snippet) { return sameName(snippet.name, trimmed); });
    Snippet stored;
    if (existing != m_snippets.end()) {
        existing->content = content;
        stored = *existing;
    } else {
        stored = Snippet{QUuid::createUuid(), trimmed, content, m_scheduler->wallNow()};
        m_snippets.prepend(stored);
    }
    save();
    Q_EMIT snippetsChanged();
    return stored;
}

void SnippetStore::rename(const Snippet &snippet, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    const auto found = std::find_if(m_snippets.begin(), m_snippets.end(),
                                    [&snippet](const Snippet &each) { return each.id == snippet.id; });
    if (found == m_snippets.end())
        return;
    const bool taken = std::any_of(m_snippets.cbegin(), m_snippets.cend(), [&](const Snippet &other) {
        return other.id != snippet.id && sameName(other.name, trimmed);
    });
    if (taken || found->name == trimmed)
        return;
    found->name = trimmed;
    save();
    Q_EMIT snippetsChanged();
}

void SnippetStore::remove(const Snippet &snippet)
{
    const qsizetype removed = m_snippets.removeIf([&snippet](const Snippet &each) { return each.id == snippet.id; });
    save();
    if (removed > 0)
        Q_EMIT snippetsChanged();
}

void SnippetStore::save()
{
    // Before the first read the list in memory is not the file's: writing it would replace the
    // file's snippets.
    if (!m_headless && m_loaded)
        m_index.write(toJson(m_snippets));
}

void SnippetStore::loadPreview()
{
    const QDateTime now = m_scheduler->wallNow();
    m_snippets = {
        Snippet{QUuid::createUuid(), QStringLiteral("assinatura"), QStringLiteral("Marina Couto\nTesmar Estúdio"), now},
        Snippet{QUuid::createUuid(), QStringLiteral("reunião"), QStringLiteral("## Pauta\n- \n- \n\n## Ações\n- [ ] "), now},
        Snippet{QUuid::createUuid(), QStringLiteral("pr"), QStringLiteral("## O quê\n\n## Por quê\n\n## Como testar"), now},
    };
    Q_EMIT snippetsChanged();
}

} // namespace rv
