#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

namespace rv::test {

// Binary property lists made byte by byte, so that a test can put in them what no writer would.

// A string object as the binary format stores text with characters beyond ASCII: UTF-16,
// big-endian, its length in code units (from 15 on, as an integer object after the marker).
inline QByteArray utf16Object(const QString &text)
{
    QByteArray object;
    if (text.size() < 15) {
        object.append(char(0x60 | text.size()));
    } else {
        object.append(char(0x6F));
        object.append(char(0x10));
        object.append(char(text.size()));
    }
    for (const QChar c : text) {
        object.append(char(c.unicode() >> 8));
        object.append(char(c.unicode() & 0xFF));
    }
    return object;
}

inline QByteArray asciiObject(const QByteArray &text)
{
    return char(0x50 | text.size()) + text;
}

inline QByteArray dataObject(const QByteArray &bytes)
{
    return char(0x40 | bytes.size()) + bytes;
}

// A list whose root is a dictionary of one entry, `key` to `value` (both objects as above).
// One-byte offsets and references; `tableAt`, when given, replaces the trailer's position of
// the offset table.
inline QByteArray oneEntryDictionary(const QByteArray &key, const QByteArray &value, qint64 tableAt = -1)
{
    const QList<QByteArray> objects{QByteArray::fromHex("d10102"), key, value};
    QByteArray bytes("bplist00");
    QByteArray offsets;
    for (const QByteArray &object : objects) {
        offsets.append(char(bytes.size()));
        bytes.append(object);
    }
    const qint64 table = tableAt >= 0 ? tableAt : bytes.size();
    bytes.append(offsets);
    const auto bigEndian = [](quint64 value) {
        QByteArray number(8, '\0');
        qToBigEndian(value, number.data());
        return number;
    };
    bytes.append(QByteArray(6, '\0') + char(1) + char(1));
    bytes.append(bigEndian(quint64(objects.size())) + bigEndian(0) + bigEndian(quint64(table)));
    return bytes;
}

} // namespace rv::test
