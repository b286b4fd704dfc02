#pragma once
#include <QObject>
#include <QString>
#include <functional>

// What the user is told when an action on a picture file ended without a result because the
// picture is larger than the program takes whole: "Imagem grande demais".
namespace rv::tooLargeNotice {

// The text, in the interface's language.
QString text();

// Looks at the file's header off the interface thread and, only when its picture is larger than
// the program takes, calls `tell` with the text on `context`'s thread (never once it is gone).
void tellIfTooLarge(const QString &path, QObject *context, std::function<void(const QString &)> tell);

} // namespace rv::tooLargeNotice
