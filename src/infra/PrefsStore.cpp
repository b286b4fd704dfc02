#include "infra/PrefsStore.h"

#include "infra/ReferenceDate.h"
#include "infra/UserDefaults.h"
#include "infra/ValueConversion.h"

#include <QJsonArray>

namespace rv {

PrefsStore::PrefsStore(QString ns, UserDefaults &defaults)
    : m_namespace(std::move(ns))
    , m_defaults(&defaults)
{
}

QString PrefsStore::key(const QString &name) const
{
    return m_namespace + QLatin1Char('.') + name;
}

std::optional<QString> PrefsStore::string(const QString &name) const
{
    return conversion::toText(m_defaults->value(key(name)));
}

QString PrefsStore::string(const QString &name, const QString &fallback) const
{
    return string(name).value_or(fallback);
}

bool PrefsStore::boolean(const QString &name, bool fallback) const
{
    return conversion::toBool(m_defaults->value(key(name))).value_or(fallback);
}

qint64 PrefsStore::integer(const QString &name, qint64 fallback, qint64 least, qint64 most) const
{
    const std::optional<qint64> stored = conversion::toInteger(m_defaults->value(key(name)));
    return stored && *stored >= least && *stored <= most ? *stored : fallback;
}

double PrefsStore::number(const QString &name, double fallback, double least, double most) const
{
    const std::optional<double> stored = conversion::toDouble(m_defaults->value(key(name)));
    return stored && *stored >= least && *stored <= most ? *stored : fallback;
}

std::optional<QByteArray> PrefsStore::data(const QString &name) const
{
    const QJsonValue stored = m_defaults->value(key(name));
    if (!stored.isString())
        return std::nullopt;
    const QString text = stored.toString();
    // Non-ASCII letters would turn into '?' on the way to Latin-1, which no Base64 text holds.
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
    }
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

std::optional<QDateTime> PrefsStore::date(const QString &name) const
{
    return ReferenceDate::fromJson(m_defaults->value(key(name)));
}

std::optional<QStringList> PrefsStore::stringList(const QString &name) const
{
    const QJsonValue stored = m_defaults->value(key(name));
    if (!stored.isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue &element : stored.toArray()) {
        if (!element.isString())
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

void PrefsStore::setString(const QString &name, const std::optional<QString> &value)
{
    if (value)
        m_defaults->setValue(key(name), *value);
    else
        m_defaults->remove(key(name));
}

void PrefsStore::setBool(const QString &name, bool value)
{
    m_defaults->setValue(key(name), value);
}

void PrefsStore::setInt(const QString &name, qint64 value)
{
    m_defaults->setValue(key(name), value);
}

void PrefsStore::setDouble(const QString &name, double value)
{
    m_defaults->setValue(key(name), value);
}

void PrefsStore::setData(const QString &name, const QByteArray &value)
{
    m_defaults->setValue(key(name), QString::fromLatin1(value.toBase64()));
}

void PrefsStore::setDate(const QString &name, const QDateTime &value)
{
    m_defaults->setValue(key(name), ReferenceDate::toJson(value));
}

void PrefsStore::setStringList(const QString &name, const QStringList &value)
{
    m_defaults->setValue(key(name), QJsonArray::fromStringList(value));
}

void PrefsStore::remove(const QString &name)
{
    m_defaults->remove(key(name));
}

} // namespace rv
