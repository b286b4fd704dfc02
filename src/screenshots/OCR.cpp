#include "screenshots/OCR.h"

#include <QImageReader>
#include <QPainter>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

namespace rv {

namespace {

// Tesseract prints its diagnostics to standard error unless told where else to put them.
bool initEngine(tesseract::TessBaseAPI &api)
{
    api.SetVariable("debug_file", "/dev/null");
    return api.Init(nullptr, OCR::languages, tesseract::OEM_LSTM_ONLY) == 0;
}

// Tesseract wants opaque pixels; transparent parts of a capture (window shadows) count as white.
QImage opaqueRgb(const QImage &image)
{
    QImage rgb(image.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    QPainter painter(&rgb);
    painter.drawImage(0, 0, image);
    painter.end();
    return rgb;
}

} // namespace

OCR::OCR()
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

std::optional<QString> OCR::recognize(const QImage &image)
{
    tesseract::TessBaseAPI api;
    if (!initEngine(api))
        return std::nullopt;
    const QImage rgb = opaqueRgb(image);
    api.SetImage(rgb.constBits(), rgb.width(), rgb.height(), 3, int(rgb.bytesPerLine()));
    // Screen pixels carry no resolution; this is what a screen shows.
    api.SetSourceResolution(96);
    if (api.Recognize(nullptr) != 0) {
        api.End();
        return std::nullopt;
    }
    QStringList lines;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (it) {
        do {
            std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
            if (!text)
                continue;
            QString line = QString::fromUtf8(text.get());
            while (line.endsWith(QLatin1Char('\n')))
                line.chop(1);
            if (!line.trimmed().isEmpty())
                lines.append(line);
        } while (it->Next(tesseract::RIL_TEXTLINE));
    }
    api.End();
    return lines.join(QLatin1Char('\n'));
}

void OCR::recognizeText(const QString &imagePath, QObject *context, Completion completion)
{
    QtConcurrent::run(&m_pool, [imagePath]() -> std::optional<QString> {
        const QImage image = QImageReader(imagePath).read();
        return image.isNull() ? std::nullopt : recognize(image);
    }).then(context, [completion = std::move(completion)](std::optional<QString> text) { completion(std::move(text)); });
}

} // namespace rv
