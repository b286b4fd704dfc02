#include "clipboard/ClipColor.h"

#include <algorithm>

namespace rv::ClipColor {

namespace {
bool isAsciiHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
} // namespace

std::optional<QColor> parse(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // Views, not copies: every card asks this of its clip, whose text may be very long.
    const QStringView trimmed = QStringView(*text).trimmed();
    if (!trimmed.startsWith(u'#'))
        return std::nullopt;
    // Every accepted character is one ASCII digit, so counting UTF-16 units counts characters.
    const QStringView code = trimmed.mid(1);
    if (code.size() != 3 && code.size() != 6 && code.size() != 8)
        return std::nullopt;
    if (!std::all_of(code.cbegin(), code.cend(), isAsciiHexDigit))
        return std::nullopt;
    QString digits = code.toString();
    if (digits.size() == 3) {
        QString doubled;
        for (QChar digit : digits)
            doubled.append(digit).append(digit);
        digits = doubled;
    }

    const quint64 value = digits.toULongLong(nullptr, 16);
    auto byteAt = [value](int shift) { return int((value >> shift) & 0xFF); };
    if (digits.size() == 8)
        return QColor(byteAt(24), byteAt(16), byteAt(8), byteAt(0));
    return QColor(byteAt(16), byteAt(8), byteAt(0));
}

} // namespace rv::ClipColor
