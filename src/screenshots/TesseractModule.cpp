#include "screenshots/TesseractModule.h"

#include <QPainter>
#include <QStringList>
#include <memory>
#include <omp.h>
#include <string>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

namespace {

// Tesseract prints its diagnostics to standard error unless told where else to put them.
bool initEngine(tesseract::TessBaseAPI &api, const char *languages)
{
    api.SetVariable("debug_file", "/dev/null");
    return api.Init(nullptr, languages, tesseract::OEM_LSTM_ONLY) == 0;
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

// Loading the language models takes about half a second: each recognising thread keeps its
// engine for the next picture, until the thread ends.
struct Engine
{
    std::string languages;
    tesseract::TessBaseAPI api;
};
thread_local std::unique_ptr<Engine> threadEngine;

tesseract::TessBaseAPI *engineFor(const char *languages)
{
    if (threadEngine && threadEngine->languages == languages)
        return &threadEngine->api;
    threadEngine = std::make_unique<Engine>();
    threadEngine->languages = languages;
    if (!initEngine(threadEngine->api, languages)) {
        threadEngine.reset();
        return nullptr;
    }
    return &threadEngine->api;
}

} // namespace

bool rv_tesseract_recognize(const QImage &image, const char *languages, QString &text)
{
    // Tesseract's OpenMP teams spin while they wait for work: with the recognitions the pool runs
    // side by side and anything else busy on the machine, the spinning threads starve the ones
    // doing the work (a one-second page took over a minute). One thread per recognition; the
    // pool gives the parallelism. Tesseract names its team sizes in its parallel regions, which
    // outrank the thread count, so no region this thread starts may become parallel at all.
    omp_set_max_active_levels(0);
    tesseract::TessBaseAPI *engine = engineFor(languages);
    if (!engine)
        return false;
    tesseract::TessBaseAPI &api = *engine;
    const QImage rgb = opaqueRgb(image);
    api.SetImage(rgb.constBits(), rgb.width(), rgb.height(), 3, int(rgb.bytesPerLine()));
    // Screen pixels carry no resolution; this is what a screen shows.
    api.SetSourceResolution(96);
    if (api.Recognize(nullptr) != 0) {
        api.Clear();
        return false;
    }
    QStringList lines;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (it) {
        do {
            std::unique_ptr<char[]> line(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
            if (!line)
                continue;
            QString lineText = QString::fromUtf8(line.get());
            while (lineText.endsWith(QLatin1Char('\n')))
                lineText.chop(1);
            if (!lineText.trimmed().isEmpty())
                lines.append(lineText);
        } while (it->Next(tesseract::RIL_TEXTLINE));
    }
    // The picture and its results go; the language models stay.
    api.Clear();
    text = lines.join(QLatin1Char('\n'));
    return true;
}
