#include "ui/ImageProviderPath.h"

#include <QUrl>

namespace rv::ImageProviderPath {

QString encode(const QString &path)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(path));
}

QString decode(const QString &segment)
{
    // A character the engine decoded goes back to its UTF-8 bytes, and the escapes it kept are
    // undone here: a "%" of the name itself always stays escaped, so nothing is decoded twice.
    return QUrl::fromPercentEncoding(segment.toUtf8());
}

} // namespace rv::ImageProviderPath
