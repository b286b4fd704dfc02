// Copied text through each conversion of the clip menus.
#include "clipboard/ClipTransform.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const rv::ClipTransform transform : rv::clipTransform::allCases())
        rv::clipTransform::apply(transform, text);
    return 0;
}
