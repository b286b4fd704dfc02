#pragma once
#include <QImage>
#include <QSize>
#include <QString>

class QImageReader;

// Reads the picture of an image file, turned the way its metadata says, for every format the
// program offers actions on: Qt's readers (TIFF through the image-formats plugins) and, for
// HEIC and HEIF, libheif from a module loaded the first time one is read. Any thread may call.
namespace rv::imageReader {

// The whole picture, for what needs every pixel (annotation, conversion, a cut-out). A null image
// when the file is not a readable image or is larger than the program takes (see tooLarge).
QImage read(const QString &path);

// Whether the file holds a picture larger than the program takes whole (pictureLimits): what to
// tell the user when read() gave nothing. Reads the file's header only.
bool tooLarge(const QString &path);

// The picture decoded at the size it is shown, `pixels`, never larger than it is stored: fitted
// inside `pixels` (Qt::KeepAspectRatio) or covering them (Qt::KeepAspectRatioByExpanding), with
// its aspect kept. Formats that can decode at a smaller size (PNG, JPEG) never hold the whole
// picture in memory, so a picture far larger than the screen shows. Null when nothing decodes.
QImage readScaled(const QString &path, const QSize &pixels, Qt::AspectRatioMode mode);
// The same from a reader over any device (a picture held in memory); turns it as its metadata says.
QImage readScaled(QImageReader &reader, const QSize &pixels, Qt::AspectRatioMode mode);

} // namespace rv::imageReader
