#pragma once
#include <QVariantList>

namespace rv {
class PeldaStore;
}

// The rows the Pelda tab lists, as its views read them.
namespace rv::peldaRows {

// Each {kind: "stack", name, title, summary, items} for every stack, then, when there are stacks
// and loose files, {kind: "caption"}, then the loose files as {kind: "cells", items} rows of at
// most `perRow`; each item {id, name, sizeText, url}. A stack's title, and an item's name, is its
// name cut to a title's length (shownText::longestTitle); the stack's name stays whole, as the
// stack's actions know it.
QVariantList rows(const PeldaStore &store, int perRow);

} // namespace rv::peldaRows
