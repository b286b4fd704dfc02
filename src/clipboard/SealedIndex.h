#pragma once
#include "clipboard/RecordsRead.h"
#include "infra/DamagedFiles.h"
#include "infra/Scheduler.h"
#include "infra/SerialFileWriter.h"
#include "storage/AesGcm.h"
#include "storage/KeychainKeyStore.h"
#include "storage/SchemaStore.h"
#include "storage/SecretBox.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>
#include <memory>

namespace rv {

// The sealed, versioned file of a store in the clipboard folder (the history index, the
// snippets): read on a worker thread or at once, and written whole, sealed, atomically.
//
// A file that exists is never replaced by something that did not come from it: while the
// keyring gives no key, or nothing can be opened at all (the crypto module missing), the store
// stays unloaded and the file is read again later (after 10 s, then twice as long each time, up
// to 10 minutes); a file that does not open or decode is moved aside (beside any earlier one)
// before the store counts as loaded, and a file read only in part is copied aside and written
// afresh from the records that could be read; when no copy could be made the file is never
// written. Nothing is written in the clear: without a key or the cipher a write does nothing.
template <typename T>
class SealedIndex
{
public:
    // What the store starts from: the file's value (empty when there was none or it could not be
    // read), and whether it came in an older layout, which the store rewrites at once.
    // `setAside`: where the file was kept when it could not be read whole.
    struct Loaded
    {
        T value{};
        bool migrated = false;
        std::optional<QString> setAside;
    };

    SealedIndex(QString path, int schema, SecretBox secret, KeychainKeyStore &keyStore, Scheduler &scheduler,
                SchemaStore::PayloadDecoder<RecordsRead<T>> decode,
                SchemaStore::LegacyDecoder<RecordsRead<T>> decodeLegacy = {})
        : m_path(std::move(path))
        , m_schema(schema)
        , m_secret(std::move(secret))
        , m_keyStore(&keyStore)
        , m_scheduler(&scheduler)
        , m_decode(std::move(decode))
        , m_decodeLegacy(std::move(decodeLegacy))
    {
    }

    SealedIndex(const SealedIndex &) = delete;
    SealedIndex &operator=(const SealedIndex &) = delete;

    const SecretBox &secret() const { return m_secret; }
    // False when an unreadable file could not be moved aside.
    bool writable() const { return m_writable; }

    // Reads the file and calls `loaded` once, on the owner's thread, when the store may use it:
    // at once when `synchronously`, else after the worker's read (retried while no key can be
    // had). Nothing is called once `owner` is gone.
    void load(QObject *owner, bool synchronously, std::function<void(Loaded)> loaded)
    {
        m_owner = owner;
        m_loaded = std::move(loaded);
        if (synchronously)
            apply(read(m_path, m_schema, m_secret, m_keyStore, m_decode, m_decodeLegacy));
        else
            readInBackground();
    }

    // From now on each write is sealed and written on a worker thread of the index's own, in the
    // order handed in, so the interface thread never waits on the cipher or the disk; the index
    // waits for them as it ends.
    void writeInBackground() { m_writer = std::make_unique<SerialFileWriter>(); }

    // Work on the store's other files (its pictures) that keeps its place among the writes of the
    // index: on the writer's thread when writing in the background, at once otherwise.
    void inOrder(std::function<void()> work) const
    {
        if (m_writer)
            m_writer->write(std::move(work));
        else
            work();
    }

    // Returns once every write and work handed in so far is done.
    void waitForWrites() const
    {
        if (m_writer)
            m_writer->waitForDone();
    }

    // False when nothing was written (not writable, no key, a write error); true once handed to
    // the worker when writing in the background.
    bool write(const QJsonValue &payload) const
    {
        if (!m_writable)
            return false;
        if (!m_writer)
            return SchemaStore::write(m_path, m_schema, payload, m_secret);
        m_writer->write([path = m_path, schema = m_schema, payload, secret = m_secret] {
            SchemaStore::write(path, schema, payload, secret);
        });
        return true;
    }

private:
    struct Outcome
    {
        enum class Kind { NoFile, CannotOpenYet, Unreadable, Read };
        Kind kind = Kind::NoFile;
        T value{};
        bool migrated = false;
        bool whole = true;
    };

    static constexpr double firstRetryDelay = 10;
    static constexpr double longestRetryDelay = 600;

    // Runs on a worker thread: touches only its arguments and the file system.
    static Outcome read(const QString &path, int schema, const SecretBox &secret, KeychainKeyStore *keyStore,
                        const SchemaStore::PayloadDecoder<RecordsRead<T>> &decode,
                        const SchemaStore::LegacyDecoder<RecordsRead<T>> &decodeLegacy)
    {
        if (!QFileInfo::exists(path))
            return {};
        // A locked or absent keyring is not a damaged file, nor is a cipher that cannot run: ask
        // again later rather than start empty.
        if (!keyStore->key(secret.service(), secret.account()) || !aesgcm::available())
            return {Outcome::Kind::CannotOpenYet};
        const auto read = SchemaStore::read<RecordsRead<T>>(path, schema, secret, decode, decodeLegacy);
        if (!read)
            return {Outcome::Kind::Unreadable};
        return {Outcome::Kind::Read, read->value.value, read->migratedFrom.has_value(), read->value.whole};
    }

    void readInBackground()
    {
        // The watcher belongs to the owner: a result that arrives after the owner is gone is dropped.
        auto *watcher = new QFutureWatcher<Outcome>(m_owner);
        QObject::connect(watcher, &QFutureWatcherBase::finished, m_owner, [this, watcher] {
            apply(watcher->result());
            watcher->deleteLater();
        });
        watcher->setFuture(QtConcurrent::run(&SealedIndex::read, m_path, m_schema, m_secret, m_keyStore, m_decode,
                                             m_decodeLegacy));
    }

    void apply(const Outcome &outcome)
    {
        switch (outcome.kind) {
        case Outcome::Kind::CannotOpenYet: {
            const double delay = m_retryDelay;
            m_retryDelay = qMin(m_retryDelay * 2, longestRetryDelay);
            m_scheduler->after(delay, m_owner, [this] { readInBackground(); });
            return;
        }
        case Outcome::Kind::Unreadable: {
            const std::optional<QString> moved = DamagedFiles::moveAside(m_path, asideSuffix());
            m_writable = moved.has_value();
            m_loaded(Loaded{outcome.value, false, moved});
            return;
        }
        case Outcome::Kind::Read:
            if (!outcome.whole) {
                // The records that could be read are written afresh at once, the rest stay in
                // the copy.
                const std::optional<QString> copy = DamagedFiles::keepCopy(m_path, asideSuffix());
                m_writable = copy.has_value();
                m_loaded(Loaded{outcome.value, copy.has_value(), copy});
                return;
            }
            break;
        case Outcome::Kind::NoFile:
            break;
        }
        m_loaded(Loaded{outcome.value, outcome.migrated, std::nullopt});
    }

    static QString asideSuffix() { return QStringLiteral(".unreadable"); }

    QString m_path;
    int m_schema;
    SecretBox m_secret;
    KeychainKeyStore *m_keyStore;
    Scheduler *m_scheduler;
    SchemaStore::PayloadDecoder<RecordsRead<T>> m_decode;
    SchemaStore::LegacyDecoder<RecordsRead<T>> m_decodeLegacy;
    QObject *m_owner = nullptr;
    std::function<void(Loaded)> m_loaded;
    bool m_writable = true;
    double m_retryDelay = firstRetryDelay;
    std::unique_ptr<SerialFileWriter> m_writer;
};

} // namespace rv
