#include "infra/SetAsideRecord.h"

#include "infra/PrefsStore.h"
#include "infra/UserDefaults.h"

namespace rv::setAsideRecord {

namespace {

PrefsStore records()
{
    return PrefsStore(QStringLiteral("rodudovirer.setAsideCopies"), UserDefaults::standard());
}

} // namespace

void remember(const QString &store, const QString &copy)
{
    QStringList copies = pending(store);
    if (copies.contains(copy))
        return;
    copies.append(copy);
    records().setStringList(store, copies);
}

QStringList pending(const QString &store)
{
    return records().stringList(store).value_or(QStringList());
}

void forget(const QString &store)
{
    records().remove(store);
}

} // namespace rv::setAsideRecord
