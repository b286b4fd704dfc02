#pragma once
#include "platform/Pasteboard.h"

#include <memory>

namespace rv::test {

// An in-memory clipboard. copyFromOutside() stands for another program's copy; write() and
// clear() are the program's own, counted in ownWrites.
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

    int ownWrites = 0;

private:
    void replace(QMimeData *data)
    {
        m_data.reset(data);
        ++m_changeCount;
    }

    std::unique_ptr<QMimeData> m_data;
    int m_changeCount = 0;
};

} // namespace rv::test
