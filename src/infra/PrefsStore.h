#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace rv {

class UserDefaults;

// Typed access to the preferences under one namespace: the full key of "hapticsOn" in the
// namespace "rodudovirer" is "rodudovirer.hapticsOn". A getter gives the caller's default when
// nothing is stored, and also when what is stored is of another kind or outside the range the
// caller gives (infra/ValueConversion): a hand-edited or damaged value never becomes a limit of
// 0 or a count the program cannot use. Data, dates and lists of texts are read strictly too: any
// other stored value reads as nothing.
class PrefsStore
{
public:
    PrefsStore(QString ns, UserDefaults &defaults);

    QString key(const QString &name) const;

    std::optional<QString> string(const QString &name) const;
    QString string(const QString &name, const QString &fallback) const;
    bool boolean(const QString &name, bool fallback) const;
    // `fallback` unless the stored value reads as a number within [least, most].
    qint64 integer(const QString &name, qint64 fallback, qint64 least, qint64 most) const;
    double number(const QString &name, double fallback, double least, double most) const;
    // Stored as Base64 text.
    std::optional<QByteArray> data(const QString &name) const;
    // Stored as seconds since 2001 (infra/ReferenceDate).
    std::optional<QDateTime> date(const QString &name) const;
    // None unless every element is a text.
    std::optional<QStringList> stringList(const QString &name) const;

    void setString(const QString &name, const std::optional<QString> &value);
    void setBool(const QString &name, bool value);
    void setInt(const QString &name, qint64 value);
    void setDouble(const QString &name, double value);
    void setData(const QString &name, const QByteArray &value);
    void setDate(const QString &name, const QDateTime &value);
    void setStringList(const QString &name, const QStringList &value);
    void remove(const QString &name);

private:
    QString m_namespace;
    UserDefaults *m_defaults;
};

} // namespace rv
