#pragma once
#include <QImage>
#include <QString>
#include <QtGlobal>

// The text-recognition module, the one part of the program that links Tesseract: OCR loads it
// the first time it recognises a picture.
namespace rv::tesseractModule {

inline constexpr auto fileName = "rodudovirer-tesseract.so";
inline constexpr auto recognizeSymbol = "rv_tesseract_recognize";

} // namespace rv::tesseractModule

// Tesseract's text lines of `image` in `languages` ("por+eng"), in reading order, each without
// its line break, empty lines left out, joined by "\n" into `text`. False, and `text` untouched,
// when the language data cannot be loaded or the recognition fails.
extern "C" Q_DECL_EXPORT bool rv_tesseract_recognize(const QImage &image, const char *languages, QString &text);
