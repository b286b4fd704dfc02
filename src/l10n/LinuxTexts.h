#pragma once
#include <span>
namespace rv::l10n {
struct LinuxText { const char *key; const char *portuguese; const char *english; };
// What a Linux user reads, in both languages, for the keys whose own words name a thing only a Mac
// has; t() takes these before the English table.
std::span<const LinuxText> linuxTexts();
}
