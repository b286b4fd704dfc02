#include "screenshots/OCR.h"

#include "screenshots/TesseractModule.h"

#include <QImageReader>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace rv {

OCR::OCR(const QString &modulePath)
    : m_module(modulePath)
{
    // Each recognition loads its own language models and keeps a core busy for a second or more;
    // a few at once keep the machine usable during a recognise-all run.
    m_pool.setMaxThreadCount(qBound(1, QThread::idealThreadCount() / 2, 4));
}

OCR::~OCR()
{
    m_pool.waitForDone();
}

OCR &OCR::shared()
{
    static OCR *instance = new OCR;
    return *instance;
}

QString OCR::defaultModulePath()
{
    return FeatureModule::besideProgram(QLatin1String(tesseractModule::fileName));
}

std::optional<QString> OCR::recognize(const QImage &image)
{
    const auto recognizeLines =
        reinterpret_cast<decltype(&rv_tesseract_recognize)>(m_module.resolve(tesseractModule::recognizeSymbol));
    QString text;
    if (!recognizeLines || !recognizeLines(image, languages, text))
        return std::nullopt;
    return text;
}

void OCR::recognizeText(const QString &imagePath, QObject *context, Completion completion)
{
    QtConcurrent::run(&m_pool, [this, imagePath]() -> std::optional<QString> {
        const QImage image = QImageReader(imagePath).read();
        return image.isNull() ? std::nullopt : recognize(image);
    }).then(context, [completion = std::move(completion)](std::optional<QString> text) { completion(std::move(text)); });
}

} // namespace rv
