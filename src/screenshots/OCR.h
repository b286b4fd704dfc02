#pragma once
#include "infra/FeatureModule.h"
#include "screenshots/TextRecognizer.h"

#include <QImage>
#include <QThreadPool>

namespace rv {

// Text recognition with Tesseract in Portuguese and English, a few images at a time on a pool of
// its own so that a recognise-all run does not take every core. Tesseract lives in a module of
// its own that the first recognition loads.
class OCR final : public TextRecognizer
{
public:
    static constexpr auto languages = "por+eng";

    // `modulePath`: the text-recognition module's file.
    explicit OCR(const QString &modulePath = defaultModulePath());
    ~OCR() override;

    // The process's recogniser.
    static OCR &shared();
    // The module beside the executable.
    static QString defaultModulePath();

    void recognizeText(const QString &imagePath, QObject *context, Completion completion) override;

    // The recognition itself, on the calling thread: Tesseract's text lines in reading order,
    // each without its line break, empty lines left out, joined by "\n". None when the module or
    // the language data cannot be loaded or the recognition fails.
    std::optional<QString> recognize(const QImage &image);

private:
    FeatureModule m_module;
    QThreadPool m_pool;
};

} // namespace rv
