// A note's text as the notes preview renders it: split into blocks, each block's inline
// markdown turned into rich text, and a whole line through the inline renderer alone.
#include "notes/MarkdownInline.h"
#include "notes/NoteMarkdown.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    rv::MarkdownInline::toRichText(text);
    for (const rv::NoteMarkdown::Block &block : rv::NoteMarkdown::blocks(text))
        rv::NoteMarkdown::inlineRichText(block.content);
    return 0;
}
