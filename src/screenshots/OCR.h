#pragma once
#include "screenshots/TextRecognizer.h"

#include <QImage>
#include <QThreadPool>

namespace rv {

// Text recognition with Tesseract in Portuguese and English, a few images at a time on a pool of
// its own so that a recognise-all run does not take every core.
class OCR final : public TextRecognizer
{
public:
    static constexpr auto languages = "por+eng";

    OCR();
    ~OCR() override;

    // The process's recogniser.
    static OCR &shared();

    void recognizeText(const QString &imagePath, QObject *context, Completion completion) override;

    // The recognition itself, on the calling thread: Tesseract's text lines in reading order,
    // each without its line break, empty lines left out, joined by "\n". None when the language
    // data cannot be loaded or the recognition fails.
    static std::optional<QString> recognize(const QImage &image);

private:
    QThreadPool m_pool;
};

} // namespace rv
