#pragma once
#include "platform/OwnerAuthentication.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>

namespace rv::bench {

// Text that reads like a long note (a user's pasted logs and minutes), not noise: `bytes` bytes of
// UTF-8, the same every run.
inline QString longNoteText(qint64 bytes)
{
    static const QList<QByteArray> words{"reunião", "projeto", "cliente", "entrega", "texto",
                                         "lista",   "tarefa",  "pasta",   "nota",    "ideia"};
    QRandomGenerator generator(7);
    QByteArray text;
    text.reserve(bytes);
    while (text.size() < bytes)
        text.append(words.at(generator.bounded(int(words.size())))).append(generator.bounded(12) ? ' ' : '\n');
    text.truncate(bytes);
    return QString::fromUtf8(text);
}

// No locked note is opened by the benches.
class NoOwner final : public OwnerAuthentication
{
public:
    void authenticate(const QString &, QObject *, Answer answer) override { answer(false); }
};

} // namespace rv::bench
