#include "clipboard/SnippetStore.h"

#include "infra/Scheduler.h"
#include "storage/SchemaStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QtConcurrent>

namespace rv {

namespace {

constexpr double firstRetryDelay = 10;
constexpr double longestRetryDelay = 600;

std::optional<QList<Snippet>> decodeBareArray(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return std::nullopt;
    return snippetsFromJson(document.array());
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

struct SnippetStore::ReadOutcome
{
    enum class Kind { NoFile, KeyUnavailable, Unreadable, Read };
    Kind kind = Kind::NoFile;
    QList<Snippet> snippets;
    std::optional<int> migratedFrom;
};

SnippetStore::SnippetStore(QObject *parent)
    : SnippetStore(ClipboardStore::defaultFolder(), KeychainKeyStore::shared(), Scheduler::system(),
                   ClipboardStore::programOptions(), parent)
{
}

SnippetStore::SnippetStore(QString folder, KeychainKeyStore &keyStore, Scheduler &scheduler, Options options,
                           QObject *parent)
    : QObject(parent)
    , m_indexPath(folder + QStringLiteral("/snippets.json"))
    , m_keyStore(&keyStore)
    , m_secret(KeychainKeyStore::snippetsKey(), keyStore)
    , m_scheduler(&scheduler)
    , m_headless(options.headless)
    , m_retryDelay(firstRetryDelay)
{
    QDir().mkpath(folder);
    if (m_headless) {
        m_loaded = true;
        return;
    }
    if (options.synchronousLoad)
        apply(readIndex(m_indexPath, m_secret, m_keyStore));
    else
        startBackgroundLoad();
}

// Runs on a worker thread: touches only its arguments and the file system.
SnippetStore::ReadOutcome SnippetStore::readIndex(const QString &indexPath, const SecretBox &secret,
                                                  KeychainKeyStore *keyStore)
{
    if (!QFileInfo::exists(indexPath))
        return {ReadOutcome::Kind::NoFile, {}, std::nullopt};
    // A locked or absent keyring is not a damaged file: ask again later rather than start empty.
    if (!keyStore->key(secret.service(), secret.account()))
        return {ReadOutcome::Kind::KeyUnavailable, {}, std::nullopt};
    const SchemaStore::PayloadDecoder<QList<Snippet>> decode = snippetsFromJson;
    const auto read = SchemaStore::read<QList<Snippet>>(indexPath, schema, secret, decode, decodeBareArray);
    if (!read)
        return {ReadOutcome::Kind::Unreadable, {}, std::nullopt};
    return {ReadOutcome::Kind::Read, read->value, read->migratedFrom};
}

void SnippetStore::startBackgroundLoad()
{
    // The watcher belongs to the store: a result that arrives after the store is gone is dropped.
    auto *watcher = new QFutureWatcher<ReadOutcome>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        apply(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&SnippetStore::readIndex, m_indexPath, m_secret, m_keyStore));
}

void SnippetStore::apply(const ReadOutcome &outcome)
{
    switch (outcome.kind) {
    case ReadOutcome::Kind::KeyUnavailable: {
        const double delay = m_retryDelay;
        m_retryDelay = qMin(m_retryDelay * 2, longestRetryDelay);
        m_scheduler->after(delay, this, [this] { startBackgroundLoad(); });
        return;
    }
    case ReadOutcome::Kind::NoFile:
        break;
    case ReadOutcome::Kind::Unreadable:
        moveUnreadableIndexAside();
        break;
    case ReadOutcome::Kind::Read:
        m_snippets = outcome.snippets;
        break;
    }
    m_loaded = true;
    Q_EMIT loadedChanged();
    if (!m_snippets.isEmpty())
        Q_EMIT snippetsChanged();
    if (outcome.migratedFrom)
        save();
}

void SnippetStore::moveUnreadableIndexAside()
{
    QString aside = m_indexPath + QStringLiteral(".unreadable");
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = m_indexPath + QStringLiteral(".unreadable-") + QString::number(n);
    m_indexWritable = QFile::rename(m_indexPath, aside);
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
    if (!m_loaded || trimmed.isEmpty())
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
    if (!m_loaded)
        return;
    const qsizetype removed = m_snippets.removeIf([&snippet](const Snippet &each) { return each.id == snippet.id; });
    save();
    if (removed > 0)
        Q_EMIT snippetsChanged();
}

void SnippetStore::save()
{
    if (m_headless || !m_indexWritable)
        return;
    SchemaStore::write(m_indexPath, schema, toJson(m_snippets), m_secret);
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
