#include "infra/PrefsStore.h"

#include "infra/UserDefaults.h"
#include "infra/ValueConversion.h"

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
    const QJsonValue stored = m_defaults->value(key(name));
    return stored.isUndefined() ? fallback : conversion::toBool(stored);
}

qint64 PrefsStore::integer(const QString &name, qint64 fallback) const
{
    const QJsonValue stored = m_defaults->value(key(name));
    return stored.isUndefined() ? fallback : conversion::toInteger(stored);
}

double PrefsStore::number(const QString &name, double fallback) const
{
    const QJsonValue stored = m_defaults->value(key(name));
    return stored.isUndefined() ? fallback : conversion::toDouble(stored);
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

void PrefsStore::remove(const QString &name)
{
    m_defaults->remove(key(name));
}

} // namespace rv
