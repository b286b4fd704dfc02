#include "infra/JsonEscape.h"

#include <QStringEncoder>

namespace rv::JsonEscape {

namespace {

char hexDigit(char16_t unit, int shift)
{
    return "0123456789abcdef"[(unit >> shift) & 0xf];
}

void appendEscaped(QByteArray &json, char16_t unit)
{
    switch (unit) {
    case u'"':
        json += "\\\"";
        return;
    case u'\\':
        json += "\\\\";
        return;
    case u'\b':
        json += "\\b";
        return;
    case u'\f':
        json += "\\f";
        return;
    case u'\n':
        json += "\\n";
        return;
    case u'\r':
        json += "\\r";
        return;
    case u'\t':
        json += "\\t";
        return;
    default:
        break;
    }
    const char escape[] = {'\\', 'u', hexDigit(unit, 12), hexDigit(unit, 8), hexDigit(unit, 4), hexDigit(unit, 0)};
    json.append(escape, sizeof escape);
}

} // namespace

void append(QByteArray &json, QStringView text)
{
    // Runs of units that need no escape go through Qt's UTF-8 encoder whole; a run never ends
    // inside a surrogate pair, so the encoder never sees half a character.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const auto appendRun = [&](qsizetype from, qsizetype to) {
        if (from == to)
            return;
        const QStringView run = text.sliced(from, to - from);
        const qsizetype start = json.size();
        json.resize(start + utf8.requiredSpace(run.size()));
        const char *end = utf8.appendToBuffer(json.data() + start, run);
        json.resize(end - json.constData());
    };
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype runStart = 0;
    for (qsizetype index = 0; index < size; ++index) {
        const char16_t unit = units[index];
        if (unit >= 0x20 && unit != u'"' && unit != u'\\' && !QChar::isSurrogate(unit))
            continue;
        if (QChar::isHighSurrogate(unit) && index + 1 < size && QChar::isLowSurrogate(units[index + 1])) {
            ++index;
            continue;
        }
        appendRun(runStart, index);
        appendEscaped(json, unit);
        runStart = index + 1;
    }
    appendRun(runStart, size);
}

} // namespace rv::JsonEscape
