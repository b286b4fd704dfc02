#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QIODevice;

namespace rv {

// The plaintext of a backup: a binary property list (version 00) whose top level is a dictionary
// from the relative path of each regular file of the packed folder ("/" between components, no
// leading "/") to that file's complete content. Folders are not entries, so empty folders are not
// kept. Stateless; any thread.
//
// A program folder can hold far more than should be in memory at once, and libplist only makes
// and reads whole lists, so the list is written and read here, one entry at a time. What is
// written is what libplist writes for the same dictionary, byte for byte: the dictionary first,
// then each key followed by its value in key order, offsets as narrow as the list allows. (For
// equal contents libplist now and then writes one object that both keys share, depending on
// where they lay in memory; here every value has its own, as libplist writes it otherwise.)
namespace BackupArchive {

using Entries = std::map<QString, QByteArray>;
using Sink = std::function<void(QByteArrayView)>;

// A regular file of the packed folder and its key in the archive.
struct Member
{
    QString key;
    QString path;
};
// In key order, the order of the archive.
using Members = std::vector<Member>;

// Every regular file under `root`, hidden ones included; symbolic links are never followed and
// never packed. A folder that cannot be listed gives nothing.
Members list(const QString &root);

// Writes an archive of a known number of entries to `sink` as they are added.
class Writer
{
public:
    Writer(Sink sink, qsizetype entries);
    void add(const QString &key, QByteArrayView content);
    // The file's content as it is when opened, read a part at a time; throws FileError when it
    // cannot be read whole.
    void addFile(const QString &key, const QString &path);
    // Writes the offset table and the trailer; every announced entry must have been added.
    void finish();

private:
    void begin(const QString &key, quint64 size);
    void put(QByteArrayView bytes);

    Sink m_sink;
    qsizetype m_entries;
    quint64 m_written = 0;
    std::vector<quint64> m_offsets;
};

// Where an entry's content lies in an archive.
struct Stored
{
    qint64 offset = 0;
    qint64 size = 0;
};
// By key; of keys that appear more than once the last one counts.
using Index = std::map<QString, Stored>;

// The entries of an archive read from `archive` (random access); throws BackupError::badFormat
// when it is not a binary property list whose top level is a dictionary from text to data, or
// when a key holds U+0000.
Index index(QIODevice &archive);
// An entry's content, whole; throws FileError when it cannot be read.
QByteArray read(QIODevice &archive, const Stored &entry);
// An entry's content into `sink`, a part at a time; throws FileError when it cannot be read.
void copy(QIODevice &archive, const Stored &entry, const Sink &sink);

// The same in memory, for archives small enough to hold whole: the archive of `entries`, and the
// entries of `archive` (throwing as index does).
QByteArray pack(const Entries &entries);
Entries unpack(const QByteArray &archive);

// Refuses keys that could write outside `destination` with BackupError::badFormat: an empty one,
// one beginning with "/", one with a ".." component, one that would not lie inside the
// destination, and one that would pass through (or end on) a symbolic link inside it.
void checkKeys(const std::vector<QString> &keys, const QString &destination);

// The file `key` of `destination` (its folders made, each owner-only) becomes `source`, a file
// on the same file system, moved over whatever was there. Throws FileError when it cannot.
void moveInto(const QString &source, const QString &key, const QString &destination);

} // namespace BackupArchive

} // namespace rv
