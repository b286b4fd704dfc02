#pragma once
#include <QString>
#include <optional>

namespace rv {

class UserDefaults;

// Typed access to the preferences under one namespace: the full key of "hapticsOn" in the
// namespace "rodudovirer" is "rodudovirer.hapticsOn". A getter gives the caller's default only
// when nothing is stored; otherwise it converts what is stored, so a text that does not read as
// a number gives false or 0.
class PrefsStore
{
public:
    PrefsStore(QString ns, UserDefaults &defaults);

    QString key(const QString &name) const;

    std::optional<QString> string(const QString &name) const;
    QString string(const QString &name, const QString &fallback) const;
    bool boolean(const QString &name, bool fallback) const;
    qint64 integer(const QString &name, qint64 fallback) const;
    double number(const QString &name, double fallback) const;

    void setString(const QString &name, const std::optional<QString> &value);
    void setBool(const QString &name, bool value);
    void setInt(const QString &name, qint64 value);
    void setDouble(const QString &name, double value);
    void remove(const QString &name);

private:
    QString m_namespace;
    UserDefaults *m_defaults;
};

} // namespace rv
