#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace rv {

// Recognises the text in an image file off the main thread.
class TextRecognizer
{
public:
    // The recognised lines joined by "\n" (empty when the image holds no text), or none when the
    // recognition could not run: the image could not be read (missing, half-written, not an
    // image) or the language data is missing.
    using Completion = std::function<void(std::optional<QString> text)>;

    virtual ~TextRecognizer() = default;

    // Calls `completion` exactly once, on the thread of `context`, never from within this call;
    // the call is dropped when `context` is destroyed first.
    virtual void recognizeText(const QString &imagePath, QObject *context, Completion completion) = 0;
};

} // namespace rv
