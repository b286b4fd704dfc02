#pragma once
#include <span>
namespace rv::l10n {
struct TextPair { const char *key; const char *english; };
// The built-in English texts, keyed by the Portuguese interface text, in table order.
std::span<const TextPair> englishPairs();
}
