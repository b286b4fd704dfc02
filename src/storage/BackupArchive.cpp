/*
 * Writes and reads a backup as a binary property list whose root dictionary maps keys to data
 * objects. Writer must know the number of entries beforehand: it emits the dictionary first, then
 * each key and value, then the offset table and trailer, so its sink never has to seek. Reader
 * starts from the trailer and yields positions, which read and copy use to fetch contents later.
 * File contents pass through in parts, so they need not fit in memory. Keys must go through
 * checkKeys before moveInto, which does not check them.
 */
#include "storage/BackupArchive.h"

#include "infra/PrivateFiles.h"
#include "storage/BackupError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <filesystem>

namespace rv::BackupArchive {

namespace {

namespace fs = std::filesystem;

const QByteArray signature = QByteArrayLiteral("bplist00");
// Six unused bytes, the size of an offset, the size of an object reference, then three
// big-endian 64-bit numbers: objects, root object, offset table position.
constexpr qint64 trailerSize = 32;
// A file's content is read and written this much at a time.
constexpr qint64 partSize = 1024 * 1024;

// The high four bits of an object's first byte. Reader keeps the raw number, so a type not listed
// here matches none of its tests.
enum ObjectType : quint8 { integer = 0x1, data = 0x4, asciiString = 0x5, utf16String = 0x6, dictionary = 0xD };
// A low nibble of all ones: the length follows as an integer object.
constexpr quint8 lengthFollows = 0xF;

// The narrowest width, of 1, 2, 3, 4 or 8 bytes, that holds `value`: what libplist gives offsets
// and references (integer objects have no 3-byte form and take 4).
int widthOf(quint64 value)
{
    if (value < 0x100)
        return 1;
    if (value < 0x10000)
        return 2;
    if (value < 0x1000000)
        return 3;
    if (value < 0x100000000)
        return 4;
    return 8;
}

// Filled from the last byte back: 0x1234 in 3 bytes gives 00 12 34. A value too large for the
// width loses its high bytes, so the width must come from widthOf or be 8.
QByteArray bigEndian(quint64 value, int width)
{
    QByteArray bytes(width, Qt::Uninitialized);
    for (int i = width - 1; i >= 0; --i, value >>= 8)
        bytes[i] = char(value & 0xFF);
    return bytes;
}

// Takes at most 8 bytes; with more, the first ones would be shifted out.
quint64 fromBigEndian(QByteArrayView bytes)
{
    quint64 value = 0;
    for (const char byte : bytes)
        value = (value << 8) | quint8(byte);
    return value;
}

// An object's marker: its type and, from 15 on, its length as an integer object after it.
QByteArray marker(ObjectType type, quint64 length)
{
    // Data of length 5 gives the single byte 0x45. A length of 15 already needs the long form, as
    // that nibble is the flag for it.
    if (length < lengthFollows)
        return QByteArray(1, char(type << 4 | length));
    // An integer object stores its width as a power of two. Data of length 300 needs 2 bytes, so
    // power is 1 and the result is 4F 11 01 2C; a length of 70000 would fit in 3 bytes but takes
    // 4.
    const int width = widthOf(length) == 3 ? 4 : widthOf(length);
    const int power = width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3;
    return QByteArray(1, char(type << 4 | lengthFollows)) + char(integer << 4 | power) + bigEndian(length, width);
}

// A key as a string object: ASCII as it is, anything else as UTF-16, big-endian.
QByteArray keyObject(const QString &key)
{
    const bool ascii = std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return marker(asciiString, quint64(key.size())) + key.toLatin1();
    // The length counts UTF-16 units, so a key of two accented letters has length 2 and 4 bytes of
    // content.
    QByteArray object = marker(utf16String, quint64(key.size()));
    for (const QChar c : key)
        object.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return object;
}

// Being noreturn lets Reader::text end in this call without returning a value.
[[noreturn]] void badFormat()
{
    throw BackupError(BackupError::badFormat);
}

// The name for a FileError; a device that is not a file, such as the buffer in unpack, has none.
QString nameOf(const QIODevice &device)
{
    const auto file = qobject_cast<const QFile *>(&device);
    return file ? file->fileName() : QString();
}

// Reads a property list from a device that may be far larger than memory. Every position and
// length comes from the list itself, so each one is checked against the list's bounds first.
class Reader
{
public:
    explicit Reader(QIODevice &device) : m_device(device), m_size(device.size())
    {
        // The size comes first, so that signature and trailer can both be read without
        // overlapping: at least 8 + 32 = 40 bytes.
        if (m_size < qint64(signature.size()) + trailerSize || bytesAt(0, signature.size()) != signature)
            badFormat();
        const QByteArray trailer = bytesAt(m_size - trailerSize, trailerSize);
        m_offsetWidth = quint8(trailer.at(6));
        m_referenceWidth = quint8(trailer.at(7));
        m_objects = fromBigEndian(QByteArrayView(trailer).sliced(8, 8));
        m_root = fromBigEndian(QByteArrayView(trailer).sliced(16, 8));
        m_table = fromBigEndian(QByteArrayView(trailer).sliced(24, 8));
        const quint64 tableRoom = quint64(m_size - trailerSize);
        // The order counts: the width is known to be nonzero before the division, and the table to
        // lie before the trailer before the subtraction. Dividing the room, rather than
        // multiplying the object count, keeps a huge count from overflowing. Afterwards the table
        // entry of any index below m_objects lies before the trailer.
        if (m_offsetWidth < 1 || m_offsetWidth > 8 || m_referenceWidth < 1 || m_referenceWidth > 8 || m_objects == 0
            || m_root >= m_objects || m_table < quint64(signature.size()) || m_table > tableRoom
            || m_objects > (tableRoom - m_table) / m_offsetWidth)
            badFormat();
    }

    Index dictionaryOfData()
    {
        const Object root = object(m_root);
        // Each entry needs two references, one for its key and one for its value. Bounding the
        // length here also bounds how much the next line reads.
        if (root.type != dictionary || root.length > (m_table - root.start) / (2 * quint64(m_referenceWidth)))
            badFormat();
        const QByteArray references = bytesAt(root.start, 2 * root.length * m_referenceWidth);
        const auto reference = [&](quint64 index) {
            return fromBigEndian(QByteArrayView(references).sliced(qsizetype(index * m_referenceWidth), m_referenceWidth));
        };
        Index entries;
        for (quint64 i = 0; i < root.length; ++i) {
            // All key references come before all value references: with 3 entries, entry 1 has its
            // key at reference 1 and its value at 3 + 1 = 4.
            const QString key = text(object(reference(i)));
            const Object value = object(reference(root.length + i));
            if (value.type != data || value.length > m_table - value.start)
                badFormat();
            // Only the position is kept, not the content. If a key occurs twice, the later entry
            // stays.
            entries[key] = Stored{qint64(value.start), qint64(value.length)};
        }
        return entries;
    }

private:
    struct Object
    {
        quint8 type = 0;
        quint64 length = 0;   // in the object's units: bytes, UTF-16 code units, entries
        quint64 start = 0;    // where its content begins
    };

    QByteArray bytesAt(quint64 at, quint64 length)
    {
        if (!m_device.seek(qint64(at)))
            throw FileError(nameOf(m_device), m_device.errorString());
        const QByteArray bytes = m_device.read(qint64(length));
        if (quint64(bytes.size()) != length)
            badFormat();
        return bytes;
    }

    Object object(quint64 index)
    {
        if (index >= m_objects)
            badFormat();
        const quint64 at = fromBigEndian(bytesAt(m_table + index * m_offsetWidth, m_offsetWidth));
        // Objects lie between the signature and the offset table; an offset that points elsewhere
        // is refused.
        if (at < quint64(signature.size()) || at >= m_table)
            badFormat();
        // Ten bytes cover the longest head: marker, integer marker and an 8-byte length. Cutting
        // it at the table means that start never passes m_table, so callers can subtract the two
        // without wrapping below zero.
        const QByteArray head = bytesAt(at, std::min<quint64>(10, m_table - at));
        Object found{quint8(quint8(head.at(0)) >> 4), quint64(quint8(head.at(0)) & 0xF), at + 1};
        if (found.length == lengthFollows) {
            if (head.size() < 2 || quint8(head.at(1)) >> 4 != integer || (quint8(head.at(1)) & 0xF) > 3)
                badFormat();
            // The low nibble is an exponent from 0 to 3, for widths of 1, 2, 4 or 8. A second byte
            // of 0x11 means 2 length bytes, so the content begins at at + 4.
            const int width = 1 << (quint8(head.at(1)) & 0xF);
            if (head.size() < 2 + width)
                badFormat();
            found.length = fromBigEndian(QByteArrayView(head).sliced(2, width));
            found.start = at + 2 + quint64(width);
        }
        return found;
    }

    // A key: a string object without U+0000 (no path holds it).
    QString text(const Object &key)
    {
        if (key.type == asciiString && key.length <= m_table - key.start) {
            const QByteArray bytes = bytesAt(key.start, key.length);
            if (bytes.contains('\0'))
                badFormat();
            // Gives the same text for plain ASCII and also takes bytes from 0x80 up.
            return QString::fromUtf8(bytes);
        }
        // Halving the room, instead of doubling the length, keeps a huge length from overflowing
        // the test.
        if (key.type == utf16String && key.length <= (m_table - key.start) / 2) {
            const QByteArray bytes = bytesAt(key.start, 2 * key.length);
            QString decoded(qsizetype(key.length), Qt::Uninitialized);
            for (qsizetype i = 0; i < decoded.size(); ++i) {
                decoded[i] = QChar(qFromBigEndian<quint16>(bytes.constData() + 2 * i));
                if (decoded.at(i).isNull())
                    badFormat();
            }
            return decoded;
        }
        badFormat();
    }

    // Not owned: the device must outlive the reader, and its position moves with each read.
    QIODevice &m_device;
    qint64 m_size;
    int m_offsetWidth = 0;
    int m_referenceWidth = 0;
    quint64 m_objects = 0;
    quint64 m_root = 0;
    // Where the offset table starts, which is also the upper bound for the content of every
    // object.
    quint64 m_table = 0;
};

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

// Refuses a key that could lead outside the root. The root must already be absolute and clean, as
// rootOf makes it, because the prefix test compares text.
void checkKey(const QString &key, const QString &root)
{
    if (key.isEmpty() || key.startsWith(QLatin1Char('/')))
        badFormat();
    const QStringList components = key.split(QLatin1Char('/'));
    // Refused wherever it stands, so a/../b fails although it would stay inside the root.
    if (components.contains(QStringLiteral("..")))
        badFormat();
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + key);
    // The slash is part of the prefix, so that /data2/x does not pass for something under /data.
    if (!target.startsWith(root + QLatin1Char('/')))
        badFormat();
    // For the key a/b this tests root/a and then root/a/b, so a link already present at any step
    // is refused, since writing through it could leave the root. A component that does not exist
    // yet is no link and passes.
    QString walked = root;
    for (const QString &component : components) {
        if (component.isEmpty() || component == QLatin1String("."))
            continue;
        walked += QLatin1Char('/') + component;
        if (isLink(walked))
            badFormat();
    }
}

QString rootOf(const QString &destination)
{
    return QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
}

} // namespace

Members list(const QString &root)
{
    // A later item with the same key (two names that read the same as text) replaces an earlier.
    std::map<QString, QString> byKey;
    const fs::path base(root.toStdString());
    std::error_code error;
    // Folders without read permission are passed over, and links to folders are not entered.
    fs::recursive_directory_iterator walk(base, fs::directory_options::skip_permission_denied, error);
    if (error)
        return {};
    for (auto it = fs::begin(walk); it != fs::end(walk); it.increment(error)) {
        if (error)
            break;
        std::error_code statusError;
        // symlink_status looks at the entry itself, so a link to a regular file is left out along
        // with folders and sockets.
        if (it->symlink_status(statusError).type() != fs::file_type::regular || statusError)
            continue;
        // The key is the path below the root with forward slashes: /r/a/b.txt under /r becomes
        // a/b.txt.
        byKey[QString::fromStdString(it->path().lexically_relative(base).generic_string())] =
            QString::fromStdString(it->path().string());
    }
    Members members;
    members.reserve(byKey.size());
    // The map hands the members over sorted by key.
    for (auto &[key, path] : byKey)
        members.push_back({key, path});
    return members;
}

Writer::Writer(Sink sink, qsizetype entries)
    : m_sink(std::move(sink))
    , m_entries(entries)
{
    // Object 0 is the dictionary; key i is object 1 + 2i and its value the object after it.
    const quint64 objects = 2 * quint64(entries) + 1;
    // finish writes the same widthOf(objects) into the trailer, and the two must agree. 200
    // entries make 401 objects, so each reference takes 2 bytes.
    const int width = widthOf(objects);
    m_offsets.reserve(objects);
    put(signature);
    // An object's place in m_offsets is its number, so offsets must be recorded in the order of
    // the numbers, each just before its object is written.
    m_offsets.push_back(m_written);
    QByteArray dictionaryObject = marker(dictionary, quint64(entries));
    for (qsizetype i = 0; i < entries; ++i)
        dictionaryObject.append(bigEndian(1 + 2 * quint64(i), width));
    for (qsizetype i = 0; i < entries; ++i)
        dictionaryObject.append(bigEndian(2 + 2 * quint64(i), width));
    put(dictionaryObject);
}

// All output has to pass through here, because m_written is where the next object's offset comes
// from.
void Writer::put(QByteArrayView bytes)
{
    m_sink(bytes);
    m_written += quint64(bytes.size());
}

void Writer::begin(const QString &key, quint64 size)
{
    // With 2 entries announced the offsets grow from 1 to 5, and a third entry is refused. The
    // caller must put exactly `size` bytes after this header, or a reader would take the bytes of
    // the next object for content.
    if (qsizetype(m_offsets.size()) >= 1 + 2 * m_entries)
        throw BackupError(BackupError::ioFailure);
    m_offsets.push_back(m_written);
    put(keyObject(key));
    m_offsets.push_back(m_written);
    put(marker(data, size));
}

void Writer::add(const QString &key, QByteArrayView content)
{
    begin(key, quint64(content.size()));
    put(content);
}

void Writer::addFile(const QString &key, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileError(path, file.errorString());
    // Fixed here because the length is written before the content. Bytes appended to the file
    // later are left out, and a file that shrinks ends in an error after the sink has already
    // received part of the entry.
    const qint64 size = file.size();
    begin(key, quint64(size));
    QByteArray part(std::min(size, partSize), Qt::Uninitialized);
    for (qint64 left = size; left > 0;) {
        const qint64 read = file.read(part.data(), std::min(left, partSize));
        if (read <= 0)
            throw FileError(path, read < 0 ? file.errorString() : QStringLiteral("the file got shorter while it was read"));
        put(QByteArrayView(part.constData(), read));
        left -= read;
    }
}

void Writer::finish()
{
    const quint64 objects = m_offsets.size();
    // With fewer entries than announced, the dictionary would refer to objects that were never
    // written.
    if (qsizetype(objects) != 1 + 2 * m_entries)
        throw BackupError(BackupError::ioFailure);
    const quint64 table = m_written;
    // The table starts after every object, so a width that holds its position holds each offset
    // too.
    const int width = widthOf(table);
    QByteArray tail;
    tail.reserve(qsizetype(objects) * width + trailerSize);
    for (const quint64 offset : m_offsets)
        tail.append(bigEndian(offset, width));
    tail.append(QByteArray(6, '\0')).append(char(width)).append(char(widthOf(objects)));
    // The root is object 0. An archive without entries has its table at 8 + 1 = 9 and is 9 + 1 +
    // 32 = 42 bytes long.
    tail.append(bigEndian(objects, 8)).append(bigEndian(0, 8)).append(bigEndian(table, 8));
    put(tail);
}

Index index(QIODevice &archive)
{
    return Reader(archive).dictionaryOfData();
}

// Holds the whole content in memory; copy suits large entries better. The entry must come from the
// index of this same archive.
QByteArray read(QIODevice &archive, const Stored &entry)
{
    QByteArray content;
    content.reserve(entry.size);
    copy(archive, entry, [&content](QByteArrayView part) { content.append(part); });
    return content;
}

void copy(QIODevice &archive, const Stored &entry, const Sink &sink)
{
    // Seeking first lets entries be copied in any order, wherever earlier reads left the device.
    if (!archive.seek(entry.offset))
        throw FileError(nameOf(archive), archive.errorString());
    QByteArray part(std::min(entry.size, partSize), Qt::Uninitialized);
    for (qint64 left = entry.size; left > 0;) {
        const qint64 read = archive.read(part.data(), std::min(left, partSize));
        // Reading nothing before the entry is complete is an error too; otherwise the loop would
        // never end.
        if (read <= 0)
            throw FileError(nameOf(archive), archive.errorString());
        sink(QByteArrayView(part.constData(), read));
        left -= read;
    }
}

QByteArray pack(const Entries &entries)
{
    QByteArray archive;
    Writer writer([&archive](QByteArrayView part) { archive.append(part); }, qsizetype(entries.size()));
    for (const auto &[key, content] : entries)
        writer.add(key, content);
    writer.finish();
    return archive;
}

Entries unpack(const QByteArray &archive)
{
    QBuffer device;
    device.setData(archive);
    device.open(QIODevice::ReadOnly);
    Entries entries;
    // The contents are cut straight from the array, as Reader has already checked each position
    // and length against it.
    for (const auto &[key, stored] : index(device))
        entries[key] = archive.mid(stored.offset, stored.size);
    return entries;
}

// Throws at the first bad key, so calling it with all keys before moving anything leaves the
// destination untouched when one is refused.
void checkKeys(const std::vector<QString> &keys, const QString &destination)
{
    const QString root = rootOf(destination);
    for (const QString &key : keys)
        checkKey(key, root);
}

void moveInto(const QString &source, const QString &key, const QString &destination)
{
    const QString target = QDir::cleanPath(rootOf(destination) + QLatin1Char('/') + key);
    const QString folder = QFileInfo(target).absolutePath();
    if (!PrivateFiles::makeFolder(folder))
        throw FileError(folder, QStringLiteral("cannot create the folder"));
    std::error_code error;
    // A rename consumes the source and replaces a file already at the target. It cannot cross file
    // systems, so the source has to lie on the same one as the destination.
    fs::rename(fs::path(source.toStdString()), fs::path(target.toStdString()), error);
    if (error)
        throw FileError(target, QString::fromStdString(error.message()));
}

} // namespace rv::BackupArchive
