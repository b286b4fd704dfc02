#pragma once
#include <QVariantList>

namespace rv {
class PeldaStore;
}

// The rows the Pelda tab lists, as its views read them.
namespace rv::peldaRows {

// Each {kind: "stack", name, summary, items} for every stack, then, when there are stacks and
// loose files, {kind: "caption"}, then the loose files as {kind: "cells", items} rows of at most
// `perRow`; each item {id, name, sizeText, url}.
QVariantList rows(const PeldaStore &store, int perRow);

} // namespace rv::peldaRows
