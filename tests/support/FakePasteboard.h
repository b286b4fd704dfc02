#pragma once
#include "platform/Pasteboard.h"

#include <QPromise>
#include <memory>
#include <mutex>

namespace rv::test {

// An in-memory clipboard. copyFromOutside() stands for another program's copy; write() and
// clear() are the program's own, counted in ownWrites. With holdTransfers(), every fetch stays
// under way (a large picture still arriving from another program) until finishTransfers(), which
// any thread may call.
class FakePasteboard final : public Pasteboard
{
public:
    int changeCount() const override { return m_changeCount; }
    const QMimeData *contents() const override { return m_data.get(); }

    void write(QMimeData *data) override
    {
        ++ownWrites;
        replace(data);
    }

    void clear() override
    {
        ++ownWrites;
        replace(nullptr);
    }

    void copyFromOutside(QMimeData *data) { replace(data); }

    void copyTextFromOutside(const QString &text)
    {
        auto *data = new QMimeData;
        data->setText(text);
        copyFromOutside(data);
    }

    // What the desktop does when it says that another program changed the contents.
    void announceOutsideChange() { Pasteboard::announceOutsideChange(); }

    QFuture<QByteArray> fetch(const QString &format) const override
    {
        const std::lock_guard guard(m_transfersLock);
        ++fetches;
        if (!m_holding)
            return Pasteboard::fetch(format);
        auto transfer = std::make_shared<QPromise<QByteArray>>();
        transfer->start();
        m_transfers.append({transfer, m_data ? m_data->data(format) : QByteArray()});
        return transfer->future();
    }

    void holdTransfers()
    {
        const std::lock_guard guard(m_transfersLock);
        m_holding = true;
    }

    // Every transfer under way ends with the bytes the contents had when it began; later ones
    // end at once.
    void finishTransfers()
    {
        const std::lock_guard guard(m_transfersLock);
        m_holding = false;
        for (auto &[transfer, bytes] : m_transfers) {
            transfer->addResult(bytes);
            transfer->finish();
        }
        m_transfers.clear();
    }

    // How many fetches were asked for.
    mutable int fetches = 0;

    int ownWrites = 0;

private:
    void replace(QMimeData *data)
    {
        m_data.reset(data);
        ++m_changeCount;
    }

    std::unique_ptr<QMimeData> m_data;
    int m_changeCount = 0;
    mutable std::mutex m_transfersLock;
    bool m_holding = false;
    mutable QList<std::pair<std::shared_ptr<QPromise<QByteArray>>, QByteArray>> m_transfers;
};

} // namespace rv::test
