#pragma once
#include <QString>

// A file's path as the last part of an image provider's id, and back. The engine hands a provider
// its id with the URL's percent-encoding partly undone (a name's letters outside ASCII arrive as
// themselves, "%", "#", "?" and "/" stay encoded), so both halves live here and cannot disagree.
namespace rv::ImageProviderPath {

// Every byte of the path's UTF-8 outside the unreserved set percent-encoded, "/" included: the
// result is one path segment of an "image://" URL.
QString encode(const QString &path);

// The path back from that segment as the engine hands it to the provider, encoded in full or in
// part.
QString decode(const QString &segment);

} // namespace rv::ImageProviderPath
