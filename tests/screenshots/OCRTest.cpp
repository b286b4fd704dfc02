#include "screenshots/OCR.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>
#include <tesseract/baseapi.h>

using namespace rv;

namespace {

bool languageDataInstalled()
{
    tesseract::TessBaseAPI api;
    api.SetVariable("debug_file", "/dev/null");
    return api.Init(nullptr, OCR::languages, tesseract::OEM_LSTM_ONLY) == 0;
}

// Waits for the recogniser's answers on the event loop; the timer only ends a test that would
// otherwise hang.
QList<std::optional<QString>> recognizeAll(OCR &ocr, const QStringList &paths)
{
    QObject context;
    QList<std::optional<QString>> answers;
    QEventLoop loop;
    for (const QString &path : paths) {
        ocr.recognizeText(path, &context, [&](std::optional<QString> text) {
            answers.append(std::move(text));
            if (answers.size() == paths.size())
                loop.quit();
        });
    }
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    // Anything answered twice would be delivered by now.
    QCoreApplication::processEvents();
    return answers;
}

TEST(OCRTest, ReadsAPortugueseSentenceFromAPicture)
{
    if (!languageDataInstalled())
        GTEST_SKIP() << "Tesseract's Portuguese and English data is not installed";
    test::TempFolder folder;
    QImage image(1400, 260, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 1400, 260), Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(44);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(40, 90), QStringLiteral("A reunião de amanhã começa às nove horas."));
    painter.drawText(QPoint(40, 190), QStringLiteral("Não esqueça o relatório."));
    painter.end();
    const QString path = folder.file(QStringLiteral("Screenshot from 2026-01-01.png"));
    ASSERT_TRUE(image.save(path, "PNG"));

    OCR ocr;
    const QList<std::optional<QString>> answers = recognizeAll(ocr, {path});
    ASSERT_EQ(answers.size(), 1);
    ASSERT_TRUE(answers[0].has_value());
    const QStringList lines = answers[0]->split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << answers[0]->toStdString();
    for (const char *word : {"reunião", "amanhã", "começa", "às", "nove", "horas"})
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(word))) << lines[0].toStdString();
    for (const char *word : {"Não", "esqueça", "relatório"})
        EXPECT_TRUE(lines[1].contains(QString::fromUtf8(word))) << lines[1].toStdString();
}

TEST(OCRTest, AnUnreadablePictureAnswersOnceWithNothing)
{
    test::TempFolder folder;
    folder.write(QStringLiteral("half.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    OCR ocr;
    const QList<std::optional<QString>> answers =
        recognizeAll(ocr, {folder.file(QStringLiteral("half.png")), folder.file(QStringLiteral("missing.png")),
                           folder.file(QStringLiteral("half.png"))});
    EXPECT_EQ(answers, (QList<std::optional<QString>>{std::nullopt, std::nullopt, std::nullopt}));
}

} // namespace
