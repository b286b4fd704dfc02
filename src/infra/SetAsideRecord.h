#pragma once
#include <QMetaObject>
#include <QString>
#include <QStringList>

// The copies a store made of its files that it could not read, kept until the user has been
// told of them: a section first opened after a restart still names them. `store` names the store
// that made the copies. They are kept in a small file of their own (paths::setAsideRecordFile),
// never in the preferences, which are themselves one of the files that can be damaged; entries
// that earlier versions kept in the preferences are moved there when first asked for.
namespace rv::setAsideRecord {

void remember(const QString &store, const QString &copy);
QStringList pending(const QString &store);
void forget(const QString &store);
// Every store's copies (erase-all).
void forgetAll();

// The name a store's copies are kept under: its class's.
template <typename Store>
QString storeName()
{
    return QString::fromLatin1(Store::staticMetaObject.className());
}

template <typename Store>
void remember(const QString &copy)
{
    remember(storeName<Store>(), copy);
}

} // namespace rv::setAsideRecord
