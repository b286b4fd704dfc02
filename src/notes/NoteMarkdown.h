#pragma once
#include <QList>
#include <QString>
#include <optional>

// The preview of a note's text, line by line: each line is one block (a gap, a checklist row, a
// heading, a quote, a bullet row or a paragraph) whose content carries inline markdown only;
// the note's wiki links become live links to their note.
namespace rv::NoteMarkdown {

enum class BlockKind { Gap, Checklist, Heading, Quote, Bullet, Paragraph };

struct Block
{
    int index = 0;          // line number in the text, from 0
    BlockKind kind = BlockKind::Gap;
    int level = 0;          // Heading: the number of "#"
    bool ticked = false;    // Checklist: the box holds "x" or "X"
    QString content;        // the line without its markup prefix, inline markdown still in it

    bool operator==(const Block &) const = default;
};

// One block per line of the text (split at every line feed, empty lines kept; "" is one line).
QList<Block> blocks(const QString &text);
Block block(const QString &line, int index);

// Of a line already trimmed of spaces and tabs: the count of leading "#" when a space follows.
std::optional<int> headingLevel(const QString &trimmed);
// `text` without `prefix` at its start (every repetition when `repeated`).
QString stripPrefix(const QString &text, const QString &prefix, bool repeated);
// The line without its list marker, box and the white space after the box.
QString stripChecklistPrefix(const QString &line);
// Of a trimmed line: what follows "- " or "* ".
std::optional<QString> bulletContent(const QString &trimmed);

// A block's content as escaped rich text, its wiki links turned into note links.
QString inlineRichText(const QString &content);

// The look of a block, as the preview draws it on the dark background.
double fontSize(const Block &block);
double textOpacity(const Block &block);

// The title a clicked preview link names: for an address of the note scheme (compared exactly)
// the first "t" query value, percent-decoded; none for other addresses or a missing or empty title.
std::optional<QString> linkedTitle(const QString &address);
// Whether a clicked address belongs to the notes (handled by the preview, never by the desktop).
bool isNoteAddress(const QString &address);

} // namespace rv::NoteMarkdown
