#pragma once
#include "infra/SetAsideRecord.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace rv {

// What a section says the first time it opens after a file of its own could not be read whole:
// where the copy of that file was kept, so that nothing the user had is lost without a word. A
// section model makes one and has it follow its store; a click on the notice puts it away.
class SetAsideNotice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each section model makes its own")
    // Empty while there is nothing to tell.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    explicit SetAsideNotice(QObject *parent = nullptr);

    // One sentence naming the place of each copy, the home folder written as "~"; empty without
    // copies.
    static QString textFor(const QStringList &copies);

    QString text() const { return textFor(m_copies); }

    // Takes the copies the store made so far, those an earlier run made that the user was not
    // told of, and those it makes later while followed; one store of each kind is followed (the
    // clipboard section follows the history and the snippets), a new one of the same kind in
    // place of the old.
    template <typename Store>
    void follow(Store *store)
    {
        disconnect(m_following.take(&Store::staticMetaObject));
        if (!store)
            return;
        const QString kind = setAsideRecord::storeName<Store>();
        if (!m_kinds.contains(kind))
            m_kinds.append(kind);
        add(setAsideRecord::pending(kind));
        add(store->takeSetAsideCopies());
        m_following.insert(&Store::staticMetaObject,
                           connect(store, &Store::setAsideCopiesChanged, this,
                                   [this, store] { add(store->takeSetAsideCopies()); }));
    }

    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void textChanged();

private:
    void add(const QStringList &copies);

    QStringList m_copies;
    // The stores followed, whose copies a dismissal forgets.
    QStringList m_kinds;
    QHash<const QMetaObject *, QMetaObject::Connection> m_following;
};

} // namespace rv
