/*
 * Turns a clip's text into another text: indented JSON, Base64 in either direction, or a slug.
 * apply() picks the conversion by enum value and passes its result on, an empty optional meaning
 * that the text does not suit it. The JSON path parses with Qt and then walks the tree with a
 * small recursive writer that appends to one string, so its pieces must be written in output
 * order. Raw names and labels come from one table, and nothing is kept between calls.
 */
#include "clipboard/ClipTransform.h"

#include "clipboard/NamedCases.h"
#include "infra/WholeNumber.h"
#include "l10n/L10n.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace rv::clipTransform {

namespace {

// Each row pairs a case with its raw name and the label that label() hands to L10n::t, so a new
// enum case needs a row here as well as a branch in apply().
const namedCases::Entry<ClipTransform> transforms[] = {
    {ClipTransform::JsonPretty, "jsonPretty", "Formatar JSON"},
    {ClipTransform::Base64Encode, "base64Encode", "Base64 codificar"},
    {ClipTransform::Base64Decode, "base64Decode", "Base64 decodificar"},
    {ClipTransform::Slugify, "slugify", "Slug"},
};

// Whole numbers up to here are written out in full; larger ones in exponent form.
constexpr qint64 largestPlainWhole = 999'999'999'999'999;

// Writes JSON the way the clip menus have always shown it; QJsonDocument's indented form writes
// "key": value with four-space indents and escapes nothing differently, so it cannot be used.
class PrettyJsonWriter
{
public:
    QString result() const { return m_out; }

    // The caller has already indented the line the value starts on; `depth` is the level of that
    // line, and members go one deeper. An array inside a top-level object gets depth 1: its
    // elements are indented four spaces and its closing bracket two.
    void write(const QJsonValue &value, int depth)
    {
        switch (value.type()) {
        case QJsonValue::Object:
            writeObject(value.toObject(), depth);
            break;
        case QJsonValue::Array:
            writeArray(value.toArray(), depth);
            break;
        case QJsonValue::String:
            writeString(value.toString());
            break;
        case QJsonValue::Double:
            writeNumber(value);
            break;
        case QJsonValue::Bool:
            m_out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
            break;
        default:
            m_out += QLatin1String("null");
            break;
        }
    }

private:
    void indent(int depth) { m_out += QString(depth * 2, u' '); }

    // The comma goes before each member but the first, so none trails the last. An empty object
    // takes the same path and comes out as a brace, a blank line and a brace.
    void writeObject(const QJsonObject &object, int depth)
    {
        QStringList keys = object.keys();
        // Plain comparison of code points (UTF-16 order differs above the surrogate range).
        std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) { return a.toUcs4() < b.toUcs4(); });
        m_out += QLatin1String("{\n");
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (i > 0)
                m_out += QLatin1String(",\n");
            indent(depth + 1);
            writeString(keys[i]);
            m_out += QLatin1String(" : ");
            write(object.value(keys[i]), depth + 1);
        }
        m_out += u'\n';
        indent(depth);
        m_out += u'}';
    }

    void writeArray(const QJsonArray &array, int depth)
    {
        m_out += QLatin1String("[\n");
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (i > 0)
                m_out += QLatin1String(",\n");
            indent(depth + 1);
            write(array.at(i), depth + 1);
        }
        m_out += u'\n';
        indent(depth);
        m_out += u']';
    }

    void writeString(const QString &text)
    {
        m_out += u'"';
        for (QChar c : text) {
            switch (c.unicode()) {
            case u'"':
                m_out += QLatin1String("\\\"");
                break;
            case u'\\':
                m_out += QLatin1String("\\\\");
                break;
            case u'\n':
                m_out += QLatin1String("\\n");
                break;
            case u'\r':
                m_out += QLatin1String("\\r");
                break;
            case u'\t':
                m_out += QLatin1String("\\t");
                break;
            case u'\b':
                m_out += QLatin1String("\\b");
                break;
            case u'\f':
                m_out += QLatin1String("\\f");
                break;
            default:
                // JSON forbids raw control characters in strings, so those without a short escape
                // are written as four hex digits: U+001F ends in 001f. Everything else is copied
                // by UTF-16 unit, which leaves surrogate pairs whole.
                if (c.unicode() < 0x20)
                    m_out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                else
                    m_out += c;
            }
        }
        m_out += u'"';
    }

    void writeNumber(const QJsonValue &value)
    {
        const QVariant number = value.toVariant();
        // An integer is written from its 64-bit value, because a double holds every whole number
        // exactly only up to 2^53: 9007199254740993 would turn into 9007199254740992.
        if (number.typeId() == QMetaType::LongLong) {
            m_out += QString::number(number.toLongLong());
            return;
        }
        const double d = value.toDouble();
        // Whole numbers are written without a fraction, as the reader gave them.
        if (const std::optional<qint64> whole = wholeNumber(d, -largestPlainWhole, largestPlainWhole))
            m_out += QString::number(*whole);
        else
            m_out += QString::number(d, 'g', QLocale::FloatingPointShortest);
    }

    QString m_out;
};

bool isBase64Character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
}

// Decomposing splits "é" into "e" and a combining accent, which is dropped. Recomposing at the end
// joins what was split without being an accent, such as Hangul syllables. Letters without a
// decomposition, such as "ø", stay as they are.
QString foldDiacritics(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    }
    return folded.normalized(QString::NormalizationForm_C);
}

} // namespace

QList<ClipTransform> allCases()
{
    return namedCases::all(transforms);
}

QString rawValue(ClipTransform transform)
{
    return QString::fromUtf8(namedCases::find(transforms, transform).raw);
}

QString label(ClipTransform transform)
{
    return L10n::t(QString::fromUtf8(namedCases::find(transforms, transform).label));
}

std::optional<QString> apply(ClipTransform transform, const QString &text)
{
    switch (transform) {
    case ClipTransform::JsonPretty:
        return jsonPretty(text);
    case ClipTransform::Base64Encode:
        return base64Encode(text);
    case ClipTransform::Base64Decode:
        return base64Decode(text);
    case ClipTransform::Slugify:
        return slugify(text);
    }
    return std::nullopt;
}

std::optional<QString> jsonPretty(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !(document.isObject() || document.isArray()))
        return std::nullopt;
    PrettyJsonWriter writer;
    writer.write(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()), 0);
    return writer.result();
}

QString base64Encode(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

std::optional<QString> base64Decode(const QString &text)
{
    QByteArray alphabetOnly;
    for (char c : text.trimmed().toUtf8()) {
        if (isBase64Character(c))
            alphabetOnly += c;
    }
    // The strict option makes misplaced padding fail here instead of being passed over; the filter
    // above only removes characters foreign to the alphabet.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(alphabetOnly, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy object and the conversion to QString does the work, so with `auto`
    // here hasError() would be asked too early. Stateless makes a sequence cut off at the end
    // count as an error.
    QString result = utf8.decode(decoded.decoded);
    if (utf8.hasError())
        return std::nullopt;
    return result;
}

// "Olá, Mundo!" folds to "Ola, Mundo!"; the comma gives a hyphen, the space after it none, and the
// hyphen from the final "!" is cut off, leaving "ola-mundo".
QString slugify(const QString &text)
{
    const QString folded = foldDiacritics(text);
    QString slug;
    bool lastWasHyphen = false;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, folded);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1; end = graphemes.toNextBoundary()) {
        const QString character = folded.mid(start, end - start);
        start = end;
        // The first full code point decides for the whole grapheme, so a letter stored as a
        // surrogate pair is still seen as a letter.
        const char32_t first = character.toUcs4().value(0);
        if (QChar::isLetter(first) || QChar::isNumber(first)) {
            slug += character.toLower();
            lastWasHyphen = false;
        } else if (!lastWasHyphen && !slug.isEmpty()) {
            slug += u'-';
            lastWasHyphen = true;
        }
    }
    while (slug.endsWith(u'-'))
        slug.chop(1);
    return slug;
}

} // namespace rv::clipTransform
