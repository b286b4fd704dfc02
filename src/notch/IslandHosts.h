#pragma once
#include "pelda/PeldaHost.h"
#include "search/SearchHost.h"

namespace rv {

class IslandModel;

// The island as its Pelda tab sees it; made by the island, which it follows.
class IslandPeldaHost final : public PeldaHost
{
    Q_OBJECT
public:
    explicit IslandPeldaHost(IslandModel &island);

    PeldaStore &store() const override;
    ClipboardStore &clipboard() const override;
    bool dropActive() const override;
    QPointF dragProgress() const override;
    std::optional<PeldaDropResult> dropResult() const override;
    void forgetDropResult() override;
    void tellCopied() override;

private:
    IslandModel &m_island;
};

// The island as its search tab sees it; made by the island, which it follows.
class IslandSearchHost final : public SearchHost
{
    Q_OBJECT
public:
    explicit IslandSearchHost(IslandModel &island);

    ClipboardStore &clipboard() const override;
    NotesStore &notes() const override;
    PeldaStore &pelda() const override;
    SearchEngine &engine() const override;
    void rebuildIndex() override;
    QString takeSeed() override;
    void collapse() override;
    void openNote(const QUuid &id) override;

private:
    IslandModel &m_island;
};

} // namespace rv
