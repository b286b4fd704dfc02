#pragma once
#include "clipboard/ClipboardStore.h"
#include "clipboard/SealedIndex.h"
#include "clipboard/Snippet.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace rv {

// The user's named snippets, newest first, kept sealed in "snippets.json" (schema 1) beside the
// clipboard history. Lives on the main thread; the first read runs on a worker thread.
//
// The file is never written in the clear (without a keyring key changes stay in memory), never
// before it has been read, and never over a file that could not be read: without a key, or
// without the crypto module, the store stays not-loaded and asks again later; a file that does
// not open or decode is moved aside first. A bare array of snippets, the layout before the envelope, is read and rewritten.
class SnippetStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
public:
    static constexpr int schema = 1;
    using Options = ClipboardStore::Options;

    // The running program's: the clipboard folder, the session keyring, the system clock.
    explicit SnippetStore(QObject *parent = nullptr);
    SnippetStore(QString folder, KeychainKeyStore &keyStore, Scheduler &scheduler, Options options,
                 QObject *parent = nullptr);

    const QList<Snippet> &snippets() const { return m_snippets; }
    bool loaded() const { return m_loaded; }
    // Starts the first read of a store made to load when asked; nothing after the first call.
    void load();

    // Stores `content` under the trimmed `name`: a snippet of that name in any case keeps its
    // name, id, date and place and takes the new content; else a new one goes to the front.
    // None, storing nothing, before loading, for a blank name or an empty content.
    std::optional<Snippet> add(const QString &name, const QString &content);
    // Refused (silently) for a blank name, an unknown snippet, or a name another snippet has in
    // any case.
    void rename(const Snippet &snippet, const QString &name);
    void remove(const Snippet &snippet);
    // Before the first read, rename and remove change the list in memory only (which that read
    // then replaces); nothing is written until the file has been read.

    // The snapshot harness's samples; nothing is written.
    void loadPreview();

    // The copies of a snippets file that could not be read whole, made since the last call: the
    // clipboard section tells the user where they are the next time it opens.
    QStringList takeSetAsideCopies();

Q_SIGNALS:
    void snippetsChanged();
    void loadedChanged();
    void setAsideCopiesChanged();

private:
    void apply(const SealedIndex<QList<Snippet>>::Loaded &loaded);
    void save();

    Scheduler *m_scheduler;
    bool m_headless;
    bool m_synchronousLoad;
    bool m_loadAsked = false;
    SealedIndex<QList<Snippet>> m_index;

    QList<Snippet> m_snippets;
    bool m_loaded = false;
    QStringList m_setAsideCopies;
};

} // namespace rv
