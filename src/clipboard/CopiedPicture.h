#pragma once
#include <QByteArray>
#include <QStringList>
#include <optional>

// What the clipboard history takes of a copied picture: PNG bytes. A picture offered as PNG is
// taken as it is; one offered only in another encoding, or held in this process as an image, is
// made into a PNG first, on a worker thread: decoding and encoding a large picture takes seconds.
namespace rv::copiedPicture {

// The format to take a copied picture in: "image/png" when it is offered, else the first other
// picture format Qt decodes; none when no picture is offered as bytes.
std::optional<QString> offeredFormat(const QStringList &formats);

// `encoded` as PNG: as it is when it is a PNG (the history checks it), decoded and encoded again
// otherwise. Empty when it does not decode, or is larger than the program takes.
QByteArray asPng(const QByteArray &encoded);

} // namespace rv::copiedPicture
