#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>

namespace rv {

// The program's preferences: one typed JSON object in a file, rewritten atomically on every
// change. Booleans, numbers and texts keep their JSON types. `changed` is the in-process
// "defaults changed" notice: any write through any instance of the same file raises it.
class UserDefaults : public QObject
{
    Q_OBJECT
public:
    explicit UserDefaults(QString filePath, QObject *parent = nullptr);

    // The preferences of the running program, at paths::preferencesFile().
    static UserDefaults &standard();
    // Reads the standard preferences again from paths::preferencesFile(), as a new process would,
    // and tells `changed`. The running program never moves its preferences; every test does.
    static void reloadStandard();

    QString filePath() const { return m_filePath; }

    bool contains(const QString &key) const { return m_values.contains(key); }
    // Undefined when nothing is stored.
    QJsonValue value(const QString &key) const { return m_values.value(key); }
    QStringList keys() const { return m_values.keys(); }

    void setValue(const QString &key, const QJsonValue &value);
    void remove(const QString &key);
    // Forgets every preference and deletes the file and every copy of it set aside as damaged
    // (erase-all).
    void removeAll();

    // Where a damaged file was moved aside (also in infra/SetAsideRecord until the user is
    // told), taken once.
    QStringList takeSetAsideCopies();

Q_SIGNALS:
    void changed();
    void setAsideCopiesChanged();

private:
    void load();
    void save();

    QString m_filePath;
    QJsonObject m_values;
    bool m_writable = true;
    QStringList m_setAsideCopies;
};

} // namespace rv
