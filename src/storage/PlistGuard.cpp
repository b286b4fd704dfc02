#include "storage/PlistGuard.h"

#include <cstdint>

namespace rv::PlistGuard {

namespace {

// The last 32 bytes of the list: six unused bytes, the size of an offset, the size of an object
// reference, then three big-endian 64-bit numbers: objects, root object, offset table position.
constexpr uint64_t trailerSize = 32;
constexpr uint8_t asciiString = 0x5;
constexpr uint8_t utf16String = 0x6;
constexpr uint8_t integer = 0x1;
// A low nibble of all ones: the length follows as an integer object.
constexpr uint8_t lengthFollows = 0xF;

uint8_t byteAt(const QByteArray &bytes, uint64_t at)
{
    return uint8_t(bytes.at(qsizetype(at)));
}

// The big-endian number of `size` (1 to 8) bytes at `at`; the caller has checked the bounds.
uint64_t bigEndian(const QByteArray &bytes, uint64_t at, uint64_t size)
{
    uint64_t value = 0;
    for (uint64_t i = 0; i < size; ++i)
        value = (value << 8) | byteAt(bytes, at + i);
    return value;
}

// Whether the string object at `at` can be read before `end` (where the offset table begins)
// and holds no NUL; any other object passes.
bool stringPasses(const QByteArray &bytes, uint64_t at, uint64_t end)
{
    const uint8_t marker = byteAt(bytes, at);
    const uint8_t type = marker >> 4;
    if (type != asciiString && type != utf16String)
        return true;
    uint64_t length = marker & 0xF;
    uint64_t start = at + 1;
    if (length == lengthFollows) {
        if (start >= end || byteAt(bytes, start) >> 4 != integer)
            return false;
        const uint8_t power = byteAt(bytes, start) & 0xF;
        if (power > 3)
            return false;
        const uint64_t lengthSize = uint64_t(1) << power;
        if (lengthSize > end - start - 1)
            return false;
        length = bigEndian(bytes, start + 1, lengthSize);
        start += 1 + lengthSize;
    }
    const uint64_t unitSize = type == utf16String ? 2 : 1;
    if (length > (end - start) / unitSize)
        return false;
    for (uint64_t unit = 0; unit < length; ++unit) {
        const uint64_t first = start + unit * unitSize;
        if (byteAt(bytes, first) == 0 && (unitSize == 1 || byteAt(bytes, first + 1) == 0))
            return false;
    }
    return true;
}

} // namespace

bool passes(const QByteArray &binary)
{
    const uint64_t size = uint64_t(binary.size());
    if (size < trailerSize)
        return false;
    const uint64_t trailer = size - trailerSize;
    const uint64_t offsetSize = byteAt(binary, trailer + 6);
    const uint64_t objects = bigEndian(binary, trailer + 8, 8);
    const uint64_t table = bigEndian(binary, trailer + 24, 8);
    if (offsetSize == 0 || offsetSize > 8 || table > trailer || objects > (trailer - table) / offsetSize)
        return false;
    for (uint64_t object = 0; object < objects; ++object) {
        const uint64_t offset = bigEndian(binary, table + object * offsetSize, offsetSize);
        // An offset into the table or beyond is no object; libplist refuses it when it is used.
        if (offset < table && !stringPasses(binary, offset, table))
            return false;
    }
    return true;
}

} // namespace rv::PlistGuard
